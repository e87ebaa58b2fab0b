#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/job.h"
#include "engine/random_draws.h"
#include "model/mouse_actions.h"
#include "model/sequence_step.h"

namespace klikzo {

// How often a sequence runs and how its waits vary.
struct SequenceRhythm {
    std::uint32_t passes = 1;  // 0: until stopped
    std::uint32_t gapMs = 1000;
    double jitterMs = 0;  // every wait, the gap too, drawn from wait ± jitter
    std::uint64_t seed = 0;
};

// Runs the steps of a click sequence: one step of the job is one pass through all of them,
// each press, hold, character and wait due on the pass's deadlines. Office and game mode
// move the pointer to a step's point when it is elsewhere; post mode posts each step to its
// window: a step at a point to the window picked there while it lives, else the one under
// the point; a step without a point to the window of the nearest step above it that has
// one, else to the foreground's focused control, all looked up as the run starts. The
// steps are taken as judged: a key name that is no key presses nothing, and game mode types
// text as office mode does.
class SequenceJob : public Job {
public:
    SequenceJob(InputInjector& injector, InputMode mode, std::vector<SequenceStep> steps,
                SequenceRhythm rhythm);

    void Prepare() override;
    StepEnd Step(Pacer& pacer) override;
    double NextDelayMs() override { return draws_.DelayMs(delayMs, rhythm_.jitterMs); }
    std::string Name() const override;
    bool TellsPosition() const override { return true; }

    // Post mode: the window each step goes to, once prepared.
    std::vector<WindowHandle> StepWindows() const;

private:
    struct Planned {
        SequenceStep step;
        DecodedMouseAction mouse{};
        unsigned vk = 0;
        std::vector<std::u16string> characters;  // each one UTF-16 unit, or a surrogate pair
        WindowHandle window = 0;
    };

    // The pointer to step k's point before the wait for it, which ends at `due` (counter time).
    void AimAhead(size_t k, Pacer& pacer, double due);
    // One doing of a step; false when the stop came.
    bool Do(const Planned& planned, Pacer& pacer);
    void UseWindow(WindowHandle window);

    std::vector<Planned> steps_;
    const SequenceRhythm rhythm_;
    RandomDraws draws_;
    long long pass_ = 0;
    WindowHandle window_ = 0;  // post mode: where the channel posts now
    // How long the last moves ahead took, seconds: the slowest is what the next may take.
    std::array<double, 16> recentMoves_{};
    size_t nextMove_ = 0;
};

// A UTF-8 text as its characters in UTF-16: one unit each, two for one beyond the BMP.
std::vector<std::u16string> Utf16Characters(const std::string& utf8);

}  // namespace klikzo

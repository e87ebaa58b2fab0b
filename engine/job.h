#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/input_channel.h"
#include "engine/input_injector.h"
#include "engine/input_mode.h"
#include "engine/pacer.h"
#include "engine/random_draws.h"
#include "model/mouse_actions.h"

namespace klikzo {

// A run's status text with the note of what the run aims at ("（点击窗口「…」）"): a text
// that ends in brackets takes the note inside them, "已完成（共 3 次，点击窗口「…」）".
std::string WithStatusNote(const std::string& text, const std::string& note);

// One piece of automatic work that the engine thread repeats step by step.
class Job {
public:
    Job(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode);
    virtual ~Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Once, on the engine thread, before the first step: post mode looks up
    // its target window now, so it sees what is in the foreground then, unless
    // the target was chosen before the run (AimAtWindow).
    virtual void Prepare();
    // How a repetition ended: whether it counts (a press counts once its down went
    // out, though the stop came during its hold) and whether the run goes on.
    struct StepEnd {
        bool counts = true;
        bool goOn = true;
    };
    static constexpr StepEnd kStepDone{true, true};
    static constexpr StepEnd kStepCutShort{false, false};
    // One repetition, on the run's schedule.
    virtual StepEnd Step(Pacer& pacer) = 0;
    // The wait after a step but the last; a job with a random rhythm draws each one.
    virtual double NextDelayMs() { return delayMs; }
    virtual std::string Name() const;
    // Lets go of every key and button the run pressed and has not released.
    void ReleaseHeld() { channel_.ReleaseHeld(); }
    // The run's first step is due: a watch armed for the user's mouse (PointerWatch) starts
    // from where the pointer is; and the run is over.
    void WatchPointerFromHere();
    void EndPointerWatch() { injector_.Pointer().End(); }

    // A job whose steps have parts tells where it is ("第 2 遍 第 3 步") as it moves on, and the
    // status line shows that instead of the count of its steps.
    using PositionListener = std::function<void(const std::string& position)>;
    virtual bool TellsPosition() const { return false; }
    void ListenForPosition(PositionListener listener) { positionListener_ = std::move(listener); }

    // Post mode: the window the run goes to, chosen before it starts, and what the
    // status line says of it after each of the run's texts.
    void AimAtWindow(WindowHandle window, std::string note);
    const std::string& StatusNote() const { return statusNote_; }

    std::uint32_t repeatCount;  // 0: until stopped
    std::uint32_t delayMs;      // wait after each step but the last
    const InputMode mode;
    WindowHandle targetWindow = 0;
    // The counter time (StopSignal::Now's) the first step is due at, after the run has begun
    // and waits for it: a start at a set time, or after a delay. 0, or a time gone: at once.
    double startAt = 0;
    // How long the run may last from its first step, seconds; 0: no limit.
    double timeLimitSeconds = 0;

protected:
    void TellPosition(const std::string& position) {
        if (positionListener_) positionListener_(position);
    }

    InputInjector& injector_;
    InputChannel channel_;

private:
    PositionListener positionListener_;
    bool targetChosen_ = false;
    std::string statusNote_;
};

// How each press of a mouse or key job is held, and how the waits between
// presses vary: each drawn from delay ± jitter, never below 0.
struct PressTiming {
    int holdMs = 30;  // 0: down and up at once
    double jitterMs = 0;
    std::uint64_t seed = 0;
};

// Where a mouse job acts: at the pointer, or at a point of the screen, with each
// click drawn from a disc around it.
struct ClickPlace {
    std::optional<platform::Point> point;  // none: where the pointer is
    int areaRadius = 0;                    // pixels; 0: the point itself
    platform::Rect screen;                 // the virtual screen, which the drawn points stay in
};

// Repeats one of the mouse page's actions.
class MouseJob : public Job {
public:
    MouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
             std::string actionName, PressTiming timing = {}, ClickPlace place = {});
    // A random area without a fixed point lies around where the pointer is now.
    void Prepare() override;
    StepEnd Step(Pacer& pacer) override;
    double NextDelayMs() override { return draws_.DelayMs(delayMs, timing_.jitterMs); }
    std::string Name() const override;

    const std::string actionName;

private:
    const DecodedMouseAction action_;
    const PressTiming timing_;
    ClickPlace place_;
    RandomDraws draws_;
};

// Repeats one key press.
class KeyJob : public Job {
public:
    KeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
           std::uint32_t keyCode, PressTiming timing = {});
    StepEnd Step(Pacer& pacer) override;
    double NextDelayMs() override { return draws_.DelayMs(delayMs, timing_.jitterMs); }
    std::string Name() const override;

    std::uint32_t keyCode;

private:
    const PressTiming timing_;
    RandomDraws draws_;
};

}  // namespace klikzo

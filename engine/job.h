#pragma once

#include <cstdint>
#include <string>

#include "engine/input_channel.h"
#include "engine/input_injector.h"
#include "engine/input_mode.h"
#include "engine/pacer.h"
#include "model/mouse_actions.h"

namespace klikzo {

// One piece of automatic work that the engine thread repeats step by step.
class Job {
public:
    Job(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode);
    virtual ~Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Once, on the engine thread, before the first step: post mode looks up
    // its target window now, so it sees what is in the foreground then.
    virtual void Prepare();
    // One repetition, on the run's schedule; false when the stop was seen.
    virtual bool Step(Pacer& pacer) = 0;
    virtual std::string Name() const;
    // Lets go of every key and button the run pressed and has not released.
    void ReleaseHeld() { channel_.ReleaseHeld(); }

    std::uint32_t repeatCount;  // 0: until stopped
    std::uint32_t delayMs;      // wait after each step but the last
    const InputMode mode;
    WindowHandle targetWindow = 0;

protected:
    InputInjector& injector_;
    InputChannel channel_;
};

// Repeats one of the mouse page's actions.
class MouseJob : public Job {
public:
    MouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
              std::string actionName);
    bool Step(Pacer& pacer) override;
    std::string Name() const override;

    const std::string actionName;
    int holdMs = 30;

private:
    const DecodedMouseAction action_;
};

// Repeats one key press.
class KeyJob : public Job {
public:
    KeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, InputMode mode,
            std::uint32_t keyCode);
    bool Step(Pacer& pacer) override;
    std::string Name() const override;

    std::uint32_t keyCode;
    int holdMs = 30;
};

}  // namespace klikzo

#pragma once

#include <cstdint>
#include <string>

#include "engine/input_injector.h"
#include "engine/stop_signal.h"

namespace klikzo {

// One piece of automatic work that the engine thread repeats step by step.
class CJob {
public:
    CJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode);
    virtual ~CJob() = default;
    CJob(const CJob&) = delete;
    CJob& operator=(const CJob&) = delete;

    // Once, on the engine thread, before the first step: post mode looks up
    // its target window now, so it sees what is in the foreground then.
    virtual void Prepare();
    // One repetition; false when the stop was seen.
    virtual bool Step(StopSignal* stop) = 0;
    virtual std::string Name() const;

    std::uint32_t repeatCount;  // 0: until stopped
    std::uint32_t delayMs;      // wait after each step but the last
    std::string mode;           // "office", "game" or "post"
    WindowHandle targetWindow = 0;

protected:
    InputInjector& injector_;
};

// Repeats one of the mouse page's actions.
class CMouseJob : public CJob {
public:
    CMouseJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode,
              std::string actionName);
    bool Step(StopSignal* stop) override;
    std::string Name() const override;

    std::string actionName;
    int holdMs = 30;
};

// Repeats one key press.
class CKeyJob : public CJob {
public:
    CKeyJob(InputInjector& injector, std::uint32_t repeatCount, std::uint32_t delayMs, std::string mode,
            std::uint32_t keyCode);
    bool Step(StopSignal* stop) override;
    std::string Name() const override;

    std::uint32_t keyCode;
    int holdMs = 30;
};

}  // namespace klikzo

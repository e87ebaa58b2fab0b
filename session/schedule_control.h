#pragma once

#include <functional>
#include <optional>
#include <string>

#include "session/app_view.h"
#include "session/rules/schedule_rules.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// The start at a set time (定时启动): armed from the settings, the next start told on the
// status line, the window woken by a coarse timer a little before it, and the job handed
// over due at the exact counter time of the start, so that the engine's precise wait makes
// it. A start missed by more than a minute (the computer slept through it) or one that finds
// the program busy is skipped, logged and said once; "once" then turns itself off.
//
// A start is never made twice for one local time, however the user's clock moves: after one
// is made (or skipped), the next is sought only after it.
class ScheduleControl {
public:
    enum class Outcome { Started, Busy, RecordMode, Refused };
    // Starts what is due at the counter time `startAt` (the local time `due`): the job of the
    // page shown, or of the profile `profile` (empty: none).
    using Starter = std::function<Outcome(double startAt, double due, const std::string& profile)>;

    // The window is woken this long before a start, to hand the job over.
    static constexpr double kHandOverAheadSeconds = 2;
    // The longest the window sleeps while armed: a clock set or a sleep of the machine is
    // noticed within it.
    static constexpr unsigned kLongestSleepMs = 60000;

    ScheduleControl(SessionServices& services, AppView& view, SettingsKeeper& settings, Starter start);

    // Reads the schedule's settings anew and arms the next start, or disarms; what is wrong
    // with them (empty when nothing is).
    std::string Rearm();
    void Disarm();
    // SessionTimer::Schedule; also when the clock may have jumped (set, or the machine woke).
    void OnTimer();

    bool Armed() const { return due_.has_value(); }
    // The local time of the next start.
    std::optional<double> Due() const { return due_; }
    // "定时启动：12-19 09:00:00" while armed, else empty.
    std::string NextStartNote() const;

private:
    // The next start not before `notBefore` and after every start handled.
    void ArmFrom(double localNow);
    // A start was made, missed or skipped: the next one, or off for "once".
    void Handled(double due, double localNow);
    void SleepUntilDue(double localNow);
    void Tell(const std::string& notice);

    SessionServices& services_;
    AppView& view_;
    SettingsKeeper& settings_;
    Starter start_;
    std::optional<double> due_;
    std::optional<double> lastHandled_;
    int timeOfDay_ = 0;
    ScheduleRepeat repeat_ = ScheduleRepeat::Once;
    std::string profile_;
};

}  // namespace klikzo

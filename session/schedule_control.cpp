/*
 * Keeps one next start in due_, in local seconds, and wakes the window for it. Rearm reads the
 * settings, ArmFrom picks the start and SleepUntilDue sets the timer; OnTimer then waits on, skips
 * the start or hands it to the Starter, and sleeps again while one is left. lastHandled_ outlives
 * Rearm and Disarm, so a start already dealt with is not found again.
 */
#include "session/schedule_control.h"

#include <algorithm>
#include <cmath>

#include "platform/failure_code.h"

namespace klikzo {

ScheduleControl::ScheduleControl(SessionServices& services, AppView& view, SettingsKeeper& settings,
                                 Starter start)
    : services_(services), view_(view), settings_(settings), start_(std::move(start)) {}

std::string ScheduleControl::Rearm() {
    // Disarmed first, so that each early return below leaves no old start behind.
    Disarm();
    const ConfigDocument& settings = settings_.Document();
    if (!settings.GetBool(Setting::ScheduleOn)) return {};
    const std::string timeText = settings.GetString(Setting::ScheduleTime);
    const std::optional<int> time = ParseClockTime(timeText);
    if (!time) return BadScheduleTimeText(timeText);
    const std::string repeatText = settings.GetString(Setting::ScheduleRepeat);
    const std::optional<ScheduleRepeat> repeat = ParseScheduleRepeat(repeatText);
    if (!repeat) return BadScheduleRepeatText(repeatText);
    // Stored only once both texts have parsed; the three are used again for each following start.
    timeOfDay_ = *time;
    repeat_ = *repeat;
    profile_ = settings.GetString(Setting::ScheduleProfile);
    const double now = services_.clock.Read().localSeconds;
    ArmFrom(now);
    SleepUntilDue(now);
    return {};
}

void ScheduleControl::Disarm() {
    due_.reset();
    view_.StopTimer(SessionTimer::Schedule);
}

std::string ScheduleControl::NextStartNote() const { return due_ ? NextStartText(*due_) : std::string(); }

void ScheduleControl::ArmFrom(double localNow) {
    // If the start at 1000 was handled and the clock goes back to 990, the search begins at 1001,
    // so 1000 is not made twice.
    const double notBefore = lastHandled_ ? std::max(localNow, *lastHandled_ + 1) : localNow;
    due_ = NextStart(notBefore, timeOfDay_, repeat_);
}

void ScheduleControl::OnTimer() {
    view_.StopTimer(SessionTimer::Schedule);
    if (!due_) return;
    const platform::ClockReading now = services_.clock.Read();
    const double due = *due_;
    switch (JudgeMoment(now.localSeconds, due, kHandOverAheadSeconds)) {
        case ScheduleMoment::Wait:
            // The clock may have gone back since: the start nearest ahead, unless it was made.
            ArmFrom(now.localSeconds);
            break;
        case ScheduleMoment::Missed:
            services_.log.WriteLogEntry(MissedStartText(due));
            Handled(due, now.localSeconds);
            Tell(MissedStartText(due));
            break;
        case ScheduleMoment::Due: {
            // Handled first: what the start shows already names the next one.
            Handled(due, now.localSeconds);
            // Moves the due time onto the counter: 1.5 s before the start with the counter at 50,
            // the job is due at 51.5.
            const Outcome outcome = start_(now.counter + (due - now.localSeconds), due, profile_);
            if (outcome == Outcome::Busy || outcome == Outcome::RecordMode) {
                const std::string text = outcome == Outcome::Busy ? BusyStartText(due) : RecordModeStartText(due);
                services_.log.WriteLogEntry(text);
                Tell(text);
            } else if (outcome == Outcome::Refused) {
                services_.log.WriteLogEntry("定时启动未能开始：" + ClockTimeText(due));
            }
            break;
        }
    }
    if (due_) SleepUntilDue(services_.clock.Read().localSeconds);
}

// Remembers the start, then arms the next; a single start turns the stored schedule off instead.
void ScheduleControl::Handled(double due, double localNow) {
    lastHandled_ = due;
    if (repeat_ != ScheduleRepeat::Once) {
        ArmFrom(localNow);
        return;
    }
    due_.reset();
    if (!settings_.TurnScheduleOff()) {
        services_.log.WriteLogEntry(settings_.NotSavedText() + platform::TakeFailureNote());
    }
}

void ScheduleControl::SleepUntilDue(double localNow) {
    // A start 10 s away gives 8000 ms. One an hour away is cut to 60000, and OnTimer sleeps again;
    // one already within the two seconds gives 1.
    const double untilHandOver = (*due_ - kHandOverAheadSeconds - localNow) * 1000;
    const double ms = std::clamp(std::round(untilHandOver), 1.0, static_cast<double>(kLongestSleepMs));
    view_.StartTimer(SessionTimer::Schedule, static_cast<unsigned>(ms));
}

void ScheduleControl::Tell(const std::string& notice) {
    view_.ShowStatus(EngineStatus::Stopped, due_ ? notice + "；" + NextStartNote() : notice);
}

}  // namespace klikzo

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "capture/recordings_library.h"
#include "engine/engine_status.h"
#include "engine/job.h"
#include "engine/job_runner.h"
#include "session/app_view.h"
#include "session/point_picker.h"
#include "session/rules/replay_rules.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// The engine's runs: a job built from a page's fields or a macro's one-shot
// replay, handed to the runner; when a job counts as active (from the hand-over
// to its UM_JOB_DONE); and what waits until the engine has had its moment after
// a start (the buttons, the settings).
class RunControl {
public:
    // What is wrong with a field, for the user.
    using Warn = std::function<void(const std::string&)>;

    // `activityChanged` is called whenever Active() may have changed, and once the
    // engine has had its moment after a start.
    RunControl(SessionServices& services, AppView& view, RecordingsLibrary& recordings,
               SettingsKeeper& settings, const PointPicker& picker, std::function<void()> activityChanged);

    // Starts the engine thread now, so that the first job finds it warm.
    void Prepare();
    // Where the engine posts its status and UM_JOB_DONE; 0 for nowhere.
    void SetOwnerWindow(platform::WindowHandle window);

    // A job was handed over and its UM_JOB_DONE has not come yet.
    bool Active() const { return jobActive_; }
    // Active, or the engine still runs a job.
    bool Busy() const { return jobActive_ || runner_.IsRunning(); }
    // The engine has a run pending or under way.
    bool EngineBusy() const { return runner_.IsBusy() || runner_.IsRunning(); }
    // A run was handed over and the window's work waits for its first status.
    bool SettlePending() const { return settlePending_; }
    // The run handed over last is a macro's replay.
    bool MacroReplay() const { return macroReplay_; }
    // How the last run ended: Completed when every step was done.
    EngineStatus LastEnd() const { return lastEnd_; }
    // The status line as the runs last set it.
    const std::string& ShownText() const { return shownText_; }

    // The job of the mouse, key, recording (a replay) or sequence page, from its fields; a field
    // that cannot be used is named in a warning box and nothing starts.
    // False when the page's fields could not start (told to `warn`, a box without one).
    // `askedAt`: when the user asked for it, on the counter, which a delayed start counts from; 0 for now.
    // `startAt`: a start at a set time, the counter time it is due at (0: none); a delayed start
    // counts from there.
    bool StartPage(PageId page, const Warn& warn = nullptr, bool saveSettingsAfter = true, double askedAt = 0,
                   double startAt = 0);
    // A replay the page's way, without its fields; false, after `warn`, when nothing could start.
    bool StartReplay(const ReplayOrder& order, const Warn& warn, bool saveSettingsAfter);
    // The editor's 试放: these events once, at the recording page's speed and in the chosen mode,
    // without its count, gap or jitter; false, after `warn`, when the speed cannot be used.
    bool StartEventReplay(SharedEventList events, const Warn& warn);
    // A macro's recording, played once at 1x and exactly as recorded; the settings are not saved for it.
    void StartMacroReplay(SharedEventList events);
    // Stops the run and waits for it as long as the runner waits.
    void Stop();
    // The same, and the run's end is told as `reason` instead of the engine's own words.
    void StopBecause(std::string reason);
    // Only signals the stop: for the hook thread, which must never wait.
    void SignalStop() { runner_.SignalStop(); }

    // What the engine posts.
    void OnStatus(EngineStatus status, const std::string& text);
    void OnJobDone();
    // The latest moment for what waits after a start.
    void OnSettleTimer() { Settle(); }

private:
    InputMode Mode() const;
    MouseFields MouseFieldsNow() const;
    KeyFields KeyFieldsNow() const;
    RecordingFields RecordingFieldsNow() const;
    Sequence SequenceNow() const;

    // At the latest: the engine's first status, told in a quiet moment, normally comes first.
    static constexpr unsigned kSettleAfterMs = 100;
    // A press of the start hotkey older than this when the window gets to it is not the one it handles.
    static constexpr double kLongestStartWaySeconds = 1.0;

    std::unique_ptr<Job> BuildMouseJob(const Warn& warn);
    std::unique_ptr<Job> BuildKeyJob(const Warn& warn);
    std::unique_ptr<Job> BuildReplay(const ReplayOrder& order, const Warn& warn);
    std::unique_ptr<Job> BuildSequence(const Warn& warn);
    // What watches over a page's run (the user's mouse, a time limit, a delayed start), from
    // the run options; false, after `warn`, when one of them cannot be used.
    bool GuardRun(Job& job, const Warn& warn, double askedAt = 0, double startAt = 0);
    // Post mode at a fixed point: the window that gets the clicks, told on the status line.
    void AimAtPoint(Job& job, platform::Point point);
    // Marks the job active and starts it; an engine that cannot start clears the mark again.
    void HandOver(std::unique_ptr<Job> job, bool saveSettingsAfter);
    void Settle();

    SessionServices& services_;
    AppView& view_;
    RecordingsLibrary& recordings_;
    SettingsKeeper& settings_;
    const PointPicker& picker_;
    std::function<void()> activityChanged_;
    JobRunner runner_;
    bool jobActive_ = false;
    bool macroReplay_ = false;
    bool settlePending_ = false;
    bool saveSettingsWhenSettled_ = false;
    EngineStatus lastEnd_ = EngineStatus::Stopped;
    std::string stopReason_;
    // The status line as the runs last set it.
    EngineStatus shownStatus_ = EngineStatus::Stopped;
    std::string shownText_;
};

}  // namespace klikzo

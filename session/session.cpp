/*
 * Ties the window's messages, timers and commands to the parts that do the work: runs, recording,
 * macros, profiles, schedule and tray. Start loads the settings before the window shows, OnShown
 * installs the hooks and tells what went wrong, and Shutdown takes things down in a fixed order.
 * In between, OnAppMessage and OnTimer pass events on, and the start paths check that nothing else
 * is running before they disarm the macros and begin. closing_ is set once by Shutdown and keeps
 * late events from starting things again.
 */
#include "session/session.h"

#include <cstdio>

#include "platform/app_messages.h"
#include "platform/failure_code.h"
#include "platform/local_time.h"
#include "platform/owned_payload.h"
#include "platform/process.h"
#include "session/rules/macro_status.h"
#include "session/rules/status_texts.h"
#include "storage/stale_temporaries.h"

namespace klikzo {

// The callbacks given to runs_ and schedule_ capture `this` before the session is complete. That
// works because both constructors only store them.
Session::Session(SessionServices& services, AppView& view, std::optional<PlayRequest> play,
                 std::optional<ProfileRequest> profile)
    : services_(services),
      view_(view),
      recordings_(services.files, services.dataFolder),
      hookHub_(services.hooks, services.poster, services.log),
      settings_(services, view, hookHub_),
      picker_(services, view, hookHub_),
      runs_(services, view, recordings_, settings_, picker_, [this] { OnActivityChanged(); }),
      recording_(services, view, recordings_, hookHub_, settings_),
      macros_(services, view, recordings_, hookHub_, settings_),
      files_(view, recordings_, settings_),
      profiles_(services, view, hookHub_, settings_),
      schedule_(services, view, settings_,
                [this](double startAt, double due, const std::string& profile) {
                    return StartScheduled(startAt, due, profile);
                }),
      tray_(services.tray),
      play_(play ? std::make_unique<PlayRun>(services, runs_, settings_, std::move(*play)) : nullptr),
      profileRun_(profile
                      ? std::make_unique<ProfileRun>(services, view, runs_, settings_, std::move(*profile))
                      : nullptr) {}

Session::~Session() {
    // The hooks' stop action reaches into the runs, which go first.
    hookHub_.Uninstall();
}

void Session::Start(platform::WindowHandle window) {
    window_ = window;
    // Kept until OnShown, where it is joined with the notices of the hotkeys and the schedule and
    // said once.
    settingsNotice_ = settings_.LoadAndShow();
    if (profileRun_) {
        const std::string notice = profileRun_->Choose();
        // Kept for the window only when the profile was merely chosen; a request that also runs it
        // does not put its notice here.
        if (!notice.empty() && !profileRun_->Runs()) {
            settingsNotice_ = settingsNotice_.empty() ? notice : settingsNotice_ + "；" + notice;
        }
    }
    runs_.SetOwnerWindow(window);
    tray_.SetOwner(window);
}

void Session::OnShown() {
    // The engine thread's warm-up (a scan-code table, whose first look-up is slow
    // under Wine) would slow the window down if it ran while the window is built.
    runs_.Prepare();
    SweepStaleTemporaries();
    services_.files.CreateFolder(
        services_.dataFolder.GetRecordingsFolder());  // there from the first start on
    // The stop action, the pointer watch and the own-window test are set before Install, so that
    // the first input the hooks see finds them in place.
    hookHub_.SetStopAction([this] { runs_.SignalStop(); });
    hookHub_.SetPointerWatch(&services_.injector.Pointer());
    hookHub_.SetOwnWindowAt([&input = services_.input](platform::Point point) {
        return input.IsOwnWindow(input.WindowAtPoint(point));
    });
    // A failure takes the status line for itself; what else there is to say then goes into a
    // message box further down.
    const bool hooked = hookHub_.Install(window_);
    if (!hooked) view_.ShowStatus(EngineStatus::Stopped, kStatusHooksFailed);
    std::string hotkeyNotice = settings_.ApplyStoredHotkeys();
    // A run from the command line starts nothing else, and leaves the profile files as they are.
    const std::string profileNotice = CommandLineRun() ? std::string() : profiles_.ArmHotkeys();
    if (!profileNotice.empty())
        hotkeyNotice = hotkeyNotice.empty() ? profileNotice : hotkeyNotice + "；" + profileNotice;
    // Said once: on the status line, or in a box when that tells of the hooks already.
    std::string notice = std::move(settingsNotice_);
    if (!hotkeyNotice.empty()) notice = notice.empty() ? hotkeyNotice : notice + "；" + hotkeyNotice;
    const std::string scheduleNotice = ArmSchedule();
    if (!scheduleNotice.empty()) notice = notice.empty() ? scheduleNotice : notice + "；" + scheduleNotice;
    if (!notice.empty() && hooked) {
        view_.ShowStatus(EngineStatus::Stopped, notice);
    } else if (!notice.empty()) {
        view_.ShowMessage(notice, BoxKind::Warning);
    } else if (hooked) {
        view_.ShowStatus(EngineStatus::Stopped, IdleText());
    }
    // Comes after the notices, so that the idle text or a notice does not overwrite the first
    // status of the run.
    if (play_) StartPlay();
    // A profile run that cannot start would leave a window with nothing to do, so the program ends
    // with its exit code.
    if (profileRun_ && profileRun_->Runs() && !profileRun_->Start()) view_.EndProgram(ExitCode());
}

// A run from the command line starts nothing else and leaves the settings as they are.
std::string Session::ArmSchedule() {
    if (CommandLineRun()) return {};
    // Read before Apply, which may take the icon away; afterwards the change could not be seen.
    const bool trayWasOn = tray_.On();
    tray_.Apply(settings_.Document().GetBool(Setting::MinimiseToTray));
    // A window hidden in the tray must not stay hidden without it.
    if (trayWasOn && !tray_.On()) view_.RestoreToFront();
    std::string notice = schedule_.Rearm();
    if (!notice.empty()) services_.log.WriteLogEntry(notice);
    ShowActivity();
    return notice;
}

void Session::ApplyRunOptions() {
    // A notice is shown whatever is going on, but the idle text only when no run or recording has
    // the status line.
    const std::string notice = ArmSchedule();
    if (!notice.empty()) {
        view_.ShowStatus(EngineStatus::Stopped, notice);
    } else if (!runs_.Busy() && !recording_.IsRecording() && !closing_) {
        view_.ShowStatus(EngineStatus::Stopped, IdleText());
    }
}

std::string Session::IdleText() const {
    return schedule_.Armed() ? schedule_.NextStartNote() : std::string(kStatusIdle);
}

void Session::ShowTrayMenu() {
    const ConfigDocument& settings = settings_.Document();
    tray_.ShowMenu(settings.GetString(Setting::HotkeyStart), settings.GetString(Setting::HotkeyStop));
}

// The schedule's way to start a page. The outcome tells OnTimer what to log and say: Busy and
// RecordMode are told by the schedule itself, while Refused is only logged there.
ScheduleControl::Outcome Session::StartScheduled(double startAt, double due, const std::string& profile) {
    using Outcome = ScheduleControl::Outcome;
    // A play taken over from another start counts as busy even in the moments when no job is
    // active, as its answer is still owed.
    if (!MayStart() || runs_.Busy() || recording_.IsRecording() || forwardedPlay_) return Outcome::Busy;
    std::optional<PageId> page = view_.CurrentPage();
    // An empty name and the default profile's name both keep the page shown. For another name the
    // profile is chosen first, and no page back means that it could not be.
    if (!profile.empty() && profile != kDefaultProfileName) page = profiles_.ChooseToRun(profile);
    if (!page) return Outcome::Refused;
    // Nobody would be there to stop a recording.
    if (*page == PageId::Recording && view_.ReadRecordingFields().recordMode) {
        // Choosing the profile may have left the window behind the settings, and without a run no
        // Settle will come to bring it up to date.
        settings_.CatchUp();
        return Outcome::RecordMode;
    }
    macros_.Disarm();
    if (*page == PageId::Macro) {
        macros_.Arm();
    } else if (!runs_.StartPage(*page, nullptr, true, 0, startAt)) {
        settings_.CatchUp();
        return Outcome::Refused;
    } else {
        // Lets OnJobDone tell the end in a balloon. Armed macros have no such end, so their branch
        // does not set it.
        scheduledRun_ = true;
    }
    CatchUpUnlessARunWill();
    tray_.Balloon(kScheduleBalloonTitle, ScheduledStartBalloon(due));
    ShowActivity();
    return Outcome::Started;
}

void Session::StartPlay() {
    play_->ShowIn(view_);
    if (!play_->Start()) view_.EndProgram(ExitCode());
}

// Records the failure with the request from the command line, so that the exit code can tell of
// it. Without such a request there is nobody to tell and the program goes on.
void Session::OnOutOfMemory() {
    if (profileRun_ && profileRun_->Runs()) {
        profileRun_->OnOutOfMemory();
    } else if (play_) {
        play_->OnOutOfMemory();
    } else {
        return;
    }
    if (!closing_) view_.EndProgram(ExitCode());
}

int Session::ExitCode() const {
    // A profile that runs is asked first, then a play request; a program started without either
    // ends with 0.
    if (profileRun_ && profileRun_->Runs()) return profileRun_->ExitCode(runs_);
    return play_ ? play_->ExitCode(runs_) : 0;
}

// The answer is called here at once on a refusal; otherwise it is kept, and AnswerForwardedPlay
// gives it when the start fails, the job ends or the program shuts down.
void Session::PlayForAnotherStart(PlayRequest request, PlayAnswer answer) {
    if (forwardedPlay_ || !MayStart() || runs_.Busy() || recording_.IsRecording()) {
        answer(kPlayNotStarted, kPlayBusy);
        return;
    }
    macros_.Disarm();
    // Cleared so that the answer cannot carry the reason of an earlier request; the callback below
    // then keeps the last text it is told.
    forwardedReason_.clear();
    forwardedAnswer_ = std::move(answer);
    forwardedPlay_ = std::make_unique<PlayRun>(services_, runs_, settings_, std::move(request),
                                               [this](const std::string& text) { forwardedReason_ = text; });
    if (!forwardedPlay_->Start()) AnswerForwardedPlay();
}

void Session::AnswerForwardedPlay() {
    if (!forwardedPlay_) return;
    // Read before the reset, since the exit code comes from the play itself.
    const int code = forwardedPlay_->ExitCode(runs_);
    forwardedPlay_.reset();
    // Moved out and cleared before it is called, so that a call back into the session from the
    // answer finds no play waiting and cannot answer twice.
    PlayAnswer answer = std::move(forwardedAnswer_);
    forwardedAnswer_ = nullptr;
    if (answer) answer(code, forwardedReason_);
}

// What a save cut short by a kill left behind; after the window shows, as a
// folder of many recordings takes a while to look through.
void Session::SweepStaleTemporaries() {
    DataFolder& data = services_.dataFolder;
    for (const std::string& folder :
         {data.GetDataFolder(), data.GetRecordingsFolder(), data.GetProfilesFolder()}) {
        RemoveStaleTemporaryFiles(services_.files, folder, platform::IsProcessRunning);
    }
}

// Gives true for the first call and false for later ones, which do nothing. The order matters:
// first the timers that could start something, then the recording and the runs, and the hooks
// after both.
bool Session::Shutdown() {
    if (closing_) return false;
    // Set before anything is stopped, because stopping leads back into methods here that would
    // otherwise start the watchdog or end the program again.
    closing_ = true;
    view_.StopTimer(SessionTimer::HookWatchdog);
    schedule_.Disarm();
    tray_.Remove();
    recording_.Stop();
    // Comes after the stop, when no more events are added to the recording.
    recording_.SaveUnsaved();
    macros_.Disarm();
    runs_.Stop();
    // The job's end may no longer arrive as a message, so the other start gets its answer here.
    AnswerForwardedPlay();
    hookHub_.Uninstall();
    // A run from the command line leaves the settings as it found them.
    if (!CommandLineRun() && !settings_.SaveAll()) {
        services_.log.AppendToLog(settings_.NotSavedText() + platform::TakeFailureNote());
    }
    WriteExitLine();
    return true;
}

// Stops a recording but closes nothing: closing_ stays false, so the program can go on if the
// session does not end after all.
void Session::OnSessionEnding() {
    if (!recording_.IsRecording()) return;
    recording_.Stop();
    UpdateStartButtons();
}

void Session::OnSuspend() {
    recording_.PauseClock();
    // Asks EngineBusy, so that a run still pending, perhaps waiting for a delayed start, is
    // stopped as well.
    if (runs_.EngineBusy()) runs_.StopBecause(kStatusStoppedForSleep);
}

void Session::OnResume() {
    recording_.ResumeClock();
    OnClockChanged();  // a start it slept through is missed
}

void Session::WriteExitLine() {
    const std::tm now = platform::LocalTimeNow();
    char exitLine[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 11 give 2024-12. The line then takes
    // 26 characters, well within the 64.
    std::snprintf(exitLine, sizeof exitLine, "EXIT %04d-%02d-%02d %02d:%02d:%02d\r\n", now.tm_year + 1900,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    services_.log.AppendToLog(exitLine);
}

void Session::DetachWindow() { runs_.SetOwnerWindow(0); }

// True means that the message was one of the program's own and is dealt with; false leaves it to
// the caller.
bool Session::OnAppMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case UM_STATUS: {
            // Taken over before anything else, so that the payload is released on leaving this
            // case even when the text is not used.
            const auto text = platform::TakePayload<std::string>(lParam);
            const auto status = static_cast<EngineStatus>(wParam);
            if (text) runs_.OnStatus(status, StatusText(status, *text));
            return true;
        }
        case UM_JOB_DONE:
            OnJobDone();
            return true;
        case UM_POINT_PICKED:
            picker_.OnPicked({ScreenPointX(lParam), ScreenPointY(lParam)});
            return true;
        case UM_PICK_CANCELLED:
            picker_.OnCancelled();
            return true;
        case UM_HOTKEY_START:
            // Passes the time of the key press, not of the message, so that a delayed start counts
            // from when the user pressed.
            RequestStart(std::nullopt, hookHub_.StartPressedAt());
            return true;
        case UM_HOTKEY_STOP:
            RequestStop();
            return true;
        case UM_POINTER_MOVED:
            // The engine has its stop already; the run's end is told as why.
            if (runs_.Active()) runs_.StopBecause(kStatusMouseMoved);
            return true;
        case UM_HOTKEY_PROFILE:
            OnProfileHotkey(static_cast<std::uint32_t>(wParam));
            return true;
        case UM_KEY_MACRO:
        case UM_MOUSE_MACRO: {
            const auto events = platform::TakePayload<SharedEventList>(lParam);
            // Hands on the shared pointer, so the events themselves are not copied for a replay.
            if (events) OnMacroTrigger(*events);
            return true;
        }
        default:
            return false;
    }
}

// Frees what a message carries when it will not be handled: the owner that TakePayload returns is
// dropped at once. The types must match those in OnAppMessage, and a new message with a payload
// needs a line in both.
void Session::DropPayload(std::uint32_t message, std::intptr_t lParam) {
    if (message == UM_STATUS) platform::TakePayload<std::string>(lParam);
    if (message == UM_KEY_MACRO || message == UM_MOUSE_MACRO) platform::TakePayload<SharedEventList>(lParam);
}

void Session::OnTimer(SessionTimer timer) {
    switch (timer) {
        case SessionTimer::SpareChunks:
            recording_.OnSpareChunksTimer();
            break;
        case SessionTimer::HookWatchdog:
            CheckHooks();
            break;
        case SessionTimer::AfterStart:
            runs_.OnSettleTimer();
            break;
        case SessionTimer::Schedule:
            // A tick already on its way when Shutdown stopped the timer must not start a job.
            if (closing_) break;
            schedule_.OnTimer();
            ShowActivity();
            break;
    }
}

void Session::OnJobDone() {
    // Goes first, since it clears the active mark that the tray, the exit code and a following
    // start depend on.
    runs_.OnJobDone();
    if (scheduledRun_) {
        scheduledRun_ = false;
        // The status line still holds the words in which the run ended, and the balloon repeats
        // them.
        tray_.Balloon(kScheduleBalloonTitle, runs_.ShownText());
    }
    ShowActivity();
    AnswerForwardedPlay();
    // During Shutdown the program is ending already, so it is not asked to end a second time.
    if (CommandLineRun() && !closing_) view_.EndProgram(ExitCode());
}

// Chooses the profile and starts its page at once from the stored fields; showing the profile in
// the window waits until the run has settled.
void Session::OnProfileHotkey(std::uint32_t vk) {
    if (!MayStart() || runs_.Busy()) return;
    if (const std::optional<PageId> page = profiles_.OnHotkey(vk)) RequestStart(*page);
    CatchUpUnlessARunWill();
}

void Session::CatchUpUnlessARunWill() {
    // The Settle of a pending run catches up by itself; doing it now would put the window's work
    // in the way of the run's first events.
    if (!runs_.SettlePending()) settings_.CatchUp();
}

void Session::RequestStart(std::optional<PageId> asked, double askedAt) {
    // Checked before the macros are disarmed, so a start that is turned down leaves them armed.
    if (!MayStart() || runs_.Busy()) return;
    macros_.Disarm();  // starting anything disarms the macros first
    const PageId page = asked ? *asked : view_.CurrentPage();
    if (page == PageId::Macro) {
        macros_.Arm();
        ShowActivity();
        return;
    }
    if (page == PageId::Recording) {
        const RecordingFields fields = view_.ReadRecordingFields();
        if (fields.recordMode) {
            recording_.Start(fields);
            // A recording does not go through runs_, so no activityChanged_ comes and the buttons
            // are updated here.
            UpdateStartButtons();
            return;
        }
    }
    runs_.StartPage(page, nullptr, true, askedAt);
}

void Session::EditRunOptions() {
    if (closing_ || CommandLineRun()) return;
    const std::optional<RunOptionFields> chosen =
        view_.AskRunOptions(settings_.RunOptions(), settings_.Profiles().ListProfiles());
    // No answer means that the user chose nothing: the settings and the schedule stay as they are.
    if (!chosen) return;
    if (!settings_.StoreRunOptions(*chosen)) {
        services_.log.WriteLogEntry(settings_.NotSavedText() + platform::TakeFailureNote());
        view_.ShowMessage(settings_.NotSavedText(), BoxKind::Warning);
    }
    // Reached after a failed save too, so that the tray and the schedule follow what the settings
    // document holds now.
    ApplyRunOptions();
}

// Stops whatever is going on: the recording, the macros and the run, each on its own, so the order
// of starts before it does not matter.
void Session::RequestStop() {
    if (recording_.IsRecording()) {
        recording_.Stop();
        UpdateStartButtons();
    }
    macros_.Disarm();
    // Busy, not just running: a stop right after a start, before the engine
    // thread has begun, must not be lost.
    if (runs_.EngineBusy()) runs_.Stop();
    ShowActivity();
}

bool Session::TryOutEvents(SharedEventList events) {
    if (!MayStart()) return false;
    // Told in a box, because the status line belongs to what is running.
    if (runs_.Busy() || recording_.IsRecording()) {
        view_.ShowMessage(kTryOutWhileBusy, BoxKind::Information);
        return false;
    }
    macros_.Disarm();  // as any start does
    const bool started = runs_.StartEventReplay(
        std::move(events), [this](const std::string& text) { view_.ShowMessage(text, BoxKind::Warning); });
    ShowActivity();
    return started;
}

void Session::StartMacros() {
    if (!MayStart() || runs_.Busy()) return;
    macros_.Arm();
    ShowActivity();
}

void Session::StopMacros() {
    // Only a macro's own replay: a page's run is not the macro page's to stop.
    if (runs_.MacroReplay() && runs_.EngineBusy()) runs_.StopBecause(kStatusMacrosStopped);
    macros_.Disarm();
    ShowActivity();
}

// Words a status for the line. A running text passes unchanged; an end gets the next scheduled
// start behind it, and after a macro's replay with macros still armed it is first reworded to say
// so.
std::string Session::StatusText(EngineStatus status, const std::string& text) const {
    if (status == EngineStatus::Running) return text;
    // The run's end, and then what comes next.
    const std::string next = schedule_.Armed() ? "；" + schedule_.NextStartNote() : std::string();
    if (!runs_.MacroReplay() || !macros_.IsArmed()) return text + next;
    return ArmedAfterReplayText(text) + next;
}

void Session::OnMacroTrigger(SharedEventList events) {
    // Triggers are not queued: one that comes while anything runs is dropped.
    if (!events || !macros_.IsArmed() || !MayStart() || runs_.Busy()) return;
    runs_.StartMacroReplay(std::move(events));
}

void Session::UpdateStartButtons() {
    // Goes by Active(), so the buttons stay disabled until the job's end has been handled, even if
    // the engine itself is free sooner.
    view_.EnableStartButtons(!runs_.Active() && !recording_.IsRecording());
    ShowActivity();
}

void Session::ShowActivity() {
    // Armed macros count as running for the tray, since they may send input at any moment.
    tray_.ShowActivity({recording_.IsRecording(), runs_.Active() || runs_.EngineBusy() || macros_.IsArmed(),
                        schedule_.Armed()});
}

void Session::OnActivityChanged() {
    UpdateStartButtons();
    WatchHooks();
}

// The watchdog can judge only while our own input goes out, and a little after:
// idle, its checks would find nothing, and each would wake the window. A run
// starts it (and so does one's end: a short run may be over before it settles);
// it stops itself once nothing it could judge is left.
void Session::WatchHooks() {
    if (watchingHooks_ || closing_) return;
    view_.StartTimer(SessionTimer::HookWatchdog, kHookWatchdogEveryMs);
    // Keeps further activity from starting the timer again, which would put off the next check.
    watchingHooks_ = true;
}

void Session::CheckHooks() {
    const std::uint64_t sent = services_.injector.SentCount();
    // Compares what was sent with what the hooks saw of it. While nothing is lost, the timer goes
    // on until no run is busy and the count has settled.
    if (!hookWatchdog_.HooksLost(sent, hookHub_.OwnInputSeen())) {
        if (!runs_.Busy() && hookWatchdog_.Settled(sent)) {
            view_.StopTimer(SessionTimer::HookWatchdog);
            // Cleared together with the timer, or WatchHooks would not start it for the next run.
            watchingHooks_ = false;
        }
        return;
    }
    // The timer keeps running after this, so a later tick checks the new hooks as well.
    const bool reinstalled = hookHub_.Reinstall();
    services_.log.WriteLogEntry(reinstalled ? "全局钩子被系统移除，已重新安装"
                                            : "全局钩子被系统移除，重新安装失败");
    if (!reinstalled) view_.ShowStatus(EngineStatus::Stopped, kStatusHooksFailed);
}

}  // namespace klikzo

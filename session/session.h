#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/hook_hub.h"
#include "capture/hook_watchdog.h"
#include "capture/recordings_library.h"
#include "session/app_view.h"
#include "session/macro_arming.h"
#include "session/play_run.h"
#include "session/point_picker.h"
#include "session/profile_control.h"
#include "session/profile_run.h"
#include "session/recording_control.h"
#include "session/recording_files.h"
#include "session/run_control.h"
#include "session/schedule_control.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"
#include "session/tray_control.h"

namespace klikzo {

// What the program decides, apart from how it looks. It wires the parts that
// each decide one thing (the runs, making a recording, the macro triggers, the
// settings and hotkeys, the recording files, picking a point, a run from the
// command line), routes the window's requests and the other threads' messages to
// them, and decides what they share: whether anything may start at all (not
// while a box is open, nor once the close has begun, nor during a --play run)
// and when the start buttons are enabled. It talks to the window only through
// AppView; everything here runs on the window's thread.
class Session {
public:
    // `play`: a --play run, which starts once the window shows and ends the program.
    // `profile`: --profile, chosen as the window opens; with --run, run as --play is.
    Session(SessionServices& services, AppView& view, std::optional<PlayRequest> play = std::nullopt,
            std::optional<ProfileRequest> profile = std::nullopt);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The window exists but does not show yet: loads the settings into the pages.
    void Start(platform::WindowHandle window);
    // The window shows: installs the hooks for it and applies the hotkeys; says on
    // the status line, or in a box, how that went and how the settings loaded.
    // Kept out of Start so that the window shows without waiting for the hooks.
    void OnShown();
    // The window closes: a recording in progress is saved, the macros stop, the
    // engine stops (waiting as long as the runner waits), the hooks go, the
    // settings are saved and the log gets the exit line. From its first step on,
    // nothing starts. False when a close is under way already (one asked for
    // again while a box of the first is open): the window then stays.
    bool Shutdown();
    // Windows asks whether the user's session may end (logoff, shutdown, an update's
    // restart): a recording in progress is saved now, as the answer is always yes.
    void OnSessionEnding();
    // The machine goes to sleep: a run stops as the stop hotkey stops it, and a
    // recording's clock stands still until the machine is back.
    void OnSuspend();
    void OnResume();
    // The user set the clock (WM_TIMECHANGE): the next start at a set time is sought anew.
    void OnClockChanged() { OnTimer(SessionTimer::Schedule); }
    // A screen was added, removed or resized (WM_DISPLAYCHANGE): presses at a point map on the new ones.
    void OnScreensChanged() { services_.injector.ScreensChanged(); }
    // The options that watch over the runs, as the settings now hold them: the start at a set
    // time re-armed (or off), the tray's icon shown or removed. What is wrong with them is
    // said on the status line.
    void ApplyRunOptions();
    // The status line as the window shows it: the tray's tip.
    void OnStatusShown(const std::string& text) { tray_.ShowTip(text); }
    // The tray's icon: its menu (right click), and Explorer started anew (TaskbarCreated).
    void ShowTrayMenu();
    void OnShellRestarted() { tray_.OnShellRestarted(); }
    // Minimising hides the window into the tray.
    bool MinimisesToTray() const { return tray_.On(); }
    // Nothing is posted to the window from here on; its queue may be drained.
    void DetachWindow();
    // What the other threads posted to the window since it last looked (UM_WAKE),
    // for OnAppMessage, or for DropPayload once the window goes.
    std::vector<platform::PostedMessage> CollectPosted() { return services_.poster.Collect(window_); }
    // A message of platform/app_messages.h, as CollectPosted gives it; takes its
    // payload over. False for others.
    bool OnAppMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Frees the payload of such a message that will never be handled.
    static void DropPayload(std::uint32_t message, std::intptr_t lParam);
    void OnTimer(SessionTimer timer);

    // The start and stop of the page buttons, the hotkeys and a double click in
    // the recording list. An empty page name means the page that is showing.
    // `askedAt`: when the user asked, on the counter (a hotkey's press); 0 for now.
    void RequestStart(std::optional<PageId> page = std::nullopt, double askedAt = 0);
    void RequestStop();
    // The macro page's buttons.
    void StartMacros();
    void StopMacros();
    void OnModeChanged() { settings_.OnModeChanged(); }
    void OnSaveHotkeys() { settings_.SaveHotkeys(); }
    void OnHoldToRunChanged() { settings_.OnHoldToRunChanged(); }
    // The profile row. Left alone during a run from the command line, which saves nothing.
    void ChooseProfile(const std::string& name) {
        if (!CommandLineRun()) profiles_.Choose(name);
    }
    void SaveProfileAs() {
        if (!CommandLineRun()) profiles_.SaveAs();
    }
    void DeleteProfile() {
        if (!CommandLineRun()) profiles_.Delete();
    }
    void SetProfileHotkey() {
        if (!CommandLineRun()) profiles_.SetHotkey();
    }
    // The options dialog (选项…): what watches over the runs, the start at a set time, the
    // tray. What it confirms is saved at once, into the chosen profile too.
    void EditRunOptions();
    // The mouse page's pick button.
    void PickPoint() { picker_.Begin(); }
    // The sequence page's 拾取添加.
    void PickSteps() { picker_.BeginSteps(); }
    // A page's own dialog, run as an open box: nothing starts meanwhile.
    void WhileDialogOpen(const std::function<void()>& show) { view_.WhileBoxOpen(show); }
    // A question to the user; true for Yes.
    bool Ask(const std::string& question) { return view_.ShowMessage(question, BoxKind::Question); }
    // The recording page's commands.
    void NewRecording() { files_.New(); }
    void RenameRecording() { files_.Rename(); }
    void DeleteRecording() { files_.Delete(); }
    void BindRecording() { files_.Bind(); }
    void RestoreRecording() { files_.Restore(); }

    // The editor's 试放: the events played once as the recording page plays; false, after a
    // box or nothing (while a box is open or the close is under way), when nothing started.
    bool TryOutEvents(SharedEventList events);

    // A line for the log from a part the window owns (the editor).
    void AppendToLog(const std::string& line) { services_.log.AppendToLog(line); }

    // What the pages show.
    const ConfigDocument& Settings() const { return settings_.Document(); }
    RecordingsLibrary& Recordings() { return recordings_; }

    // The program's exit code: 0, or how a --play run ended.
    int ExitCode() const;
    // An allocation failed in one of the window's handlers: a --play run ends (exit code 2).
    void OnOutOfMemory();

    // A --play given to another start of the program while this one runs: played
    // here, as this program's own --play would be, unless something runs or a box is
    // open. `answer` hears once how it ended: the exit code, and what went wrong.
    using PlayAnswer = std::function<void(int exitCode, const std::string& reason)>;
    void PlayForAnotherStart(PlayRequest request, PlayAnswer answer);

    // The parts, to look at.
    const RunControl& Runs() const { return runs_; }
    const RecordingControl& Recording() const { return recording_; }
    const MacroArming& Macros() const { return macros_; }
    const PointPicker& Picker() const { return picker_; }
    const ScheduleControl& Schedule() const { return schedule_; }
    const TrayControl& Tray() const { return tray_; }

private:
    static constexpr unsigned kHookWatchdogEveryMs = 1000;

    // The one place that says whether a start, a trigger or an arming may act.
    bool MayStart() const { return !view_.BoxOpen() && !closing_ && !CommandLineRun(); }
    bool CommandLineRun() const { return play_ || (profileRun_ && profileRun_->Runs()); }
    // A profile chosen to run shows on every page once the run has begun (RunControl's settle),
    // or now when nothing was started.
    void CatchUpUnlessARunWill();
    void OnProfileHotkey(std::uint32_t vk);
    void StartPlay();
    void OnJobDone();
    void OnMacroTrigger(SharedEventList events);
    // The engine's status as the line shows it: while the macros stay armed, a
    // replay's end says that they are.
    std::string StatusText(EngineStatus status, const std::string& text) const;
    void UpdateStartButtons();
    // The tray's icon after anything that starts, stops, arms or records.
    void ShowActivity();
    // The start at a set time: the page shown, or the profile named, started as the start
    // hotkey starts it, its first step due at the counter time `startAt`.
    ScheduleControl::Outcome StartScheduled(double startAt, double due, const std::string& profile);
    // The status line while nothing runs: the next start at a set time, or 未执行.
    std::string IdleText() const;
    // What the schedule's settings hold that cannot be used (empty: nothing), once armed.
    std::string ArmSchedule();
    void OnActivityChanged();
    void WatchHooks();
    void CheckHooks();
    void SweepStaleTemporaries();
    void WriteExitLine();

    SessionServices& services_;
    AppView& view_;
    RecordingsLibrary recordings_;
    HookHub hookHub_;
    SettingsKeeper settings_;
    PointPicker picker_;
    RunControl runs_;
    RecordingControl recording_;
    MacroArming macros_;
    RecordingFiles files_;
    ProfileControl profiles_;
    ScheduleControl schedule_;
    TrayControl tray_;
    // The run under way was started at a set time: its end is told in a balloon.
    bool scheduledRun_ = false;
    std::unique_ptr<PlayRun> play_;
    std::unique_ptr<ProfileRun> profileRun_;
    // A --play of another start, under way, and who waits to hear how it ended.
    std::unique_ptr<PlayRun> forwardedPlay_;
    PlayAnswer forwardedAnswer_;
    std::string forwardedReason_;
    void AnswerForwardedPlay();
    HookWatchdog hookWatchdog_;
    bool watchingHooks_ = false;
    // What Start found wrong with the settings file, said once the window shows.
    std::string settingsNotice_;
    platform::WindowHandle window_ = 0;
    bool closing_ = false;
};

}  // namespace klikzo

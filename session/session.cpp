#include "session/session.h"

#include <cstdio>

#include "platform/app_messages.h"
#include "platform/local_time.h"
#include "platform/owned_payload.h"
#include "platform/process.h"
#include "platform/thread_priority.h"
#include "session/rules/settings_notice.h"
#include "session/rules/status_texts.h"
#include "storage/stale_temporaries.h"

namespace klikzo {

namespace {

// What the mode radios show for a stored mode: exactly "game" or "post", anything else office.
std::string ShownMode(const std::string& stored) { return stored == "game" || stored == "post" ? stored : "office"; }

}  // namespace

Session::Session(SessionServices& services, AppView& view)
    : settings(services.files, services.dataFolder.GetConfigPath()),
      runner(services.poster, services.log,
             [&injector = services.injector] {
                 platform::RaiseCurrentThreadPriority();
                 injector.WarmUp();
             }),
      hookHub(services.hooks, services.poster, services.log),
      recordings_(services.files, services.dataFolder),
      services_(services),
      view_(view) {}

Session::~Session() = default;

void Session::Start(platform::WindowHandle window) {
    window_ = window;
    const SettingsLoadReport report = settings.Load(platform::LocalTimeNow());
    settingsNotice_ = SettingsNotice(report);
    if (!settingsNotice_.empty()) {
        services_.log.WriteLogEntry(SettingsLogLine(report, services_.dataFolder.GetConfigPath()));
    }
    view_.ShowMode(ShownMode(settings.GetString(Setting::Mode)));
    view_.ShowHotkeyFields(settings.GetString(Setting::HotkeyStart), settings.GetString(Setting::HotkeyStop));
    view_.RefreshRecordingLists();
    view_.ShowFields(settings);
    runner.SetOwnerWindow(window);
}

void Session::OnShown() {
    // The engine thread's warm-up (a scan-code table: under Wine the first look-up
    // takes 15-20 ms) would slow the window down if it ran while the window is built.
    runner.Prepare();
    // What a save cut short by a kill left behind; after the window shows, as a
    // folder of many recordings takes a while to look through.
    DataFolder& data = services_.dataFolder;
    for (const std::string& folder : {data.GetDataFolder(), data.GetRecordingsFolder()}) {
        RemoveStaleTemporaryFiles(services_.files, folder, platform::IsProcessRunning);
    }
    services_.files.CreateFolder(data.GetRecordingsFolder());  // there from the first start on
    hookHub.SetStopAction([this] { runner.SignalStop(); });
    const bool hooked = hookHub.Install(window_);
    view_.StartTimer(SessionTimer::HookWatchdog, kHookWatchdogEveryMs);
    if (!hooked) view_.ShowStatus(2, kStatusHooksFailed);
    ApplyHotkeys();
    // Said once: on the status line, or in a box when that tells of the hooks already.
    const std::string notice = std::move(settingsNotice_);
    if (!notice.empty() && hooked) {
        view_.ShowStatus(2, notice);
    } else if (!notice.empty()) {
        view_.ShowMessage(notice, BoxKind::Warning);
    } else if (hooked) {
        view_.ShowStatus(2, kStatusIdle);
    }
}

void Session::Shutdown() {
    view_.StopTimer(SessionTimer::HookWatchdog);
    if (isRecording) StopRecording();
    SaveUnsavedRecording();
    if (macrosArmed) StopMacros();
    runner.Stop();
    hookHub.Uninstall();
    if (!SaveAllSettings()) services_.log.AppendToLog("保存设置失败: " + services_.dataFolder.GetConfigPath());
    const std::tm now = platform::LocalTimeNow();
    char exitLine[64];
    std::snprintf(exitLine, sizeof exitLine, "EXIT %04d-%02d-%02d %02d:%02d:%02d\r\n", now.tm_year + 1900,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    services_.log.AppendToLog(exitLine);
}

void Session::DetachWindow() { runner.SetOwnerWindow(0); }

bool Session::OnAppMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case UM_STATUS: {
            const auto text = platform::TakePayload<std::string>(lParam);
            if (text) view_.ShowStatus(static_cast<int>(wParam), *text);
            if (afterStartPending_) OnAfterStart();
            return true;
        }
        case UM_JOB_DONE:
            OnJobDone();
            return true;
        case UM_HOTKEY_START:
            RequestStart("");
            return true;
        case UM_HOTKEY_STOP:
            RequestStop();
            return true;
        case UM_KEY_MACRO:
        case UM_MOUSE_MACRO: {
            const auto events = platform::TakePayload<SharedEventList>(lParam);
            if (events) OnMacroTrigger(*events);
            return true;
        }
        default:
            return false;
    }
}

void Session::DropPayload(std::uint32_t message, std::intptr_t lParam) {
    if (message == UM_STATUS) platform::TakePayload<std::string>(lParam);
    if (message == UM_KEY_MACRO || message == UM_MOUSE_MACRO) platform::TakePayload<SharedEventList>(lParam);
}

void Session::OnTimer(SessionTimer timer) {
    switch (timer) {
        case SessionTimer::SpareChunks:
            if (activeRecorder) activeRecorder->KeepSpareChunks();
            break;
        case SessionTimer::HookWatchdog:
            CheckHooks();
            break;
        case SessionTimer::AfterStart:
            OnAfterStart();
            break;
    }
}

void Session::CheckHooks() {
    if (!hookWatchdog_.HooksLost(services_.injector.SentCount(), hookHub.OwnInputSeen())) return;
    const bool reinstalled = hookHub.Reinstall();
    services_.log.WriteLogEntry(reinstalled ? "全局钩子被系统移除，已重新安装" : "全局钩子被系统移除，重新安装失败");
    if (!reinstalled) view_.ShowStatus(2, kStatusHooksFailed);
}

}  // namespace klikzo

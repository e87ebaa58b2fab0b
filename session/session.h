#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "capture/hook_hub.h"
#include "capture/hook_watchdog.h"
#include "capture/recorder.h"
#include "capture/recording_format.h"
#include "capture/recordings_library.h"
#include "engine/job.h"
#include "engine/job_runner.h"
#include "session/app_view.h"
#include "session/rules/recording_names.h"
#include "session/session_services.h"
#include "storage/config_document.h"

namespace klikzo {

// What the program decides, apart from how it looks: the run control, making
// a recording, the macro triggers, the modes, hotkeys and status line, and the
// recording page's file commands. It owns the settings, the runner, the hook
// hub and the recordings library for the window's whole life, and talks to the
// window only through AppView. Everything here runs on the window's thread.
class Session {
public:
    Session(SessionServices& services, AppView& view);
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
    // engine stops (waiting at most 3000 ms), the hooks go, the settings are
    // saved and the log gets the exit line.
    void Shutdown();
    // Nothing is posted to the window from here on; its queue may be drained.
    void DetachWindow();
    // A message of platform/app_messages.h; takes its payload over. False for others.
    bool OnAppMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Frees the payload of such a message that will never be handled.
    static void DropPayload(std::uint32_t message, std::intptr_t lParam);
    void OnTimer(SessionTimer timer);

    // Run control: the start and stop requests of the buttons and the hotkeys.
    // An empty page name means the page that is showing.
    void RequestStart(const std::string& pageName);
    void RequestStop();
    // Macro triggers.
    void StartMacros();
    void StopMacros();
    // Modes, hotkeys, settings.
    void OnModeChanged();
    void ApplyHotkeys();
    void OnSaveHotkeys();
    bool SaveAllSettings();
    // The recording page's commands.
    void NewRecording();
    void RenameRecording();
    void DeleteRecording();
    void BindRecording();

    RecordingsLibrary& Recordings() { return recordings_; }

    // Members in the order they are built; destroyed in reverse. The names the
    // program's description gives are public fields; every other member is
    // private and ends in an underscore.
    ConfigDocument settings;
    JobRunner runner;
    HookHub hookHub;

    bool jobActive = false;
    bool macrosArmed = false;
    bool isRecording = false;
    std::unique_ptr<Recorder> activeRecorder;
    std::string recordingName;

private:
    platform::WindowHandle window_ = 0;
    // What Start found wrong with the settings file, said once the window shows.
    std::string settingsNotice_;
    static constexpr unsigned kSpareChunksEveryMs = 100;
    static constexpr unsigned kHookWatchdogEveryMs = 1000;
    // At the latest: the engine's first status, told in a quiet moment, normally comes first.
    static constexpr unsigned kAfterStartDelayMs = 100;

    struct UnsavedRecording {
        EventList events;
        std::string name;
        EventFilter filter;
    };

    InputMode ChosenInputMode() const;
    // Marks a job active and starts it; an engine that cannot start clears the mark again.
    void HandToRunner(std::unique_ptr<CJob> job);
    // What follows a start once the engine has had its moment: the buttons, the settings.
    void OnAfterStart();
    void OnJobDone();
    void UpdateStartButtons();
    std::unique_ptr<CJob> BuildReplay(const RecordingFields& fields);
    void StartRecording(const RecordingFields& fields);
    void StopRecording();
    // Saves as named, else elsewhere, and tells the user where; keeps the events when nowhere worked.
    void SaveRecording(EventList events, const std::string& name, EventFilter filter, size_t dropped);
    void SaveUnsavedRecording();
    void OnMacroTrigger(SharedEventList events);
    void LogLongLines(const std::string& name, size_t longLines);
    void CheckHooks();
    void CollectSettings();
    bool SaveChangedSettings();
    // Tells why a typed name cannot be used (unsafe, or taken); true when it can.
    bool AcceptTypedName(const TypedName& typed);

    RecordingsLibrary recordings_;
    SessionServices& services_;
    AppView& view_;
    HookWatchdog hookWatchdog_;
    std::unique_ptr<UnsavedRecording> unsavedRecording_;
    bool minimisedForRecording_ = false;
    bool saveAfterStart_ = false;
    bool afterStartPending_ = false;
};

}  // namespace klikzo

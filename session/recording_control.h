#pragma once

#include <memory>
#include <string>

#include "capture/hook_hub.h"
#include "capture/recorder.h"
#include "capture/recordings_library.h"
#include "session/app_view.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// Making a recording: its file exists from the start, the hooks feed the
// recorder until the stop, and then the events the page's boxes keep are saved
// as named, under a fresh name or elsewhere, or kept in memory for one more try
// when the program closes.
class RecordingControl {
public:
    RecordingControl(SessionServices& services, AppView& view, RecordingsLibrary& recordings,
                     HookHub& hookHub, const SettingsKeeper& settings);
    ~RecordingControl();

    bool IsRecording() const { return recorder_ != nullptr; }
    // Into the chosen recording (the status line says when it replaces one with
    // content), or a new one with a generated name; nothing starts when that one's
    // file cannot be made (the user is told).
    void Start(const RecordingFields& fields);
    void Stop();
    // The machine goes to sleep, and wakes: the recording's clock stands still between.
    void PauseClock() {
        if (recorder_) recorder_->Pause();
    }
    void ResumeClock() {
        if (recorder_) recorder_->Resume();
    }
    void OnSpareChunksTimer();
    // At the close, after the stop: a recording that could be saved nowhere gets one more try.
    void SaveUnsaved();

private:
    static constexpr unsigned kSpareChunksEveryMs = 100;

    // Saves as named, else elsewhere, and tells the user where; keeps the events when nowhere worked.
    void Save(EventList events, const std::string& name, EventFilter filter, size_t dropped);

    struct Unsaved {
        EventList events;
        std::string name;
        EventFilter filter;
    };

    SessionServices& services_;
    AppView& view_;
    RecordingsLibrary& recordings_;
    HookHub& hookHub_;
    const SettingsKeeper& settings_;
    std::unique_ptr<Recorder> recorder_;
    std::string name_;
    bool minimised_ = false;
    std::unique_ptr<Unsaved> unsaved_;
};

}  // namespace klikzo

// Making a recording: the recorder is fed by the hooks from start to stop,
// then its events are filtered by the page's options and saved.
#include <algorithm>

#include "capture/recording_format.h"
#include "platform/local_time.h"
#include "ui/main_window.h"
#include "ui/pages/page_rec.h"
#include "ui/rules/run_rules.h"

namespace klikzo::ui {

// Records into the selected recording, or into a new one under a generated name when none is
// selected.
void CTapomatDlg::StartRecording() {
    CPageRec* page = RecPage();
    if (!page) return;
    std::string name = page->GetSelectedName();
    if (name.empty()) {
        name = GeneratedRecordingName(platform::LocalTimeNow(),
                                      [this](const std::string& n) { return recordings_.RecordingExists(n); });
        // An empty recording is written first, so that the refreshed list has an entry to select.
        recordings_.WriteRecording({}, name);
        page->RefreshList();
        page->SelectByName(name);
    }
    recordingName = name;
    auto recorder = std::make_unique<Recorder>();
    // The hub gets a plain pointer while ownership moves to activeRecorder on the next line; the
    // object itself stays where it is. Attaching first means the hub already points to the new
    // recorder when an old one is destroyed.
    hookHub.AttachRecorder(recorder.get());
    activeRecorder = std::move(recorder);  // a recording in progress is dropped here
    isRecording = true;
    SetTimer(Hwnd(), kSpareChunksTimer, kSpareChunksEveryMs, nullptr);
    wasMinimisedForRecording_ = page->IsHideWhileRecording();
    if (wasMinimisedForRecording_) ShowWindow(Hwnd(), SW_MINIMIZE);
    SetStatus(1, "录制中… 按 F9 停止并保存");
    UpdateStartButtons();
}

void CTapomatDlg::StopRecording() {
    KillTimer(Hwnd(), kSpareChunksTimer);
    // The hooks must let go of the recorder before it is taken over here, since it is destroyed
    // when this method ends.
    hookHub.DetachRecorder();
    std::unique_ptr<Recorder> recorder = std::move(activeRecorder);
    const std::string name = std::move(recordingName);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    recordingName.clear();
    isRecording = false;
    CPageRec* page = RecPage();
    if (page && page->IsHideWhileRecording()) {
        ShowWindow(Hwnd(), SW_RESTORE);
        SetForegroundWindow(Hwnd());
    }
    if (recorder && !name.empty() && page) {
        const EventList events = recorder->TakeEvents();
        const EventFilter filter{page->IsRecordMouse(), page->IsRecordKeyboard()};
        if (recordings_.WriteRecording(events, name, filter)) {
            // The events in memory are still unfiltered, so they are counted with the filter used
            // for writing: of 10 events with 4 mouse events filtered out, 6 are reported.
            const auto kept = std::count_if(events.begin(), events.end(),
                                            [&filter](const RecordedEvent& e) { return filter.Keeps(e); });
            page->RefreshList();
            page->SelectByName(name);
            SetStatus(3, "已保存 " + name + "（" + std::to_string(kept) + " 条事件）");
        } else {
            services_.log.AppendToLog("保存录制失败: " + name);
            SetStatus(2, "保存失败，详见日志");
        }
    }
    UpdateStartButtons();
}

}  // namespace klikzo::ui

// Making a recording: the recorder is fed by the hooks from start to stop,
// then its events are filtered by the page's options and saved.
#include <algorithm>

#include "platform/local_time.h"
#include "session/rules/status_texts.h"
#include "session/session.h"

namespace klikzo {

void Session::StartRecording(const RecordingFields& fields) {
    std::string name = fields.selected;
    if (name.empty()) {
        name = GeneratedRecordingName(platform::LocalTimeNow(),
                                      [this](const std::string& n) { return recordings_.RecordingExists(n); });
        // Better not to start than to record for an hour into a file that cannot be.
        if (!recordings_.WriteRecording(EventList{}, name)) {
            services_.log.AppendToLog("创建录制文件失败: " + recordings_.RecordingPath(name));
            view_.ShowStatus(2, "无法创建录制文件，未开始录制");
            view_.ShowMessage("无法在录制文件夹中创建 " + name + "，录制没有开始。\n请确认这个文件夹可以写入：\n" +
                                  services_.dataFolder.GetRecordingsFolder(),
                              BoxKind::Error);
            return;
        }
        view_.RefreshRecordingLists();
        view_.SelectRecording(name);
    }
    recordingName = name;
    auto recorder = std::make_unique<Recorder>(RecordingsLibrary::kMaxRecordedEvents);
    hookHub.AttachRecorder(recorder.get());
    activeRecorder = std::move(recorder);  // a recording in progress is dropped here
    isRecording = true;
    view_.StartTimer(SessionTimer::SpareChunks, kSpareChunksEveryMs);
    minimisedForRecording_ = fields.hideWhileRecording;
    if (minimisedForRecording_) view_.Minimise();
    view_.ShowStatus(1, kStatusRecording);
    UpdateStartButtons();
}

void Session::StopRecording() {
    view_.StopTimer(SessionTimer::SpareChunks);
    hookHub.DetachRecorder();
    std::unique_ptr<Recorder> recorder = std::move(activeRecorder);
    const std::string name = std::move(recordingName);
    recordingName.clear();
    isRecording = false;
    if (minimisedForRecording_) view_.RestoreToFront();
    minimisedForRecording_ = false;
    if (recorder && !name.empty()) {
        // The boxes count as they stand when the recording stops.
        const RecordingFields fields = view_.ReadRecordingFields();
        SaveRecording(recorder->TakeEvents(), name, EventFilter{fields.recordMouse, fields.recordKeyboard},
                      recorder->Dropped());
    }
    UpdateStartButtons();
}

void Session::SaveRecording(EventList events, const std::string& name, EventFilter filter, size_t dropped) {
    using Where = RecordingsLibrary::Saved::Where;
    if (dropped != 0) {
        services_.log.AppendToLog("录制达到上限，之后的 " + std::to_string(dropped) + " 条事件未录下: " + name);
    }
    const auto saved = recordings_.SaveSomewhere(events, name, filter, platform::LocalTimeNow());
    const std::string count = std::to_string(
        std::count_if(events.begin(), events.end(), [&filter](const RecordedEvent& e) { return filter.Keeps(e); }));
    if (saved.where == Where::AsNamed || saved.where == Where::NewName) {
        view_.RefreshRecordingLists();
        view_.SelectRecording(saved.name);
    }
    if (saved.where == Where::AsNamed) {
        view_.ShowStatus(3, "已保存 " + name + "（" + count + " 条事件" +
                                (dropped != 0 ? "，已达上限，之后的未录下" : "") + "）");
        return;
    }
    services_.log.AppendToLog("保存录制失败: " + name);
    if (saved.where == Where::Nowhere) {
        // Kept in memory: closing the window tries once more.
        unsavedRecording_ = std::make_unique<UnsavedRecording>(UnsavedRecording{std::move(events), name, filter});
        view_.ShowStatus(2, "录制无法保存，退出前会再试一次，详见日志");
        view_.ShowMessage("录制 " + name +
                              " 无法保存：录制文件夹和备用文件夹都无法写入。\n"
                              "请腾出磁盘空间或检查权限，Klikzo 退出前会再试一次。",
                          BoxKind::Error);
        return;
    }
    services_.log.AppendToLog("录制已另存为: " + saved.path);
    const std::string where = saved.where == Where::NewName ? saved.name : saved.path;
    view_.ShowStatus(2, "无法写入 " + name + "，录制已另存为 " + where + "（" + count + " 条事件）");
    view_.ShowMessage("录制文件 " + name + " 无法写入（只读、被占用或磁盘已满）。\n录制已另存为：\n" + saved.path,
                      BoxKind::Warning);
}

void Session::SaveUnsavedRecording() {
    if (!unsavedRecording_) return;
    const auto unsaved = std::move(unsavedRecording_);
    const auto saved =
        recordings_.SaveSomewhere(unsaved->events, unsaved->name, unsaved->filter, platform::LocalTimeNow());
    services_.log.AppendToLog(saved.where == RecordingsLibrary::Saved::Where::Nowhere
                                  ? "录制仍无法保存，已丢失: " + unsaved->name
                                  : "录制已另存为: " + saved.path);
}

}  // namespace klikzo

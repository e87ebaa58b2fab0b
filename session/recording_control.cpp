/*
 * Takes a recording from its start to its file. Start makes sure of a name, lends a Recorder to
 * the hook hub and sets the timer going; Stop takes the recorder back and hands its events to
 * Save, which reports where they ended up. A non-null recorder_ is what marks a recording in
 * progress, for the timer and for Stop alike. Events that could be written nowhere wait in
 * unsaved_ until SaveUnsaved tries again at the close.
 */
#include "session/recording_control.h"

#include <algorithm>

#include "platform/failure_code.h"
#include "platform/local_time.h"
#include "session/rules/status_texts.h"

namespace klikzo {

RecordingControl::RecordingControl(SessionServices& services, AppView& view, RecordingsLibrary& recordings,
                                   HookHub& hookHub, const SettingsKeeper& settings)
    : services_(services), view_(view), recordings_(recordings), hookHub_(hookHub), settings_(settings) {}

// The hub works with a plain pointer to the recorder, so it must let go before recorder_ is
// destroyed. Events still held are not saved here; that is the work of Stop.
RecordingControl::~RecordingControl() {
    if (recorder_) hookHub_.DetachRecorder();
}

void RecordingControl::Start(const RecordingFields& fields) {
    std::string name = fields.selected;
    // Only the status text depends on this. An existing recording is not written to until the
    // stop.
    const bool replacing = !name.empty() && recordings_.HasContent(name);
    if (name.empty()) {
        name = GeneratedRecordingName(platform::LocalTimeNow(),
                                      [this](const std::string& n) { return recordings_.RecordingExists(n); });
        // Better not to start than to record for an hour into a file that cannot be.
        if (!recordings_.WriteRecording(EventList{}, name)) {
            services_.log.AppendToLog("创建录制文件失败: " + recordings_.RecordingPath(name) + platform::TakeFailureNote());
            view_.ShowStatus(EngineStatus::Stopped, "无法创建录制文件，未开始录制");
            view_.ShowMessage("无法在录制文件夹中创建 " + name + "，录制没有开始。\n请确认这个文件夹可以写入：\n" +
                                  services_.dataFolder.GetRecordingsFolder(),
                              BoxKind::Error);
            return;
        }
        // The lists must hold the new file before it can be selected.
        view_.RefreshRecordingLists();
        view_.SelectRecording(name);
    }
    // Events beyond this limit are not kept but counted, and Save tells the user of them.
    auto recorder = std::make_unique<Recorder>(RecordingsLibrary::kMaxRecordedEvents);
    hookHub_.AttachRecorder(recorder.get());
    // Moving the owner does not move the Recorder itself, so the pointer just given to the hub
    // stays valid.
    recorder_ = std::move(recorder);
    name_ = name;
    view_.StartTimer(SessionTimer::SpareChunks, kSpareChunksEveryMs);
    // Remembered so that Stop brings back only a window that was minimised here, even if the box
    // has changed since.
    minimised_ = fields.hideWhileRecording;
    if (minimised_) view_.Minimise();
    view_.ShowStatus(EngineStatus::Running,
                     RecordingStatusText(settings_.StopHotkeyName(), replacing ? name : std::string()));
}

// Comes every 100 ms, ten times a second, while recording. A tick that arrives after the stop
// finds no recorder and does nothing.
void RecordingControl::OnSpareChunksTimer() {
    if (recorder_) recorder_->KeepSpareChunks();
}

// A second call returns at once, because the first has emptied recorder_. The hub is detached
// before the events are taken, so the hooks no longer feed a recorder that is being emptied. The
// members are cleared before Save shows anything, so IsRecording is already false by then.
void RecordingControl::Stop() {
    if (!recorder_) return;
    view_.StopTimer(SessionTimer::SpareChunks);
    hookHub_.DetachRecorder();
    const std::unique_ptr<Recorder> recorder = std::move(recorder_);
    const std::string name = std::move(name_);
    name_.clear();
    if (minimised_) view_.RestoreToFront();
    minimised_ = false;
    // The boxes count as they stand when the recording stops.
    const RecordingFields fields = view_.ReadRecordingFields();
    Save(recorder->TakeEvents(), name, EventFilter{fields.recordMouse, fields.recordKeyboard}, recorder->Dropped());
}

// Tries the wanted name first and tells the four outcomes apart: saved as named, under a new name
// in the list, at another path, or nowhere. Only the first counts as completed.
void RecordingControl::Save(EventList events, const std::string& name, EventFilter filter, size_t dropped) {
    using Where = RecordingsLibrary::Saved::Where;
    if (dropped != 0) {
        services_.log.AppendToLog("录制达到上限，之后的 " + std::to_string(dropped) + " 条事件未录下: " + name);
    }
    const auto saved = recordings_.SaveSomewhere(events, name, filter, platform::LocalTimeNow());
    // The list still holds all events, so the number told to the user is counted through the
    // filter: of 100 events with 40 filtered out, 60 are reported. It is taken here because the
    // list may be moved into unsaved_ below.
    const std::string count = std::to_string(
        std::count_if(events.begin(), events.end(), [&filter](const RecordedEvent& e) { return filter.Keeps(e); }));
    if (saved.where == Where::AsNamed || saved.where == Where::NewName) {
        view_.RefreshRecordingLists();
        view_.SelectRecording(saved.name);
    }
    if (saved.where == Where::AsNamed) {
        view_.ShowStatus(EngineStatus::Completed, "已保存 " + name + "（" + count + " 条事件" +
                                                      (dropped != 0 ? "，已达上限，之后的未录下" : "") + "）");
        return;
    }
    services_.log.AppendToLog("保存录制失败: " + name + platform::TakeFailureNote());
    if (saved.where == Where::Nowhere) {
        // Kept in memory: closing the window tries once more.
        unsaved_ = std::make_unique<Unsaved>(Unsaved{std::move(events), name, filter});
        view_.ShowStatus(EngineStatus::Stopped, "录制无法保存，退出前会再试一次，详见日志");
        view_.ShowMessage("录制 " + name +
                              " 无法保存：录制文件夹和备用文件夹都无法写入。\n"
                              "请腾出磁盘空间或检查权限，Klikzo 退出前会再试一次。",
                          BoxKind::Error);
        return;
    }
    services_.log.AppendToLog("录制已另存为: " + saved.path);
    // A recording that is in the lists is named as it appears there; one stored elsewhere needs
    // its whole path to be found.
    const std::string where = saved.where == Where::NewName ? saved.name : saved.path;
    view_.ShowStatus(EngineStatus::Stopped, "无法写入 " + name + "，录制已另存为 " + where + "（" + count + " 条事件）");
    view_.ShowMessage("录制文件 " + name + " 无法写入（只读、被占用或磁盘已满）。\n录制已另存为：\n" + saved.path,
                      BoxKind::Warning);
}

// The events leave unsaved_ first, so a second call does nothing. The filter is the one read at
// the stop, whatever the boxes say now. The result goes to the log alone.
void RecordingControl::SaveUnsaved() {
    if (!unsaved_) return;
    const auto unsaved = std::move(unsaved_);
    const auto saved = recordings_.SaveSomewhere(unsaved->events, unsaved->name, unsaved->filter,
                                                 platform::LocalTimeNow());
    services_.log.AppendToLog(saved.where == RecordingsLibrary::Saved::Where::Nowhere
                                  ? "录制仍无法保存，已丢失: " + unsaved->name
                                  : "录制已另存为: " + saved.path);
}

}  // namespace klikzo

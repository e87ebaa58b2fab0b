#include "session/run_control.h"

#include "engine/replay_job.h"
#include "model/key_names.h"
#include "platform/thread_priority.h"
#include "session/recording_reads.h"
#include "session/rules/run_rules.h"
#include "session/rules/status_texts.h"

namespace klikzo {

namespace {

// A count or delay field as a number; the warning when it is none.
std::optional<std::uint32_t> WholeNumberField(AppView& view, const char* label, const std::string& text) {
    const auto value = ParseWholeNumber(text);
    if (!value) view.ShowMessage(NotAWholeNumberText(label), BoxKind::Warning);
    return value;
}

}  // namespace

RunControl::RunControl(SessionServices& services, AppView& view, RecordingsLibrary& recordings,
                       SettingsKeeper& settings, std::function<void()> activityChanged)
    : services_(services),
      view_(view),
      recordings_(recordings),
      settings_(settings),
      activityChanged_(std::move(activityChanged)),
      runner_(services.poster, services.log,
              [&injector = services.injector] {
                  platform::RaiseCurrentThreadPriority();
                  injector.WarmUp();
              },
              services.startEngineThread, services.engineJoinWaitMs) {}

void RunControl::Prepare() { runner_.Prepare(); }

void RunControl::SetOwnerWindow(platform::WindowHandle window) { runner_.SetOwnerWindow(window); }

InputMode RunControl::ChosenInputMode() const { return ClassifyInputMode(view_.ChosenMode()); }

void RunControl::StartPage(const std::string& page) {
    std::unique_ptr<Job> job = page == "mouse" ? BuildMouseJob()
                               : page == "key" ? BuildKeyJob()
                               : page == "rec" ? BuildReplay()
                                               : nullptr;
    if (job) HandOver(std::move(job), true);
}

std::unique_ptr<Job> RunControl::BuildMouseJob() {
    const MouseFields fields = view_.ReadMouseFields();
    const auto count = WholeNumberField(view_, "点击次数", fields.count);
    if (!count) return nullptr;
    const auto delay = WholeNumberField(view_, "每次延迟", fields.delay);
    if (!delay) return nullptr;
    return std::make_unique<MouseJob>(services_.injector, *count, *delay, ChosenInputMode(), fields.action);
}

std::unique_ptr<Job> RunControl::BuildKeyJob() {
    const KeyFields fields = view_.ReadKeyFields();
    const int vk = KeyCodeOfName(fields.key);
    if (vk == 0) {
        view_.ShowMessage("按键无效：" + fields.key + "\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。", BoxKind::Warning);
        return nullptr;
    }
    const auto count = WholeNumberField(view_, "点击次数", fields.count);
    if (!count) return nullptr;
    const auto delay = WholeNumberField(view_, "每次延迟", fields.delay);
    if (!delay) return nullptr;
    return std::make_unique<KeyJob>(services_.injector, *count, *delay, ChosenInputMode(),
                                    static_cast<std::uint32_t>(vk));
}

std::unique_ptr<Job> RunControl::BuildReplay() {
    const RecordingFields fields = view_.ReadRecordingFields();
    const std::string& name = fields.selected;
    if (name.empty()) {
        view_.ShowMessage("请先在左侧选择一个录制文件。", BoxKind::Warning);
        return nullptr;
    }
    EventList read;
    const auto result = ReadRecordingToPlay(recordings_, services_.log, name, read);
    if (result.outcome == RecordingsLibrary::ReadResult::Outcome::TooLarge) {
        view_.ShowMessage("录制文件 " + name + " 超过 256 MB，不能播放。", BoxKind::Warning);
        return nullptr;
    }
    if (read.empty()) {
        view_.ShowMessage(result.longLines == 0 ? "录制文件 " + name + " 里没有内容。"
                                                : "录制文件 " + name + " 里没有可用的内容（" +
                                                      std::to_string(result.longLines) + " 行超过 4 KB，已跳过）。",
                          BoxKind::Warning);
        return nullptr;
    }
    const auto count = WholeNumberField(view_, "执行次数", fields.loop);
    if (!count) return nullptr;
    const auto gap = WholeNumberField(view_, "每次间隔", fields.gap);
    if (!gap) return nullptr;
    return std::make_unique<ReplayJob>(services_.injector, *count, *gap, ChosenInputMode(),
                                       std::make_shared<const EventList>(std::move(read)), fields.turbo);
}

void RunControl::StartMacroReplay(SharedEventList events) {
    HandOver(std::make_unique<ReplayJob>(services_.injector, 1, 0, ChosenInputMode(), std::move(events), false),
             false);
}

void RunControl::HandOver(std::unique_ptr<Job> job, bool saveSettingsAfter) {
    jobActive_ = true;
    if (!runner_.Start(std::move(job))) {
        // No thread means no UM_JOB_DONE: undo the mark here, or nothing could start again.
        jobActive_ = false;
        view_.ShowStatus(EngineStatus::Stopped, kStatusEngineDidNotStart);
    }
    // The buttons and the settings wait for the engine's first status, which it tells
    // while it waits: done now, or at a fixed time, the window's work would take the
    // processor from an event on its way out (a timer of 30 ms met the first release).
    saveSettingsWhenSettled_ = saveSettingsAfter;
    settlePending_ = true;
    view_.StartTimer(SessionTimer::AfterStart, kSettleAfterMs);
}

void RunControl::Settle() {
    view_.StopTimer(SessionTimer::AfterStart);
    settlePending_ = false;
    if (activityChanged_) activityChanged_();
    if (saveSettingsWhenSettled_) settings_.SaveIfChanged();
    saveSettingsWhenSettled_ = false;
}

void RunControl::Stop() { runner_.Stop(); }

void RunControl::OnStatus(EngineStatus status, const std::string& text) {
    view_.ShowStatus(status, text);
    if (settlePending_) Settle();
}

void RunControl::OnJobDone() {
    jobActive_ = false;
    Settle();  // whatever waited for the timer is done now, at the latest
}

}  // namespace klikzo

// Start and stop requests from the page buttons and the hotkeys, and what the
// engine reports back.
#include <memory>

#include "engine/job.h"
#include "engine/replay_job.h"
#include "session/rules/run_rules.h"
#include "session/rules/status_texts.h"
#include "session/session.h"
#include "storage/key_names.h"

namespace klikzo {

namespace {

// A count or delay field as a number; the warning when it is none.
std::optional<std::uint32_t> WholeNumberField(AppView& view, const char* label, const std::string& text) {
    const auto value = ParseWholeNumber(text);
    if (!value) view.ShowMessage(NotAWholeNumberText(label), BoxKind::Warning);
    return value;
}

}  // namespace

InputMode Session::ChosenInputMode() const { return ClassifyInputMode(view_.ChosenMode()); }

void Session::RequestStart(const std::string& pageName) {
    if (jobActive || runner.IsRunning()) return;
    if (macrosArmed) StopMacros();
    const std::string page = pageName.empty() ? view_.CurrentPage() : pageName;
    if (page == "macro") {
        StartMacros();
        return;
    }
    std::unique_ptr<CJob> job;
    if (page == "mouse") {
        const MouseFields fields = view_.ReadMouseFields();
        const auto count = WholeNumberField(view_, "点击次数", fields.count);
        if (!count) return;
        const auto delay = WholeNumberField(view_, "每次延迟", fields.delay);
        if (!delay) return;
        job = std::make_unique<CMouseJob>(services_.injector, *count, *delay, ChosenInputMode(), fields.action);
    } else if (page == "key") {
        const KeyFields fields = view_.ReadKeyFields();
        const int vk = name_to_vk(fields.key);
        if (vk == 0) {
            view_.ShowMessage("按键无效：" + fields.key + "\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。", BoxKind::Warning);
            return;
        }
        const auto count = WholeNumberField(view_, "点击次数", fields.count);
        if (!count) return;
        const auto delay = WholeNumberField(view_, "每次延迟", fields.delay);
        if (!delay) return;
        job = std::make_unique<CKeyJob>(services_.injector, *count, *delay, ChosenInputMode(),
                                        static_cast<std::uint32_t>(vk));
    } else if (page == "rec") {
        const RecordingFields fields = view_.ReadRecordingFields();
        if (fields.recordMode) {
            StartRecording(fields);
            return;
        }
        job = BuildReplay(fields);
    }
    if (!job) return;
    HandToRunner(std::move(job));
    saveAfterStart_ = true;
}

std::unique_ptr<CJob> Session::BuildReplay(const RecordingFields& fields) {
    const std::string& name = fields.selected;
    if (name.empty()) {
        view_.ShowMessage("请先在左侧选择一个录制文件。", BoxKind::Warning);
        return nullptr;
    }
    EventList read;
    const auto result = recordings_.ReadRecording(name, read);
    if (result.outcome == RecordingsLibrary::ReadResult::Outcome::TooLarge) {
        view_.ShowMessage("录制文件 " + name + " 超过 256 MB，不能播放。", BoxKind::Warning);
        return nullptr;
    }
    LogLongLines(name, result.longLines);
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
    return std::make_unique<CReplayJob>(services_.injector, *count, *gap, ChosenInputMode(),
                                        std::make_shared<const EventList>(std::move(read)), fields.turbo);
}

void Session::LogLongLines(const std::string& name, size_t longLines) {
    if (longLines != 0) {
        services_.log.AppendToLog("录制文件 " + name + " 有 " + std::to_string(longLines) + " 行超过 4 KB，已跳过");
    }
}

void Session::HandToRunner(std::unique_ptr<CJob> job) {
    jobActive = true;
    if (!runner.Start(std::move(job))) {
        // No thread means no UM_JOB_DONE: undo the mark here, or nothing could start again.
        jobActive = false;
        view_.ShowStatus(2, kStatusEngineDidNotStart);
    }
    // The buttons and the settings wait for the engine's first status, which it tells
    // while it waits: done now, or at a fixed time, the window's work would take the
    // processor from an event on its way out (a timer of 30 ms met the first release).
    afterStartPending_ = true;
    view_.StartTimer(SessionTimer::AfterStart, kAfterStartDelayMs);
}

void Session::OnAfterStart() {
    view_.StopTimer(SessionTimer::AfterStart);
    afterStartPending_ = false;
    UpdateStartButtons();
    if (saveAfterStart_) SaveChangedSettings();
    saveAfterStart_ = false;
}

void Session::UpdateStartButtons() { view_.EnableStartButtons(!jobActive && !isRecording); }

void Session::RequestStop() {
    if (isRecording) StopRecording();
    if (macrosArmed) StopMacros();
    // Busy, not just running: a stop right after a start, before the engine
    // thread has begun, must not be lost.
    if (runner.IsBusy() || runner.IsRunning()) runner.Stop();
}

void Session::OnJobDone() {
    jobActive = false;
    OnAfterStart();  // whatever waited for the timer is done now, at the latest
}

}  // namespace klikzo

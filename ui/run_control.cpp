// Start and stop requests from the page buttons and the hotkeys, and what the
// engine reports back.
#include <memory>

#include "engine/job.h"
#include "engine/replay_job.h"
#include "platform/owned_payload.h"
#include "storage/key_names.h"
#include "ui/forms/main_window_texts.h"
#include "ui/framework/message_box.h"
#include "ui/main_window.h"
#include "ui/pages/page_key.h"
#include "ui/pages/page_mouse.h"
#include "ui/pages/page_rec.h"
#include "ui/rules/run_rules.h"

namespace klikzo::ui {

// Shows the warning for a field that is not a whole number.
static std::optional<std::uint32_t> WholeNumberField(HWND owner, const char* label, const std::string& text) {
    const auto value = ParseWholeNumber(text);
    if (!value) ShowMessageBox(owner, NotAWholeNumberText(label), BoxIcon::Warning);
    return value;
}

void CTapomatDlg::RequestStart(const std::string& pageName) {
    if (jobActive || runner.IsRunning()) return;
    if (macrosArmed) StopMacros();
    const std::string page = pageName.empty() ? Tabs()[static_cast<size_t>(CurrentTab())].pageName : pageName;
    if (page == "macro") {
        StartMacros();
        return;
    }
    if (page == "rec" && RecPage() && RecPage()->IsRecordMode()) {
        StartRecording();
        return;
    }

    std::unique_ptr<CJob> job;
    if (page == "mouse" && MousePage()) {
        const auto count = WholeNumberField(Hwnd(), "点击次数", MousePage()->GetCountText());
        if (!count) return;
        const auto delay = WholeNumberField(Hwnd(), "每次延迟", MousePage()->GetDelayText());
        if (!delay) return;
        job = std::make_unique<CMouseJob>(services_.injector, *count, *delay, CurrentInputMode(),
                                          MousePage()->GetActionName());
    } else if (page == "key" && KeyPage()) {
        const std::string keyText = KeyPage()->GetKeyText();
        const int vk = name_to_vk(keyText);
        if (vk == 0) {
            ShowMessageBox(Hwnd(), "按键无效：" + keyText + "\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。",
                           BoxIcon::Warning);
            return;
        }
        const auto count = WholeNumberField(Hwnd(), "点击次数", KeyPage()->GetCountText());
        if (!count) return;
        const auto delay = WholeNumberField(Hwnd(), "每次延迟", KeyPage()->GetDelayText());
        if (!delay) return;
        job = std::make_unique<CKeyJob>(services_.injector, *count, *delay, CurrentInputMode(),
                                        static_cast<std::uint32_t>(vk));
    } else if (page == "rec" && RecPage()) {
        const std::string name = RecPage()->GetSelectedName();
        if (name.empty()) {
            ShowMessageBox(Hwnd(), "请先在左侧选择一个录制文件。", BoxIcon::Warning);
            return;
        }
        EventList read;
        const auto result = recordings_.ReadRecording(name, read);
        if (result.outcome == RecordingsLibrary::ReadResult::Outcome::TooLarge) {
            ShowMessageBox(Hwnd(), "录制文件 " + name + " 超过 256 MB，不能播放。", BoxIcon::Warning);
            return;
        }
        LogLongLines(name, result.longLines);
        auto events = std::make_shared<const EventList>(std::move(read));
        if (events->empty()) {
            ShowMessageBox(Hwnd(),
                           result.longLines == 0
                               ? "录制文件 " + name + " 里没有内容。"
                               : "录制文件 " + name + " 里没有可用的内容（" + std::to_string(result.longLines) +
                                     " 行超过 4 KB，已跳过）。",
                           BoxIcon::Warning);
            return;
        }
        const auto count = WholeNumberField(Hwnd(), "执行次数", RecPage()->GetLoopText());
        if (!count) return;
        const auto gap = WholeNumberField(Hwnd(), "每次间隔", RecPage()->GetGapText());
        if (!gap) return;
        job = std::make_unique<CReplayJob>(services_.injector, *count, *gap, CurrentInputMode(), std::move(events),
                                           RecPage()->IsTurbo());
    }
    if (!job) return;

    HandToRunner(std::move(job));
    saveAfterStart_ = true;
}

void CTapomatDlg::LogLongLines(const std::string& name, size_t longLines) {
    if (longLines != 0) {
        services_.log.AppendToLog("录制文件 " + name + " 有 " + std::to_string(longLines) + " 行超过 4 KB，已跳过");
    }
}

void CTapomatDlg::HandToRunner(std::unique_ptr<CJob> job) {
    jobActive = true;
    if (!runner.Start(std::move(job))) {
        // No thread means no UM_JOB_DONE: undo the mark here, or nothing could start again.
        jobActive = false;
        SetStatus(2, kStatusEngineDidNotStart);
    }
    // The buttons and the settings wait a moment: on a busy machine this thread
    // would take the processor from the engine just as it sends its first event.
    SetTimer(Hwnd(), kAfterStartTimer, kAfterStartDelayMs, nullptr);
}

void CTapomatDlg::OnAfterStart() {
    KillTimer(Hwnd(), kAfterStartTimer);
    UpdateStartButtons();
    if (saveAfterStart_) SaveChangedSettings();
    saveAfterStart_ = false;
}

void CTapomatDlg::RequestStop() {
    if (isRecording) StopRecording();
    if (macrosArmed) StopMacros();
    // Busy, not just running: a stop right after a start, before the engine
    // thread has begun, must not be lost.
    if (runner.IsBusy() || runner.IsRunning()) runner.Stop();
}

void CTapomatDlg::OnStatusMessage(WPARAM code, LPARAM text) {
    const auto owned = platform::TakePayload<std::string>(text);
    if (owned) SetStatus(static_cast<int>(code), *owned);
}

void CTapomatDlg::OnJobDone() {
    jobActive = false;
    OnAfterStart();  // whatever waited for the timer is done now, at the latest
}

void CTapomatDlg::OnHotkeyStart() {
    RequestStart("");
    if (testBlockWindowMs_ != 0) Sleep(testBlockWindowMs_);
}

void CTapomatDlg::OnHotkeyStop() { RequestStop(); }

}  // namespace klikzo::ui

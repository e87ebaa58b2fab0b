// Arming the macros: bound recordings go into the hook hub's tables, and each
// trigger the hub reports becomes a one-shot replay.
#include <memory>

#include "engine/replay_job.h"
#include "platform/owned_payload.h"
#include "storage/key_names.h"
#include "ui/framework/message_box.h"
#include "ui/main_window.h"
#include "ui/pages/page_macro.h"

namespace klikzo::ui {

namespace {
// A slot whose file name is exactly this text counts as unbound, just as an empty one does.
constexpr char kNoRecording[] = "什么都不执行";
}

// Both tables are filled locally and reach the hub only at the end, so a call that finds nothing
// to bind leaves the hub's bindings as they were.
void CTapomatDlg::StartMacros() {
    if (jobActive || runner.IsRunning()) return;
    CPageMacro* page = MacroPage();
    if (!page) return;
    auto readBound = [this](const std::string& file) -> SharedEventList {
        if (file.empty() || file == kNoRecording) return nullptr;
        EventList events;
        const auto result = recordings_.ReadRecording(file, events);
        if (result.outcome == RecordingsLibrary::ReadResult::Outcome::TooLarge) {
            services_.log.AppendToLog("宏的录制文件 " + file + " 超过 256 MB，已忽略");
        }
        LogLongLines(file, result.longLines);
        // Null leaves the slot unbound, so a recording without events is not armed.
        if (events.empty()) return nullptr;
        return std::make_shared<const EventList>(std::move(events));
    };
    HookHub::MouseBindings buttons;
    for (int slot = 0; slot < 3; ++slot) {
        if (auto events = readBound(page->GetSlotFile(slot))) buttons[slot] = events;
    }
    HookHub::KeyBindings keys;
    for (int slot = 3; slot < 6; ++slot) {
        const int vk = name_to_vk(page->GetSlotKey(slot));
        if (vk == 0) continue;
        // If two slots name the same key, the later one with a usable recording replaces the
        // earlier.
        if (auto events = readBound(page->GetSlotFile(slot))) keys[static_cast<std::uint32_t>(vk)] = events;
    }
    if (buttons.empty() && keys.empty()) {
        ShowMessageBox(Hwnd(),
                       "还没有配置任何宏。\n请在「后执行」里选择录制文件，或到「录制混合」页点「绑定」。",
                       BoxIcon::Information);
        return;
    }
    SaveAllSettings();
    // Counted before the moves below, after which the tables can no longer be relied on to hold
    // their entries.
    const size_t mouseCount = buttons.size(), keyCount = keys.size();
    hookHub.SetBindings(std::move(keys), std::move(buttons));
    macrosArmed = true;
    SetStatus(1, "宏已启动：鼠标 " + std::to_string(mouseCount) + " 项 / 键盘 " + std::to_string(keyCount) +
                     " 项（按 F9 停止）");
}

void CTapomatDlg::StopMacros() {
    if (!macrosArmed) return;
    hookHub.ClearBindings();
    macrosArmed = false;
    SetStatus(2, "宏已停止");
}

void CTapomatDlg::OnMacroMessage(UINT /*message*/, WPARAM /*trigger*/, LPARAM events) {
    // Taken before the checks, so that the payload has an owner on each early return too. A
    // trigger posted before StopMacros can still arrive after it, and is dropped here.
    const auto owned = platform::TakePayload<SharedEventList>(events);
    if (!macrosArmed || !owned || !*owned) return;
    // Triggers are not queued: one that comes while anything runs is dropped.
    if (jobActive || runner.IsRunning()) return;
    HandToRunner(std::make_unique<CReplayJob>(services_.injector, 1, 0, CurrentInputMode(), *owned, false));
}

}  // namespace klikzo::ui

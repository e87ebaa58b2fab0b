// Arming the macros: bound recordings go into the hook hub's tables, and each
// trigger the hub reports becomes a one-shot replay.
#include <memory>

#include "engine/replay_job.h"
#include "session/rules/macro_slots.h"
#include "session/rules/status_texts.h"
#include "session/session.h"
#include "storage/key_names.h"

namespace klikzo {

// Builds both tables first and installs them at the end, so a return on the way leaves the hub's
// tables and macrosArmed as they were. Does nothing while a job is active or the runner is busy.
void Session::StartMacros() {
    if (jobActive || runner.IsRunning()) return;
    const MacroSlotFields slots = view_.ReadMacroSlots();
    auto readBound = [this](const std::string& file) -> SharedEventList {
        if (file.empty() || file == kNoRecordingChoice) return nullptr;
        EventList events;
        const auto result = recordings_.ReadRecording(file, events);
        // Too large a file gets its own log line; a read that yields no events, for whatever
        // reason, is caught by the empty test below.
        if (result.outcome == RecordingsLibrary::ReadResult::Outcome::TooLarge) {
            services_.log.AppendToLog("宏的录制文件 " + file + " 超过 256 MB，已忽略");
        }
        LogLongLines(file, result.longLines);
        if (events.empty()) return nullptr;
        // Shared and const: the table and a running replay can hold the same list, so clearing the
        // table does not free events still being played.
        return std::make_shared<const EventList>(std::move(events));
    };
    HookHub::MouseBindings buttons;
    for (int slot = 0; slot < kFirstKeySlot; ++slot) {
        // Mouse entries are keyed by the slot number itself, key entries by the virtual-key code.
        if (auto events = readBound(slots.files[static_cast<size_t>(slot)])) buttons[slot] = events;
    }
    HookHub::KeyBindings keys;
    for (int slot = kFirstKeySlot; slot < kMacroSlotCount; ++slot) {
        const int vk = name_to_vk(slots.keys[static_cast<size_t>(slot)]);
        if (vk == 0) continue;
        if (auto events = readBound(slots.files[static_cast<size_t>(slot)])) {
            // With one key in two slots, the later slot's recording replaces the earlier one.
            keys[static_cast<std::uint32_t>(vk)] = events;
        }
    }
    if (buttons.empty() && keys.empty()) {
        view_.ShowMessage("还没有配置任何宏。\n请在「后执行」里选择录制文件，或到「录制混合」页点「绑定」。",
                          BoxKind::Information);
        return;
    }
    SaveAllSettings();
    // Taken before the moves, after which the tables' sizes can no longer be relied on.
    const size_t mouseCount = buttons.size(), keyCount = keys.size();
    hookHub.SetBindings(std::move(keys), std::move(buttons));
    macrosArmed = true;
    view_.ShowStatus(1, "宏已启动：鼠标 " + std::to_string(mouseCount) + " 项 / 键盘 " + std::to_string(keyCount) +
                            " 项（按 F9 停止）");
}

void Session::StopMacros() {
    // Without this test, a stop with nothing armed would still overwrite the status line.
    if (!macrosArmed) return;
    hookHub.ClearBindings();
    macrosArmed = false;
    view_.ShowStatus(2, kStatusMacrosStopped);
}

void Session::OnMacroTrigger(SharedEventList events) {
    // A trigger reported after StopMacros, or one without events, is ignored.
    if (!macrosArmed || !events) return;
    // Triggers are not queued: one that comes while anything runs is dropped.
    if (jobActive || runner.IsRunning()) return;
    // The input mode is asked for at each trigger rather than kept from the arming.
    HandToRunner(std::make_unique<CReplayJob>(services_.injector, 1, 0, ChosenInputMode(), std::move(events), false));
}

}  // namespace klikzo

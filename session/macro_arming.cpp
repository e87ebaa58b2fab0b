/*
 * Turns the macro page's slots into two tables of recordings, one by mouse slot and one by key
 * code, and hands both to the hook hub in one call. Arm loads the recordings through ReadBound and
 * installs the tables only when at least one entry is usable; Disarm clears them. armed_ changes
 * together with the tables, so it tells whether this class has them installed.
 */
#include "session/macro_arming.h"

#include "model/key_names.h"
#include "session/recording_reads.h"
#include "session/rules/macro_slots.h"
#include "session/rules/status_texts.h"

namespace klikzo {

MacroArming::MacroArming(SessionServices& services, AppView& view, RecordingsLibrary& recordings, HookHub& hookHub,
                         SettingsKeeper& settings)
    : services_(services), view_(view), recordings_(recordings), hookHub_(hookHub), settings_(settings) {}

SharedEventList MacroArming::ReadBound(const std::string& file) {
    if (file.empty() || file == kNoRecordingChoice) return nullptr;
    EventList events;
    const auto result = ReadRecordingToPlay(recordings_, services_.log, file, events);
    const std::string unplayable = WhyNotPlayable(file, result, events);
    if (!unplayable.empty()) {
        // A recording that cannot be played costs only its own slot: the reason goes to the log
        // and the other slots still arm.
        services_.log.AppendToLog("宏：" + unplayable + "已忽略");
        return nullptr;
    }
    return std::make_shared<const EventList>(std::move(events));
}

void MacroArming::Arm() {
    const MacroSlotFields slots = view_.ReadMacroSlots();
    HookHub::MouseBindings buttons;
    for (int slot = 0; slot < kFirstKeySlot; ++slot) {
        if (auto events = ReadBound(slots.files[static_cast<size_t>(slot)])) buttons[slot] = events;
    }
    HookHub::KeyBindings keys;
    for (int slot = kFirstKeySlot; slot < kMacroSlotCount; ++slot) {
        // 0 means the name is no key; the slot is skipped before its file is read.
        const int vk = KeyCodeOfName(slots.keys[static_cast<size_t>(slot)]);
        if (vk == 0) continue;
        if (auto events = ReadBound(slots.files[static_cast<size_t>(slot)])) {
            // Two slots with the same key leave one entry, the later slot's, and the count shown
            // is then one lower.
            keys[static_cast<std::uint32_t>(vk)] = events;
        }
    }
    if (buttons.empty() && keys.empty()) {
        view_.ShowMessage("还没有配置任何宏。\n请在「后执行」里选择录制文件，或到「录制混合」页点「绑定」。",
                          BoxKind::Information);
        return;
    }
    // A failed save warns but does not stop the arming.
    if (!settings_.SaveAll()) view_.ShowMessage(settings_.NotSavedText(), BoxKind::Warning);
    // Counted before the moves below, which may leave both tables empty.
    const size_t mouseCount = buttons.size(), keyCount = keys.size();
    hookHub_.SetBindings(std::move(keys), std::move(buttons));
    armed_ = true;
    view_.ShowStatus(EngineStatus::Running, "宏已启动：鼠标 " + std::to_string(mouseCount) + " 项 / 键盘 " +
                                                std::to_string(keyCount) + " 项（按 " + settings_.StopHotkeyName() + " 停止）");
}

void MacroArming::Disarm() {
    if (!armed_) return;
    hookHub_.ClearBindings();
    armed_ = false;
    view_.ShowStatus(EngineStatus::Stopped, kStatusMacrosStopped);
}

}  // namespace klikzo

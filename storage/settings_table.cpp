/*
 * Holds the constant table that describes each setting: its key, kind, default, scope and whether
 * it is written at its default. Small constexpr helpers build the rows, and two static_asserts
 * check their order while compiling. InfoOf relies on that order, as it indexes the table with the
 * enum value instead of searching. A new setting therefore needs an enumerator, a row at the same
 * position and a higher kSettingCount.
 */
#include "storage/settings_table.h"

namespace klikzo {

namespace {

// Six null pointers, for the rows whose kind has no slots.
constexpr std::array<const char*, kMacroSlotCount> kNoSlots{};

// A row that is always written, so its place is among the first kAlwaysWrittenCount. The values
// follow SettingInfo's member order; the two bools, the flag's default and onlyWhenChanged, could
// be swapped without a compile error.
constexpr SettingInfo Text(Setting s, const char* key, const char* fallback) {
    return {s, key, SettingKind::Text, fallback, false, kNoSlots, nullptr, false, SettingScope::Page};
}
// `text` is null here, so a reader has to look at `kind` before making a string of it.
constexpr SettingInfo Flag(Setting s, const char* key, bool fallback) {
    return {s, key, SettingKind::Flag, nullptr, fallback, kNoSlots, nullptr, false, SettingScope::Page};
}
// `fallback` serves as the default of the whole table, `filler` replaces a single entry that is no
// string: null for "macros", an empty string for "macro_files".
constexpr SettingInfo Slots(Setting s, const char* key, std::array<const char*, kMacroSlotCount> fallback,
                            const char* filler) {
    return {s, key, SettingKind::Slots, nullptr, false, fallback, filler, false, SettingScope::Page};
}
// As Text, but left out of the file at its default, so its row has to stand at index 17 or later.
constexpr SettingInfo ExtraText(Setting s, const char* key, const char* fallback) {
    return {s, key, SettingKind::Text, fallback, false, kNoSlots, nullptr, true, SettingScope::Page};
}
constexpr SettingInfo ExtraFlag(Setting s, const char* key, bool fallback) {
    return {s, key, SettingKind::Flag, nullptr, fallback, kNoSlots, nullptr, true, SettingScope::Page};
}
// Every setting is a page's unless marked: a new page's settings join the profiles by themselves.
constexpr SettingInfo Scoped(SettingScope scope, SettingInfo info) {
    // `info` is a copy, and only its scope changes: a wrapped row keeps its kind, default and
    // onlyWhenChanged.
    info.scope = scope;
    return info;
}

// The mouse buttons' slots 0 to 2 have no key: null.
constexpr std::array<SettingInfo, kSettingCount> kTable = {{
    Text(Setting::Mode, "mode", "office"),
    Scoped(SettingScope::Program, Text(Setting::HotkeyStart, "hotkey_start", "F8")),
    Scoped(SettingScope::Program, Text(Setting::HotkeyStop, "hotkey_stop", "F9")),
    Text(Setting::MouseAction, "mouse_action", "鼠标左键单击"),
    Text(Setting::MouseCount, "mouse_count", "1"),
    Text(Setting::MouseDelay, "mouse_delay", "1000"),
    Text(Setting::KeyKey, "key_key", "D"),
    Text(Setting::KeyCount, "key_count", "5"),
    Text(Setting::KeyDelay, "key_delay", "100"),
    Text(Setting::RecLoop, "rec_loop", "1"),
    Text(Setting::RecGap, "rec_gap", "1000"),
    Flag(Setting::RecMouse, "rec_mouse", true),
    Flag(Setting::RecKeyboard, "rec_keyboard", true),
    Flag(Setting::RecHide, "rec_hide", false),
    Flag(Setting::RecTurbo, "rec_turbo", false),
    Slots(Setting::Macros, "macros", {nullptr, nullptr, nullptr, "A", "不执行", "不执行"}, nullptr),
    Slots(Setting::MacroFiles, "macro_files", {"", "", "", "", "", ""}, ""),
    ExtraText(Setting::MousePoint, "mouse_point", ""),  // "X,Y"; empty for the pointer
    ExtraText(Setting::MouseArea, "mouse_area", "0"),
    ExtraText(Setting::MouseJitter, "mouse_jitter", "0"),
    ExtraText(Setting::MouseHold, "mouse_hold", "30"),
    ExtraText(Setting::KeyJitter, "key_jitter", "0"),
    ExtraText(Setting::KeyHold, "key_hold", "30"),
    ExtraText(Setting::RecSpeed, "rec_speed", "1"),
    Scoped(SettingScope::Program, ExtraFlag(Setting::HoldToRun, "hold_to_run", false)),
    ExtraText(Setting::SeqLoop, "seq_loop", "1"),
    ExtraText(Setting::SeqGap, "seq_gap", "1000"),
    ExtraText(Setting::SeqJitter, "seq_jitter", "0"),
    ExtraText(Setting::RecJitter, "rec_jitter", "0"),
    ExtraText(Setting::RecGapMax, "rec_gap_max", ""),  // empty: the gap is fixed
    Scoped(SettingScope::Program, ExtraText(Setting::Profile, "profile", kDefaultProfileName)),
    Scoped(SettingScope::Profile, ExtraText(Setting::ProfileHotkey, "profile_hotkey", "")),  // none
    Scoped(SettingScope::Profile, ExtraText(Setting::ProfilePage, "profile_page", "1")),  // --tab's numbers
    // What watches over a run of any page: a run is a profile's, so are these.
    ExtraFlag(Setting::StopOnMouseMove, "stop_on_mouse_move", false),
    ExtraText(Setting::StopOnMouseMovePx, "stop_on_mouse_move_px", "30"),
    ExtraText(Setting::TimeLimit, "time_limit", "0"),  // H:MM:SS; 0 for none
    ExtraText(Setting::StartDelay, "start_delay", "0"),  // seconds
    Scoped(SettingScope::Program, ExtraFlag(Setting::ScheduleOn, "schedule", false)),
    Scoped(SettingScope::Program, ExtraText(Setting::ScheduleTime, "schedule_time", "09:00:00")),
    Scoped(SettingScope::Program, ExtraText(Setting::ScheduleRepeat, "schedule_repeat", "once")),  // once, daily, weekdays
    Scoped(SettingScope::Program, ExtraText(Setting::ScheduleProfile, "schedule_profile", "")),  // none: the page shown
    Scoped(SettingScope::Program, ExtraFlag(Setting::MinimiseToTray, "tray", false)),
    // The editor window's size as last left, "W,H" at 96 DPI; empty: its template's size.
    Scoped(SettingScope::Program, ExtraText(Setting::EditorSize, "editor_size", "")),
}};

// Row i must describe the enumerator of value i: HotkeyStop is 2, so it stands in the third row. A
// row too few is caught as well, since the last element is then zero-filled and its setting reads
// as Mode, which is 0.
constexpr bool InOrder() {
    for (size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<size_t>(kTable[i].setting) != i) return false;
    }
    return true;
}
static_assert(InOrder(), "the table lists the settings in the order of the enum");

// Compares both ways: rows 0 to 16, Mode to MacroFiles, must be always written, and from 17,
// MousePoint, none may be. An Extra row put among the first fails, as does a plain one after them.
constexpr bool AlwaysWrittenFirst() {
    for (size_t i = 0; i < kTable.size(); ++i) {
        if (kTable[i].onlyWhenChanged != (i >= kAlwaysWrittenCount)) return false;
    }
    return true;
}
static_assert(AlwaysWrittenFirst(), "the settings every file holds come first");

}  // namespace

const std::array<SettingInfo, kSettingCount>& SettingsTable() { return kTable; }

// No range check: the argument has to be a real enumerator. The table is a compile-time constant,
// so this also works from another file's static initialisers.
const SettingInfo& InfoOf(Setting setting) { return kTable[static_cast<size_t>(setting)]; }

}  // namespace klikzo

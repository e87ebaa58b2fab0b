#pragma once

#include <array>
#include <cstddef>

namespace klikzo {

// The settings, one name each: a key that does not exist does not compile.
enum class Setting {
    Mode,
    HotkeyStart,
    HotkeyStop,
    MouseAction,
    MouseCount,
    MouseDelay,
    KeyKey,
    KeyCount,
    KeyDelay,
    RecLoop,
    RecGap,
    RecMouse,
    RecKeyboard,
    RecHide,
    RecTurbo,
    Macros,
    MacroFiles,
    // Written only when they differ from their default (see SettingInfo::onlyWhenChanged).
    MousePoint,
    MouseArea,
    MouseJitter,
    MouseHold,
    KeyJitter,
    KeyHold,
    RecSpeed,
    HoldToRun,
    SeqLoop,
    SeqGap,
    SeqJitter,
    RecJitter,
    RecGapMax,
    Profile,
    ProfileHotkey,
    ProfilePage,
    StopOnMouseMove,
    StopOnMouseMovePx,
    TimeLimit,
    StartDelay,
    ScheduleOn,
    ScheduleTime,
    ScheduleRepeat,
    ScheduleProfile,
    MinimiseToTray,
    EditorSize,
};

constexpr size_t kSettingCount = 43;
// The settings every file holds, in its order: the first ones of the table.
constexpr size_t kAlwaysWrittenCount = 17;
// Slots 0 to 2 are the left, right and middle mouse buttons, 3 to 5 the three keyboard slots.
constexpr int kMacroSlotCount = 6;
constexpr int kFirstKeySlot = 3;

// The settings' "profile" while none is chosen; no profile may have this name.
inline constexpr char kDefaultProfileName[] = "默认";

// Whose a setting is. A profile holds the page settings and its own; the program's
// settings stay what they are whichever profile is chosen.
enum class SettingScope {
    Page,     // the mode and the fields of the pages
    Program,  // the start and stop hotkeys, hold-to-run, the chosen profile
    Profile,  // a profile's own: its hotkey and its page, in profile files only
};

// How a setting is stored: decimal or key text, a JSON boolean, or a table of
// six entries (one per macro slot).
enum class SettingKind { Text, Flag, Slots };

struct SettingInfo {
    Setting setting;
    const char* key;  // in the settings file
    SettingKind kind;
    const char* text;                                // Text: the default
    bool flag;                                       // Flag: the default
    std::array<const char*, kMacroSlotCount> slots;  // Slots: the defaults; nullptr for null
    const char* filler;                              // Slots: what an entry that is not a string becomes; nullptr for null
    // In the file only while it differs from its default, after the others: a file
    // written before the setting existed, or with it at its default, stays as it was.
    bool onlyWhenChanged;
    SettingScope scope;
};

// The one description of the settings: every key with its kind and default, in
// the order of the file. Loading, saving, the defaults and the tests use it.
const std::array<SettingInfo, kSettingCount>& SettingsTable();
const SettingInfo& InfoOf(Setting setting);

}  // namespace klikzo

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/rules/hotkey_rules.h"
#include "storage/profile_library.h"

namespace klikzo {

// The verdict on a profile's hotkey field when the user saves it. Keys are compared as
// CheckHotkeys compares them: SHIFT is taken by LSHIFT as well.
struct ProfileHotkeyChoice {
    enum class Verdict { Valid, NotAKey, SameAsStartOrStop, SameAsProfile } verdict;
    std::string key;           // trimmed and in upper case when valid; empty for no hotkey
    std::uint32_t vk = 0;      // 0 for no hotkey
    std::string otherProfile;  // SameAsProfile: whose hotkey it is
};

// `typed` for `profile` (blank: no hotkey); `startStop` the hotkeys in force, `profiles`
// every profile's, the profile's own entry among them or not.
ProfileHotkeyChoice CheckProfileHotkey(const std::string& typed, const std::string& profile,
                                       const HotkeyChoice& startStop,
                                       const std::vector<ProfileHotkey>& profiles);

// For the start and stop hotkeys' save button: the first of `profiles` whose hotkey one
// of them would be; nullptr when none.
const ProfileHotkey* ProfileHotkeyTaken(const HotkeyChoice& startStop,
                                        const std::vector<ProfileHotkey>& profiles);

struct ArmedProfileHotkey {
    std::string profile;
    std::uint32_t vk;
};

// The stored hotkeys at the start, in `profiles`' order: one that is no key, or that the
// start or stop hotkey or an earlier profile has, is not put in force and goes to `dropped`.
std::vector<ArmedProfileHotkey> ProfileHotkeysInForce(const HotkeyChoice& startStop,
                                                      const std::vector<ProfileHotkey>& profiles,
                                                      std::vector<ProfileHotkey>& dropped);

inline constexpr char kProfileHotkeySameAsStartOrStop[] = "方案热键不能与启动热键或停止热键相同。";

// "F6 已是方案「挖矿」的热键，请换一个按键。"
std::string ProfileHotkeyTakenText(const std::string& key, const std::string& profile);
// "方案「挖矿」的热键 F8 无效或与其他热键相同，未生效"
std::string ProfileHotkeyDroppedText(const ProfileHotkey& dropped);

}  // namespace klikzo

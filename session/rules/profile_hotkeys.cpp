/*
 * Decides which profile hotkeys may be used beside the start and stop hotkeys and beside each
 * other. CheckProfileHotkey judges one field on saving, ProfileHotkeyTaken looks from the side of
 * new start and stop keys, and ProfileHotkeysInForce sorts the stored ones into armed and dropped.
 * They all turn names into codes with CodeOf and compare by KeysOverlap.
 */
#include "session/rules/profile_hotkeys.h"

#include "model/key_match.h"
#include "model/key_names.h"
#include "platform/ascii.h"

namespace klikzo {

namespace {

std::uint32_t CodeOf(const std::string& name) { return static_cast<std::uint32_t>(KeyCodeOfName(name)); }

bool TakenByStartOrStop(std::uint32_t vk, const HotkeyChoice& startStop) {
    return KeysOverlap(vk, startStop.startVk) || KeysOverlap(vk, startStop.stopVk);
}

}  // namespace

ProfileHotkeyChoice CheckProfileHotkey(const std::string& typed, const std::string& profile,
                                       const HotkeyChoice& startStop,
                                       const std::vector<ProfileHotkey>& profiles) {
    ProfileHotkeyChoice choice{ProfileHotkeyChoice::Verdict::Valid, {}, 0, {}};
    const std::string trimmed = platform::TrimAsciiBlanks(typed);
    // Blank text leaves here as Valid with code 0, before a code of 0 is taken for a wrong name.
    if (trimmed.empty()) return choice;
    choice.vk = CodeOf(trimmed);
    if (choice.vk == 0) {
        choice.verdict = ProfileHotkeyChoice::Verdict::NotAKey;
        return choice;
    }
    if (TakenByStartOrStop(choice.vk, startStop)) {
        choice.verdict = ProfileHotkeyChoice::Verdict::SameAsStartOrStop;
        return choice;
    }
    for (const ProfileHotkey& other : profiles) {
        // The profile's own entry is skipped, so saving its present key again is no conflict.
        if (!platform::EqualsIgnoringAsciiCase(other.profile, profile) &&
            KeysOverlap(choice.vk, CodeOf(other.key))) {
            choice.verdict = ProfileHotkeyChoice::Verdict::SameAsProfile;
            choice.otherProfile = other.profile;
            return choice;
        }
    }
    // Set only on success: a refused choice may carry a code in vk, but its key stays empty.
    choice.key = platform::UpperAsciiCopy(trimmed);
    return choice;
}

const ProfileHotkey* ProfileHotkeyTaken(const HotkeyChoice& startStop,
                                        const std::vector<ProfileHotkey>& profiles) {
    for (const ProfileHotkey& profile : profiles) {
        // The result points into `profiles` and holds only while that vector lives unchanged.
        if (TakenByStartOrStop(CodeOf(profile.key), startStop)) return &profile;
    }
    return nullptr;
}

std::vector<ArmedProfileHotkey> ProfileHotkeysInForce(const HotkeyChoice& startStop,
                                                      const std::vector<ProfileHotkey>& profiles,
                                                      std::vector<ProfileHotkey>& dropped) {
    std::vector<ArmedProfileHotkey> armed;
    for (const ProfileHotkey& profile : profiles) {
        const std::uint32_t vk = CodeOf(profile.key);
        bool taken = vk == 0 || TakenByStartOrStop(vk, startStop);
        // Only armed keys block later ones. With F8 as the start key and profiles on F8, F6 and
        // F6, the first is dropped, the second armed and the third dropped for the second's sake.
        for (const ArmedProfileHotkey& earlier : armed) taken = taken || KeysOverlap(vk, earlier.vk);
        if (taken) {
            dropped.push_back(profile);
        } else {
            armed.push_back({profile.profile, vk});
        }
    }
    return armed;
}

std::string ProfileHotkeyTakenText(const std::string& key, const std::string& profile) {
    return key + " 已是方案「" + profile + "」的热键，请换一个按键。";
}

std::string ProfileHotkeyDroppedText(const ProfileHotkey& dropped) {
    return "方案「" + dropped.profile + "」的热键 " + dropped.key + " 无效或与其他热键相同，未生效";
}

}  // namespace klikzo

#include "session/rules/hotkey_rules.h"

#include "platform/ascii.h"
#include "model/key_match.h"
#include "model/key_names.h"

namespace klikzo {

namespace {

std::string TrimmedUpper(const std::string& text) { return platform::UpperAsciiCopy(platform::TrimAsciiBlanks(text)); }

}  // namespace

HotkeyChoice CheckHotkeys(const std::string& startText, const std::string& stopText) {
    HotkeyChoice choice{HotkeyChoice::Verdict::Valid, {}, {}, 0, 0};
    choice.startVk = static_cast<std::uint32_t>(KeyCodeOfName(startText));
    choice.stopVk = static_cast<std::uint32_t>(KeyCodeOfName(stopText));
    if (choice.startVk == 0 || choice.stopVk == 0) {
        choice.verdict = HotkeyChoice::Verdict::NotAKey;
    } else if (KeysOverlap(choice.startVk, choice.stopVk)) {
        choice.verdict = HotkeyChoice::Verdict::Same;
    } else {
        choice.start = TrimmedUpper(startText);
        choice.stop = TrimmedUpper(stopText);
    }
    return choice;
}

std::string HotkeysSavedText(const std::string& start, const std::string& stop) {
    return "热键已生效：" + start + " 启动 / " + stop + " 停止";
}

}  // namespace klikzo

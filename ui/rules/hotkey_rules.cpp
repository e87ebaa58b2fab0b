/*
 * Judges a typed pair of start and stop keys and words the confirmation. The keys are compared by
 * code and not by text, so two spellings of one key count as the same.
 */
#include "ui/rules/hotkey_rules.h"

#include "storage/key_names.h"

namespace klikzo::ui {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string TrimmedUpper(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::string out = text.substr(begin, end - begin);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
}

}  // namespace

HotkeyChoice CheckHotkeys(const std::string& startText, const std::string& stopText) {
    // The two texts stay empty unless the verdict is Valid; the codes are filled in for every
    // verdict.
    HotkeyChoice choice{HotkeyChoice::Verdict::Valid, {}, {}, 0, 0};
    choice.startVk = static_cast<std::uint32_t>(name_to_vk(startText));
    choice.stopVk = static_cast<std::uint32_t>(name_to_vk(stopText));
    // Code 0 means that the text names no key. This is tested before equality, or two unknown
    // names would be reported as the same key.
    if (choice.startVk == 0 || choice.stopVk == 0) {
        choice.verdict = HotkeyChoice::Verdict::NotAKey;
    } else if (choice.startVk == choice.stopVk) {
        choice.verdict = HotkeyChoice::Verdict::Same;
    } else {
        // The text is tidied for display and storage: " f9 " becomes "F9".
        choice.start = TrimmedUpper(startText);
        choice.stop = TrimmedUpper(stopText);
    }
    return choice;
}

std::string HotkeysSavedText(const std::string& start, const std::string& stop) {
    return "热键已生效：" + start + " 启动 / " + stop + " 停止";
}

}  // namespace klikzo::ui

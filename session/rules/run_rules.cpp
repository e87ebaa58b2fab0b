/*
 * Reads count and delay fields and words the messages for a number or key that cannot be used.
 */
#include "session/rules/run_rules.h"

#include <cstdio>

#include "platform/ascii.h"

namespace klikzo {

std::optional<std::uint32_t> ParseWholeNumber(const std::string& text) {
    const std::string digits = platform::TrimAsciiBlanks(text);
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping after each digit keeps this from overflowing 64 bits, however long the text.
        // Later characters are still checked, so a huge number ending in a letter is refused.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > kMaxWholeNumber) value = kMaxWholeNumber;  // and stays there
    }
    return static_cast<std::uint32_t>(value);
}

std::string NotAWholeNumberText(const std::string& label) { return label + " 必须是整数"; }

std::string InvalidKeyText(const std::string& key) {
    return "按键无效：" + key + "\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。";
}

}  // namespace klikzo

/*
 * Checks and converts whole numbers typed into the editor's dialogs, and words the warning that
 * names their range.
 */
#include "session/rules/edit_parameters.h"

#include <cctype>

namespace klikzo {

std::optional<std::int32_t> ParseEditNumber(const std::string& text, bool negative) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool minus = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        minus = text[begin] == '-';
        ++begin;
    }
    // Blanks alone or a lone sign leave no digits. Where negatives are barred, "-0" is refused as
    // well.
    if (begin == end || (minus && !negative)) return std::nullopt;
    std::int64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the next step starts from at most 100000000 and reaches at
        // most 1000000009: no length of text overflows.
        if (value > kMaxEditNumber) return std::nullopt;
    }
    return static_cast<std::int32_t>(minus ? -value : value);
}

std::string EditNumberText(const std::string& label, bool negative) {
    const std::string max = std::to_string(kMaxEditNumber);
    return label + " 必须是 " + (negative ? "-" + max : std::string("0")) + " 到 " + max + " 之间的整数";
}

}  // namespace klikzo

/*
 * Reads whole numbers from typed text, with blanks around them allowed, and words the warning for
 * the rest.
 */
#include "ui/rules/run_rules.h"

#include <cstdio>

namespace klikzo::ui {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

std::optional<std::uint32_t> ParseWholeNumber(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    std::uint64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        // Signs, decimal points and inner blanks are refused: "-5", "1.5" and "1 2" give no value.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Capping at each digit keeps the 64-bit value from overflowing however long the text is.
        // The loop goes on, so a letter after many digits is still refused.
        if (value > 2147483647u) value = 2147483647u;  // and stays there
    }
    return static_cast<std::uint32_t>(value);
}

std::string NotAWholeNumberText(const std::string& label) { return label + " 必须是整数"; }

}  // namespace klikzo::ui

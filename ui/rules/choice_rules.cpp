/*
 * Compares and finds list texts with A-Z equal to a-z. Other bytes, such as those of Chinese
 * characters in UTF-8, must match exactly.
 */
#include "ui/rules/choice_rules.h"

namespace klikzo::ui {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

// The first match wins: "f5" in {"F4", "F5", "f5"} gives 1.
int FindIgnoringAsciiCase(const std::vector<std::string>& entries, const std::string& text) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (EqualIgnoringAsciiCase(entries[i], text)) return static_cast<int>(i);
    }
    return -1;
}

int ChoiceIndexOrFirst(const std::vector<std::string>& entries, const std::string& text) {
    const int index = FindIgnoringAsciiCase(entries, text);
    // An empty list also gives 0, so 0 does not prove that an entry exists.
    return index >= 0 ? index : 0;
}

}  // namespace klikzo::ui

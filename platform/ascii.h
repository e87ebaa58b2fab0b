#pragma once

#include <string>
#include <string_view>

namespace klikzo::platform {

// ASCII only, whatever the locale: text is UTF-8, and no byte of a multi-byte
// character is ever a letter or white space here.

inline bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// Windows finds "A.TXT" with "*.txt".
inline bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

inline std::string TrimAsciiBlanks(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsAsciiBlank(text[begin])) ++begin;
    while (end > begin && IsAsciiBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

inline std::string UpperAsciiCopy(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

}  // namespace klikzo::platform

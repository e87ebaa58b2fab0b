#pragma once

#include <string>

namespace klikzo::platform {

// UTF-8 and UTF-16 (one code unit per wchar_t, also where wchar_t is wider).
// Invalid input never fails: each invalid sequence or lone surrogate becomes
// U+FFFD, as the Windows converter does with flags 0.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
// Valid UTF-8 unchanged; invalid sequences replaced by U+FFFD.
std::string SanitizeUtf8(const std::string& text);
// One code point as UTF-8 (up to U+10FFFF; the caller passes no surrogate).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace klikzo::platform

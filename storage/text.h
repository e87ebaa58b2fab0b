#pragma once

#include <string>

namespace klikzo {

// Program text is UTF-8. Wide text is UTF-16 code units (one per wchar_t, also
// where wchar_t is wider), which is what the W functions of Windows take.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

// The one place where text enters or leaves a JSON value or a file: valid UTF-8
// passes through, each invalid sequence becomes U+FFFD.
std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& utf8);

}  // namespace klikzo

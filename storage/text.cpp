/*
 * Forwards to platform/utf.h; the two Ansi functions do the same clean-up, and their names only
 * tell the direction.
 */
#include "storage/text.h"

#include "platform/utf.h"

namespace klikzo {

std::wstring Utf8ToWide(const std::string& utf8) { return platform::Utf8ToUtf16(utf8); }
std::string WideToUtf8(const std::wstring& wide) { return platform::Utf16ToUtf8(wide); }
std::string AnsiToUtf8(const std::string& text) { return platform::SanitizeUtf8(text); }
std::string Utf8ToAnsi(const std::string& utf8) { return platform::SanitizeUtf8(utf8); }

}  // namespace klikzo

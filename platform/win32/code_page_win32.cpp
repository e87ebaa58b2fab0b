/*
 * Converts UTF-8 to code page 936 through UTF-16, with an empty result for empty input or a failed
 * conversion.
 */
#include <windows.h>

#include "platform/code_page.h"
#include "platform/utf.h"

namespace klikzo::platform {

std::string ToCodePage936(const std::string& utf8) {
    const std::wstring wide = Utf8ToWide(utf8);
    if (wide.empty()) return {};
    // The first call only measures. The length is given explicitly, so no terminator is counted or
    // written.
    const int length = WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (length <= 0) return {};
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length, nullptr,
                        nullptr);
    return out;
}

}  // namespace klikzo::platform

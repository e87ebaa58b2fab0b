/*
 * Shortens text to a limit counted in UTF-16 units by way of a wide string, so invalid UTF-8 comes
 * back as U+FFFD even when nothing is cut.
 */
#include "platform/tray_icon.h"

#include "platform/utf.h"

namespace klikzo::platform {

std::string TrayTipText(const std::string& utf8, std::size_t maxUnits) {
    const std::wstring wide = Utf8ToWide(utf8);
    if (wide.size() <= maxUnits) return WideToUtf8(wide);
    std::size_t cut = maxUnits;
    const auto highSurrogate = [](wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    // A character above U+FFFF takes two units: with a limit of 127 and its first half at index
    // 126, the cut moves back to 126.
    if (cut > 0 && highSurrogate(wide[cut - 1])) --cut;
    return WideToUtf8(wide.substr(0, cut));
}

}  // namespace klikzo::platform

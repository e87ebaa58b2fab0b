#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace klikzo {

// The largest number the editor's parameter dialogs take: milliseconds, pixels or a point.
inline constexpr std::int32_t kMaxEditNumber = 100000000;

// A number typed into one of the editor's parameter dialogs: a whole number (blanks
// around allowed), negative only where `negative` allows, within ±kMaxEditNumber.
// None for anything else.
std::optional<std::int32_t> ParseEditNumber(const std::string& text, bool negative);

// "间隔 必须是 0 到 100000000 之间的整数", or "... -100000000 到 ..." where negative numbers are taken.
std::string EditNumberText(const std::string& label, bool negative);

}  // namespace klikzo

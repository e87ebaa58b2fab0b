#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace klikzo {

// The most a count or delay field holds.
inline constexpr std::uint32_t kMaxWholeNumber = 2147483647;

// A count or delay field: digits only, blanks around allowed, values beyond
// kMaxWholeNumber taken as kMaxWholeNumber. None for anything else.
std::optional<std::uint32_t> ParseWholeNumber(const std::string& text);
// "点击次数 必须是整数"
std::string NotAWholeNumberText(const std::string& label);
// "按键无效：X" and what may be typed instead.
std::string InvalidKeyText(const std::string& key);

}  // namespace klikzo

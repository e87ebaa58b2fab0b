#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "session/app_view.h"

namespace klikzo {

// What the extras of the mouse, key and recording pages may hold.
inline constexpr std::uint32_t kMaxHoldMs = 10000;
inline constexpr std::uint32_t kMaxJitterMs = 3600000;
inline constexpr std::uint32_t kMaxAreaRadius = 1000;
inline constexpr double kMinSpeed = 0.1;
inline constexpr double kMaxSpeed = 100;

// A whole number from `min` to `max` (digits only, blanks around allowed); none for anything else.
std::optional<std::uint32_t> ParseNumberIn(const std::string& text, std::uint32_t min, std::uint32_t max);
// "按住时长 必须是 0 到 10000 之间的整数"
std::string OutOfRangeText(const std::string& label, std::uint32_t min, std::uint32_t max);

// The replay speed: a decimal number from 0.1 to 100 (digits with at most one
// point, blanks around allowed); none for anything else.
std::optional<double> ParseSpeed(const std::string& text);
inline constexpr char kSpeedWarning[] = "回放速度 必须是 0.1 到 100 之间的数";

// A screen coordinate as typed: a whole number, perhaps negative (a monitor left of
// or above the main one), within ±100000; none for anything else.
std::optional<int> ParseCoordinate(const std::string& text);
// "X,Y", as the settings keep a fixed point, and back; none for anything else.
std::optional<platform::Point> ParsePointSetting(const std::string& text);
std::string PointSetting(platform::Point point);
inline constexpr char kPointNotNumbers[] = "固定位置 的 X 和 Y 必须是整数";
// Whether a typed coordinate is a whole number, of any size: one too large to parse is off
// every screen, not "no number".
bool IsWholeNumber(const std::string& text);
// "固定位置 (5000, 10) 不在任何屏幕上（屏幕：(0, 0) 到 (1919, 1079)）"; several screens are named
// one after another, split by "；".
std::string PointOffScreensText(const std::string& x, const std::string& y, const std::vector<platform::Rect>& screens);

// What a page says of the extras that are on, so that a user sees them at a glance;
// empty when none is. The texts are taken as typed: a wrong one is named at the start.
std::string MouseExtrasSummary(const MouseFields& fields);
std::string KeyExtrasSummary(const KeyFields& fields);

}  // namespace klikzo

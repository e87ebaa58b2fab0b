/*
 * Turns typed numbers, speeds and coordinates into values, and words the warnings and summaries
 * about them. The parsers trim blanks, limit the length, then convert digit by digit, and a bad
 * text gives none rather than a clamped value. ParsePointSetting rests on ParseCoordinate for both
 * halves. The two summaries collect their parts in page order, share AddPressExtras for rhythm and
 * hold, and let Joined form the sentence.
 */
#include "session/rules/extras_rules.h"

#include <vector>

#include "platform/ascii.h"

namespace klikzo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The heading is added only when there is a part, so a page with no extras on gets empty text
// instead of a bare heading.
std::string Joined(const std::vector<std::string>& parts) {
    if (parts.empty()) return {};
    std::string text = "已开启：" + parts.front();
    for (size_t i = 1; i < parts.size(); ++i) text += "，" + parts[i];
    return text;
}

// The rhythm and hold parts both pages share.
void AddPressExtras(std::vector<std::string>& parts, const std::string& jitter, const std::string& hold) {
    const std::string j = platform::TrimAsciiBlanks(jitter), h = platform::TrimAsciiBlanks(hold);
    // Compared as text, not parsed: blank and "0" count as off, and a wrong entry such as "abc" is
    // shown as it was typed.
    if (!j.empty() && j != "0") parts.push_back("随机浮动 ±" + j + " 毫秒");
    // A hold of "30" is the one value that goes unmentioned.
    if (h != "30") parts.push_back("按住 " + h + " 毫秒");
}

}  // namespace

std::optional<std::uint32_t> ParseNumberIn(const std::string& text, std::uint32_t min, std::uint32_t max) {
    const std::string digits = platform::TrimAsciiBlanks(text);
    // Ten digits suffice for 4294967295, the largest 32-bit value, and 9999999999 still fits the
    // 64-bit sum, so the loop cannot overflow. Leading zeros count towards the length.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The range is checked on the 64-bit value; narrowing first would turn 4294967297 into 1 and
    // let it pass.
    if (value < min || value > max) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string OutOfRangeText(const std::string& label, std::uint32_t min, std::uint32_t max) {
    return label + " 必须是 " + std::to_string(min) + " 到 " + std::to_string(max) + " 之间的整数";
}

std::optional<double> ParseSpeed(const std::string& text) {
    const std::string number = platform::TrimAsciiBlanks(text);
    if (number.empty() || number.size() > 16) return std::nullopt;
    double whole = 0, fraction = 0, scale = 1;
    // `digits` refuses a lone "." while ".5" and "5." both pass.
    bool point = false, digits = false;
    for (const char c : number) {
        // A second point fails this test and, being no digit, ends in the refusal below.
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c)) {
            digits = true;
            if (point) {
                // For "2.35" scale becomes 0.1 and then 0.01, so fraction grows from 0.3 to 0.35
                // and joins a whole of 2.
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    const double value = whole + fraction;
    // The bounds are meant as typed: 0.1 itself is in, whatever its binary value.
    if (!digits || value < kMinSpeed - 1e-9 || value > kMaxSpeed + 1e-9) return std::nullopt;
    return value;
}

std::optional<int> ParseCoordinate(const std::string& text) {
    std::string number = platform::TrimAsciiBlanks(text);
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) number.erase(0, 1);
    // The sign is already removed and does not count. Six digits give at most 999999, which an int
    // holds, so the limit of 100000 can wait until after the loop.
    if (number.empty() || number.size() > 6) return std::nullopt;
    int value = 0;
    for (const char c : number) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 100000) return std::nullopt;
    return negative ? -value : value;
}

std::optional<platform::Point> ParsePointSetting(const std::string& text) {
    // Splits at the first comma. In "1,2,3" the second half is "2,3", which ParseCoordinate
    // refuses; "1, 2" passes because each half is trimmed.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto x = ParseCoordinate(text.substr(0, comma));
    const auto y = ParseCoordinate(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return platform::Point{*x, *y};
}

std::string PointSetting(platform::Point point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

bool IsWholeNumber(const std::string& text) {
    const std::string number = platform::TrimAsciiBlanks(text);
    // A lone "-" makes first equal to the size, just as empty text does, and neither is a number.
    const size_t first = !number.empty() && number[0] == '-' ? 1 : 0;
    if (first == number.size()) return false;
    for (size_t i = first; i < number.size(); ++i) {
        if (!IsDigit(number[i])) return false;
    }
    return true;
}

std::string PointOffScreensText(const std::string& x, const std::string& y, const std::vector<platform::Rect>& screens) {
    const auto pair = [](const std::string& a, const std::string& b) { return "(" + a + ", " + b + ")"; };
    const auto corner = [&pair](int a, int b) { return pair(std::to_string(a), std::to_string(b)); };
    std::string text = "固定位置 " + pair(platform::TrimAsciiBlanks(x), platform::TrimAsciiBlanks(y)) +
                       " 不在任何屏幕上（屏幕：";
    for (size_t i = 0; i < screens.size(); ++i) {
        const platform::Rect& s = screens[i];
        // right and bottom lie one past the last pixel, so a screen with right 1920 and bottom
        // 1080 is named up to (1919, 1079), the last point that is on it.
        text += (i == 0 ? "" : "；") + corner(s.left, s.top) + " 到 " + corner(s.right - 1, s.bottom - 1);
    }
    return text + "）";
}

std::string MouseExtrasSummary(const MouseFields& fields) {
    std::vector<std::string> parts;
    if (fields.fixedPoint) {
        parts.push_back("固定位置 (" + platform::TrimAsciiBlanks(fields.x) + ", " + platform::TrimAsciiBlanks(fields.y) +
                        ")");
    }
    const std::string area = platform::TrimAsciiBlanks(fields.area);
    if (!area.empty() && area != "0") parts.push_back("随机范围 " + area + " 像素");
    AddPressExtras(parts, fields.jitter, fields.hold);
    return Joined(parts);
}

std::string KeyExtrasSummary(const KeyFields& fields) {
    std::vector<std::string> parts;
    AddPressExtras(parts, fields.jitter, fields.hold);
    return Joined(parts);
}

}  // namespace klikzo

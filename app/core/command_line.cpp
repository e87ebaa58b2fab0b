#include "app/core/command_line.h"

#include <climits>

namespace klikzo {

namespace {

constexpr char kSelfTestSwitch[] = "--selftest";
constexpr char kTabSwitch[] = "--tab=";
constexpr char kBlockWindowSwitch[] = "--test-block-window=";
constexpr char kDropHooksSwitch[] = "--test-drop-hooks=";
constexpr int kDefaultTab = 1;

// The C library's white space in the "C" locale. Bytes of 0x80 and above belong
// to multi-byte characters and are never white space.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// atoi: leading white space, one sign, decimal digits up to the first other
// character; 0 without digits. Where atoi's result is undefined (out of range)
// this one saturates at the ends of int, as strtol does for long.
int ToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the sign's end so that INT_MIN is reachable.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            value = limit;  // keep reading nothing more: the result is fixed
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

CommandLine ParseCommandLine(const std::string& text) {
    CommandLine result;
    const std::string line = Trim(text);

    // The self-test switch counts only at the very start of the line.
    if (line.compare(0, sizeof kSelfTestSwitch - 1, kSelfTestSwitch) == 0) {
        result.selfTest = true;
        std::string path = Trim(line.substr(sizeof kSelfTestSwitch - 1));
        if (!path.empty()) result.reportPath = std::move(path);
        return result;  // the window is never made, so its tab is not read
    }

    const size_t at = line.find(kTabSwitch);
    if (at != std::string::npos) {
        const int tab = ToInt(Trim(line.substr(at + sizeof kTabSwitch - 1)));
        if (tab >= 0 && tab <= 3) result.initialTab = tab;
    }
    const auto milliseconds = [&line](const char* name, size_t length) -> unsigned {
        const size_t found = line.find(name);
        if (found == std::string::npos) return 0;
        const int ms = ToInt(line.substr(found + length));
        return ms > 0 ? static_cast<unsigned>(ms) : 0;
    };
    result.testBlockWindowMs = milliseconds(kBlockWindowSwitch, sizeof kBlockWindowSwitch - 1);
    result.testDropHooksMs = milliseconds(kDropHooksSwitch, sizeof kDropHooksSwitch - 1);
    return result;
}

}  // namespace klikzo

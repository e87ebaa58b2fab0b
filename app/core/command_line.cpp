#include "app/core/command_line.h"

#include <climits>

#include "platform/ascii.h"

namespace klikzo {

namespace {

constexpr char kSelfTestSwitch[] = "--selftest";
constexpr char kTabSwitch[] = "--tab=";
constexpr char kBlockWindowSwitch[] = "--test-block-window=";
constexpr char kDropHooksSwitch[] = "--test-drop-hooks=";
constexpr int kDefaultTab = 1;

using platform::IsAsciiBlank;
using platform::TrimAsciiBlanks;

// atoi: leading white space, one sign, decimal digits up to the first other
// character; 0 without digits. Where atoi's result is undefined (out of range)
// this one saturates at the ends of int, as strtol does for long.
int ToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsAsciiBlank(text[i])) ++i;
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
    const std::string line = TrimAsciiBlanks(text);

    // The self-test switch counts only at the very start of the line.
    if (line.compare(0, sizeof kSelfTestSwitch - 1, kSelfTestSwitch) == 0) {
        result.selfTest = true;
        std::string path = TrimAsciiBlanks(line.substr(sizeof kSelfTestSwitch - 1));
        if (!path.empty()) result.reportPath = std::move(path);
        return result;  // the window is never made, so its tab is not read
    }

    const size_t at = line.find(kTabSwitch);
    if (at != std::string::npos) {
        const int tab = ToInt(TrimAsciiBlanks(line.substr(at + sizeof kTabSwitch - 1)));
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

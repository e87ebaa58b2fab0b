#include "app/core/command_line.h"

#include <climits>
#include <string>

#include "platform/ascii.h"

namespace klikzo {

namespace {

constexpr char kSelfTestSwitch[] = "--selftest";
constexpr char kTabSwitch[] = "--tab=";
constexpr int kDefaultTab = 1;

using platform::IsAsciiBlank;
using platform::TrimAsciiBlanks;

}  // namespace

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

CommandLine ParseCommandLine(const std::string& text, TestSwitchReader testSwitches) {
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
        if (tab >= 0 && tab <= 4) result.initialTab = tab;
    }
    PlayRequest play;
    bool playing = false;
    ProfileRequest profile;
    bool profiled = false;
    for (const std::string& argument : SplitArguments(line)) {
        const auto value = [&argument](const char* name) -> std::optional<std::string> {
            const size_t length = std::char_traits<char>::length(name);
            if (argument.compare(0, length, name) != 0) return std::nullopt;
            return argument.substr(length);
        };
        if (auto name = value("--play=")) {
            play.name = *name;
            playing = true;
        } else if (auto name = value("--profile=")) {
            profile.name = *name;
            profiled = true;
        } else if (argument == "--run") {
            profile.run = true;
        } else if (auto count = value("--count=")) {
            play.count = count;
            profile.count = count;
        } else if (auto gap = value("--gap=")) {
            play.gap = gap;
        } else if (auto speed = value("--speed=")) {
            play.speed = speed;
        } else if (auto mode = value("--mode=")) {
            play.mode = mode;
        } else if (testSwitches) {
            testSwitches(argument, result);
        }
    }
    if (playing) {
        result.play = std::move(play);
        result.initialTab = 2;  // the page that plays it: the window shows what it plays
    }
    if (playing && profiled) {
        result.refusal = kPlayWithProfile;
    } else if (profiled && profile.name.empty()) {
        result.refusal = kProfileWithoutName;
    } else if (profile.run && !profiled) {
        result.refusal = kRunWithoutProfile;
    }
    if (profiled) {
        if (!profile.run) profile.count.reset();  // a count without a run would count nothing
        result.profile = std::move(profile);
    }
    return result;
}

std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            size_t slashes = 0;
            while (i < text.size() && text[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < text.size() && text[i] == '"') {
                // 2n backslashes and a quote: n of them, and the quote groups; 2n + 1: n and a quote.
                current.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current += '"';
                } else {
                    quoted = !quoted;
                }
            } else {
                current.append(slashes, '\\');
                --i;
            }
            inArgument = true;
        } else if (c == '"') {
            // Inside quotes, "" is one quote and the quotes go on.
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace klikzo

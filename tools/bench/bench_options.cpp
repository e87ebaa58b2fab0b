/*
 * Turns the command line into one BenchOptions, or refuses it with a message in `error`.
 * ParseBenchOptions picks the command by the first word: those with a fixed number of words are
 * read in place, while `send` and `clicks` go to parsers that walk the remaining words. Numbers
 * all pass through ParseNumber, which sets no message, so its callers word the error. Keys and
 * steps are appended and fields that aren't named keep their values, so `options` should arrive
 * freshly constructed.
 */
#include "tools/bench/bench_options.h"

#include <cctype>
#include <cstdlib>

namespace bench {

namespace {

constexpr char kUsage[] = "usage: klikzo-bench sleep MS COUNT | wait MS COUNT | send VK [VK...] [--gap MS] [--hold MS] [--count N] [--sleep-only] [--own-hook] | clicks X,Y,HOLD,WAIT [...] [--count N] [--gap MS] | handover COUNT GAP_MS | now";

// Decimal or 0x hexadecimal, nothing else: a typo must not become a different key.
bool ParseNumber(const std::string& text, unsigned long low, unsigned long high, unsigned& value) {
    // A bare "0x" is too short to count as hexadecimal, so it is read as decimal and fails on the
    // x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t first = hex ? 2 : 0;
    // One to ten digits after the prefix. Empty text stops here too, such as the middle piece of
    // "5,,7".
    if (text.size() <= first || text.size() > first + 10) return false;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
    }
    // The base is explicit, so "010" is ten and not octal eight. A number too big for unsigned
    // long comes back as ULONG_MAX, which the range check refuses under the limits used here.
    const unsigned long parsed = std::strtoul(text.c_str() + first, nullptr, hex ? 16 : 10);
    if (parsed < low || parsed > high) return false;
    value = static_cast<unsigned>(parsed);
    return true;
}

bool ParseSend(const std::vector<std::string>& args, BenchOptions& options, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--gap" || arg == "--hold" || arg == "--count") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const bool count = arg == "--count";
            unsigned& value = count ? options.repeat : arg == "--gap" ? options.gapMs : options.holdMs;
            // Steps onto the value, so that the loop doesn't take it for a key next; the message
            // below quotes that same word.
            if (!ParseNumber(args[++i], count ? 1 : 0, count ? 1000000 : 3600000, value)) {
                error = "not a valid " + arg.substr(2) + ": " + args[i];
                return false;
            }
        } else if (arg == "--sleep-only") {
            options.sleepOnly = true;
        } else if (arg == "--own-hook") {
            options.ownHook = true;
        } else if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        } else {
            unsigned vk = 0;
            if (!ParseNumber(arg, 1, 254, vk)) {
                error = "not a virtual-key code (1-254): " + arg;
                return false;
            }
            options.keys.push_back(vk);
        }
    }
    if (options.keys.empty()) {
        error = "send needs at least one virtual-key code";
        return false;
    }
    // Checked after the loop, so the order of the options doesn't matter. The default gap counts
    // too: `--hold 150` alone fails against 100, while `--hold 150 --gap 200` passes.
    if (options.holdMs > options.gapMs) {
        error = "--hold must not be longer than --gap";
        return false;
    }
    return true;
}

// X,Y,HOLD,WAIT: a point of the screen (no sign: the tests' screens start at 0,0) and two times in ms.
bool ParseClickStep(const std::string& text, ClickStep& step) {
    std::vector<unsigned> parts;
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        unsigned value = 0;
        // After the last comma `comma - begin` is a huge count, which substr cuts to the end of
        // the text. "10,20,5," fails here because its last piece is empty.
        if (!ParseNumber(text.substr(begin, comma - begin), 0, 3600000, value)) return false;
        parts.push_back(value);
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    // The limit above suits the two times; coordinates get their tighter one here, which also
    // keeps the casts to int in range.
    if (parts.size() != 4 || parts[0] > 100000 || parts[1] > 100000) return false;
    step = ClickStep{static_cast<int>(parts[0]), static_cast<int>(parts[1]), parts[2], parts[3]};
    return true;
}

bool ParseClicks(const std::vector<std::string>& args, BenchOptions& options, std::string& error) {
    // Replaces the 100 ms default that `send` uses: without --gap, passes of clicks follow each
    // other with no added time.
    options.gapMs = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--gap" || arg == "--count") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const bool count = arg == "--count";
            if (!ParseNumber(args[++i], count ? 1 : 0, count ? 1000000 : 3600000, count ? options.repeat : options.gapMs)) {
                error = "not a valid " + arg.substr(2) + ": " + args[i];
                return false;
            }
        } else {
            // Whatever isn't one of the two options must be a step, so a stray `--hold` is
            // reported as a malformed step.
            ClickStep step;
            if (!ParseClickStep(arg, step)) {
                error = "not a step X,Y,HOLD,WAIT: " + arg;
                return false;
            }
            options.clickSteps.push_back(step);
        }
    }
    if (options.clickSteps.empty()) {
        error = "clicks needs at least one step";
        return false;
    }
    return true;
}

}  // namespace

// After a false return `options` may already hold the command and some of the values.
bool ParseBenchOptions(const std::vector<std::string>& args, BenchOptions& options, std::string& error) {
    if (args.empty()) {
        error = kUsage;
        return false;
    }
    // For `now`, `sleep`, `wait` and `handover`, a wrong number of words matches no branch and
    // ends at the usage text.
    if (args[0] == "now" && args.size() == 1) {
        options.command = Command::Now;
        return true;
    }
    if ((args[0] == "sleep" || args[0] == "wait") && args.size() == 3) {
        options.command = args[0] == "sleep" ? Command::Sleep : Command::EngineWait;
        if (!ParseNumber(args[1], 0, 3600000, options.sleepMs) ||
            !ParseNumber(args[2], 1, 1000000, options.sleepCount)) {
            error = args[0] + " takes a duration in ms and a count of at least 1";
            return false;
        }
        return true;
    }
    if (args[0] == "handover" && args.size() == 3) {
        options.command = Command::Handover;
        if (!ParseNumber(args[1], 1, 1000000, options.handoverCount) ||
            !ParseNumber(args[2], 1, 60000, options.handoverGapMs)) {
            error = "handover takes a count of at least 1 and a gap of 1 ms or more";
            return false;
        }
        return true;
    }
    if (args[0] == "clicks") {
        options.command = Command::Clicks;
        return ParseClicks(args, options, error);
    }
    if (args[0] == "send") {
        options.command = Command::Send;
        return ParseSend(args, options, error);
    }
    error = kUsage;
    return false;
}

}  // namespace bench

/*
 * Judges the texts of the run options in two layers. JudgeRunGuards turns the guard fields into
 * numbers or a message; JudgeRunOptions calls it for the dialog and works out which field the
 * message belongs to. It finds that field by repeating the tests in the same order, so the two
 * must change together.
 */
#include "session/rules/run_option_rules.h"

#include <cctype>
#include <vector>

#include "platform/ascii.h"
#include "session/rules/extras_rules.h"
#include "session/rules/schedule_rules.h"

namespace klikzo {

namespace {

// "H:MM:SS" split at its colons: the digits of each part, none for anything else.
std::optional<std::vector<std::string>> ClockParts(const std::string& text) {
    // One empty part to start with, so the digits before the first colon have somewhere to go.
    // "1::30" leaves an empty middle part, which is refused below.
    std::vector<std::string> parts(1);
    for (const char c : platform::TrimAsciiBlanks(text)) {
        if (c == ':') {
            parts.emplace_back();
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            parts.back() += c;
        } else {
            return std::nullopt;
        }
    }
    if (parts.size() != 3) return std::nullopt;
    // One or two digits per part also keeps std::stoul in SecondsOf from throwing on empty or
    // overflowing text.
    for (const std::string& part : parts) {
        if (part.empty() || part.size() > 2) return std::nullopt;
    }
    if (parts[1].size() != 2 || parts[2].size() != 2) return std::nullopt;
    return parts;
}

std::optional<std::uint32_t> SecondsOf(const std::vector<std::string>& parts, std::uint32_t maxHours) {
    const std::uint32_t h = static_cast<std::uint32_t>(std::stoul(parts[0]));
    const std::uint32_t m = static_cast<std::uint32_t>(std::stoul(parts[1]));
    const std::uint32_t s = static_cast<std::uint32_t>(std::stoul(parts[2]));
    if (h > maxHours || m > 59 || s > 59) return std::nullopt;
    // At most 99:59:59, which is 359999.
    return h * 3600 + m * 60 + s;
}

const char kTimeLimitRange[] = "运行时长 必须是 0 或 时:分:秒，最长 99:59:59";
const char kClockTimeRange[] = "定时启动的时间 必须是 时:分:秒，从 00:00:00 到 23:59:59";

}  // namespace

std::optional<std::uint32_t> ParseTimeLimit(const std::string& text) {
    // Taken first, as a lone 0 has no colons and would fail ClockParts. "0:00:00" also gives 0, so
    // it too means no limit.
    if (platform::TrimAsciiBlanks(text) == "0") return 0;
    const auto parts = ClockParts(text);
    if (!parts) return std::nullopt;
    return SecondsOf(*parts, kMaxTimeLimitHours);
}

std::optional<RunOptionProblem> JudgeRunOptions(const RunOptionFields& fields) {
    std::string wrong;
    if (!JudgeRunGuards(fields, wrong)) {
        // `wrong` holds the message already; only its field is still open. Once the distance and
        // the time limit pass, the start delay is what remains.
        const RunOptionField field =
            fields.stopOnMouseMove && !ParseNumberIn(fields.stopOnMouseMovePx, kMinMouseMovePx, kMaxMouseMovePx)
                ? RunOptionField::MouseMovePx
            : !ParseTimeLimit(fields.timeLimit) ? RunOptionField::TimeLimit
                                                : RunOptionField::StartDelay;
        return RunOptionProblem{field, wrong};
    }
    if (fields.scheduleOn && !ParseClockTime(fields.scheduleTime)) {
        return RunOptionProblem{RunOptionField::ScheduleTime, kClockTimeRange};
    }
    return std::nullopt;
}

std::optional<RunGuards> JudgeRunGuards(const RunOptionFields& fields, std::string& wrong) {
    RunGuards guards;
    if (fields.stopOnMouseMove) {
        const auto px = ParseNumberIn(fields.stopOnMouseMovePx, kMinMouseMovePx, kMaxMouseMovePx);
        if (!px) {
            wrong = OutOfRangeText("移动鼠标停止的距离", kMinMouseMovePx, kMaxMouseMovePx);
            return std::nullopt;
        }
        guards.mouseMovePx = *px;
    }
    const auto limit = ParseTimeLimit(fields.timeLimit);
    if (!limit) {
        wrong = kTimeLimitRange;
        return std::nullopt;
    }
    guards.timeLimitSeconds = *limit;
    const auto delay = ParseNumberIn(fields.startDelay, 0, kMaxStartDelaySeconds);
    if (!delay) {
        wrong = OutOfRangeText("延迟启动", 0, kMaxStartDelaySeconds);
        return std::nullopt;
    }
    guards.startDelaySeconds = *delay;
    return guards;
}

}  // namespace klikzo

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/app_view.h"

namespace klikzo {

// What the run options may hold.
inline constexpr std::uint32_t kMinMouseMovePx = 1;
inline constexpr std::uint32_t kMaxMouseMovePx = 1000;
inline constexpr std::uint32_t kMaxStartDelaySeconds = 3600;
inline constexpr std::uint32_t kMaxTimeLimitHours = 99;

// A run's time limit: "0", or H:MM:SS with up to 99 hours; seconds, 0 for none.
std::optional<std::uint32_t> ParseTimeLimit(const std::string& text);

// The fields of the options dialog, in its order.
enum class RunOptionField { MouseMovePx, TimeLimit, StartDelay, ScheduleTime };
struct RunOptionProblem {
    RunOptionField field;
    std::string text;  // what is wrong, with what the field may hold
};
// The first field that cannot be used; a distance or a time that its box leaves unused is
// not judged. None when every field can be used.
std::optional<RunOptionProblem> JudgeRunOptions(const RunOptionFields& fields);

// What watches over one run, as judged.
struct RunGuards {
    std::uint32_t mouseMovePx = 0;  // 0: the user's mouse does not stop the run
    std::uint32_t timeLimitSeconds = 0;  // 0: none
    std::uint32_t startDelaySeconds = 0;
};
// The guards of a run, or what is wrong with the first field a run uses.
std::optional<RunGuards> JudgeRunGuards(const RunOptionFields& fields, std::string& wrong);

}  // namespace klikzo

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/input_mode.h"
#include "engine/replay_job.h"

namespace klikzo {

// A replay as the recording page or the command line asks for it: raw texts,
// judged as the page judges them.
struct ReplayOrder {
    std::string name;
    std::string loop, gap;
    std::string gapMax = {};  // blank: every gap is the gap
    std::string speed;
    std::string jitter = "0";  // ms each event may move either way
    bool turbo = false;
    InputMode mode = InputMode::Office;
};

// The replay's fields as numbers.
struct JudgedReplay {
    std::uint32_t passes = 1;  // 0: until stopped
    std::uint32_t gapMs = 1000;
    double speed = 1;
    ReplayVariation variation;  // its seed still to be drawn
};

// "每次间隔上限 不能小于 每次间隔 1000 毫秒（留空则间隔固定）"
std::string GapMaxBelowGapText(std::uint32_t gapMs);

// The fields in order (the count, the gap, its upper end, the speed, the jitter); the first
// that cannot be used is named through `warn`, with what it may hold, and nothing is given back.
std::optional<JudgedReplay> JudgeReplayFields(const ReplayOrder& order,
                                              const std::function<void(const std::string&)>& warn);

}  // namespace klikzo

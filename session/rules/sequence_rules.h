#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_mode.h"
#include "engine/sequence_job.h"
#include "model/sequence.h"
#include "platform/window_handle.h"
#include "storage/sequence_json.h"

namespace klikzo {

// What a sequence may hold.
inline constexpr size_t kMaxSequenceSteps = 1000;
inline constexpr size_t kMaxStepCharacters = 10000;
inline constexpr std::uint32_t kMaxStepWaitMs = 86400000;  // a day
inline constexpr std::uint32_t kMaxStepRepeat = 10000;

inline constexpr char kNoStepsText[] = "连点序列还没有步骤，请先添加步骤";

// A sequence that may run: its steps as they were, its page's fields as numbers.
struct JudgedSequence {
    std::vector<SequenceStep> steps;
    SequenceRhythm rhythm;
};

// The page's fields and then each step, in order; the first that cannot be used is named
// through `warn` ("第 3 步：固定位置 (5000, 10) 不在任何屏幕上（…）") and nothing is given back.
// `screens` are the monitors a point must lie on.
std::optional<JudgedSequence> JudgeSequence(const Sequence& sequence, InputMode mode,
                                            const std::vector<platform::Rect>& screens,
                                            const std::function<void(const std::string&)>& warn);

// The run of a judged sequence; a jitter gets a seed of its own.
std::unique_ptr<SequenceJob> MakeSequenceJob(InputInjector& injector, const JudgedSequence& judged,
                                             InputMode mode);

// What the status line says of the steps a settings file held that could not be used
// ("连点序列第 4 步无法识别，已跳过"); empty when there were none.
std::string SkippedStepsText(const StepsRead& read);

}  // namespace klikzo

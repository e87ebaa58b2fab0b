#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/sequence_step.h"

namespace klikzo::ui {

// The sequence list's columns, in order.
const std::array<const char*, 6>& SequenceColumns();

// One row of the sequence list for step `index` (0-based): 序号, 动作, 位置, 按住,
// 之后等待, 次数. A long text is cut short with "…", so that the row stays one line.
std::array<std::string, 6> SequenceRow(size_t index, const SequenceStep& step);

// The step kinds as the step dialog lists them, in StepKind's order.
const std::array<const char*, 3>& StepKindNames();

}  // namespace klikzo::ui

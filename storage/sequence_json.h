#pragma once

#include <cstddef>
#include <vector>

#include "model/sequence_step.h"
#include "storage/json_value.h"

namespace klikzo {

// The steps that a JSON array held, and the numbers (1-based) of the entries that were no
// step and were left out; `notAList` when the value was no array at all.
struct StepsRead {
    std::vector<SequenceStep> steps;
    std::vector<size_t> skipped;
    bool notAList = false;
};

// The sequence as a person can read and edit it: one object a step, e.g.
// {"type": "mouse", "action": "鼠标左键单击", "x": 100, "y": 200, "hold": 30, "wait": 500, "repeat": 1},
// {"type": "key", "key": "ENTER", ...}, {"type": "text", "text": "你好", ...}. A mouse step at the
// pointer has no x and y; a picked window is never written.
JsonValue StepsToJson(const std::vector<SequenceStep>& steps);
// An entry of an unknown type, with a member of the wrong kind, a number that is no whole
// number in range, or one coordinate without the other, is skipped. A missing hold, wait or
// repeat takes the default, so that a step typed by hand may be short.
StepsRead StepsFromJson(const JsonValue& list);

}  // namespace klikzo

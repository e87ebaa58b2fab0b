#pragma once

#include <string>
#include <vector>

#include "model/sequence_step.h"

namespace klikzo {

// The sequence page: its steps in order, and the page's fields as typed (judged at the start).
struct Sequence {
    std::vector<SequenceStep> steps;
    std::string loop = "1";    // passes; 0: until stopped
    std::string gap = "1000";  // ms between two passes
    std::string jitter = "0";  // each wait drawn from wait ± jitter, ms
};

}  // namespace klikzo

#include "engine/wait_calibration.h"

#include <algorithm>

namespace klikzo {

size_t WaitCalibration::LengthOf(double seconds) {
    size_t length = 0;
    for (double bound = 0.002; length + 1 < kLengths && seconds >= bound; bound *= 4) ++length;
    return length;
}

double WaitCalibration::Margin(double seconds) const { return recent_[LengthOf(seconds)].margin; }

void WaitCalibration::Record(double seconds, double late) {
    Recent& recent = recent_[LengthOf(seconds)];
    recent.late[recent.next] = late;
    recent.next = (recent.next + 1) % kRemembered;
    recent.count = std::min(recent.count + 1, kRemembered);
    if (recent.count < kLearnAfter) return;
    std::array<double, kRemembered> sorted = recent.late;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(recent.count);
    const auto rank = sorted.begin() + static_cast<std::ptrdiff_t>((recent.count - 1) * percentile_);
    std::nth_element(sorted.begin(), rank, end);
    recent.margin = std::clamp(*rank + kSpare, kFloor, ceiling_);
}

}  // namespace klikzo

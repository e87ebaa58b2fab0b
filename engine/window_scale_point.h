#pragma once

#include "platform/input_system.h"

namespace klikzo {

// The client point that a window reads for a client point in physical pixels:
// Windows scales what a window that is not per-monitor aware sees by the DPI it
// believes in (96 for an unaware one, the system's for a system-aware one) over
// its monitor's, rounding as MulDiv does.
platform::Point PointInWindowScale(platform::Point physical, const platform::WindowScale& scale);

}  // namespace klikzo

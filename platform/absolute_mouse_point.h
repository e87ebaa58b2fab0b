#pragma once

#include "platform/window_handle.h"

namespace klikzo::platform {

// A mouse event's point in the normalised coordinates of MOUSEEVENTF_ABSOLUTE with
// MOUSEEVENTF_VIRTUALDESK: 0..65535 across the virtual screen.
struct AbsoluteMousePoint {
    int dx = 0;
    int dy = 0;
};

// The normalised point that the system maps back onto the pixel `screen` (clamped to the
// virtual screen). The system truncates dx * width / 65536 (some versions round, or divide
// by 65535): the smallest value that lands on the pixel lands on it under every one of them.
AbsoluteMousePoint ToAbsoluteMousePoint(Point screen, const Rect& virtualScreen);
// The pixel that the system makes of a normalised point: the truncating mapping.
Point FromAbsoluteMousePoint(AbsoluteMousePoint point, const Rect& virtualScreen);

}  // namespace klikzo::platform

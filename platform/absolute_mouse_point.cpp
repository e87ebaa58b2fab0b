/*
 * Converts between screen pixels and normalised mouse coordinates, each axis on its own. ToAxis
 * rounds up and FromAxis truncates, so that a pixel survives the round trip.
 */
#include "platform/absolute_mouse_point.h"

#include <algorithm>
#include <cstdint>

namespace klikzo::platform {

namespace {

int ToAxis(int pixel, int first, int end) {
    const std::int64_t size = std::max(end - first, 1);
    const std::int64_t offset = std::clamp<std::int64_t>(pixel - first, 0, size - 1);
    // Ceiling division: on an axis of 1920 pixels from 0, pixel 1 gives (65536 + 1919) / 1920 =
    // 35. FromAxis turns 35 back into 1, but 34 into 0.
    return static_cast<int>(std::min<std::int64_t>((offset * 65536 + size - 1) / size, 65535));
}

int FromAxis(int normalised, int first, int end) {
    const std::int64_t size = std::max(end - first, 1);
    // The product needs 64 bits, as 65535 times a large size overflows an int.
    return first + static_cast<int>((static_cast<std::int64_t>(normalised) * size) >> 16);
}

}  // namespace

AbsoluteMousePoint ToAbsoluteMousePoint(Point screen, const Rect& virtualScreen) {
    return AbsoluteMousePoint{ToAxis(screen.x, virtualScreen.left, virtualScreen.right),
                              ToAxis(screen.y, virtualScreen.top, virtualScreen.bottom)};
}

Point FromAbsoluteMousePoint(AbsoluteMousePoint point, const Rect& virtualScreen) {
    return Point{FromAxis(point.dx, virtualScreen.left, virtualScreen.right),
                 FromAxis(point.dy, virtualScreen.top, virtualScreen.bottom)};
}

}  // namespace klikzo::platform

/*
 * Scales a point by the DPI its window believes in over its monitor's, multiplying in 64 bits so
 * the product cannot overflow.
 */
#include "engine/window_scale_point.h"

#include <cstdint>

namespace klikzo {

namespace {

// Half away from zero, as MulDiv rounds.
int Scaled(int value, unsigned numerator, unsigned denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const auto half = static_cast<std::int64_t>(denominator / 2);
    const auto d = static_cast<std::int64_t>(denominator);
    // Integer division truncates toward zero, so a negative product is rounded as its opposite: 3
    // * 96 / 192 gives 2, and -3 gives -2.
    return static_cast<int>(product >= 0 ? (product + half) / d : -((-product + half) / d));
}

}  // namespace

platform::Point PointInWindowScale(platform::Point physical, const platform::WindowScale& scale) {
    unsigned believed = scale.monitorDpi;
    if (scale.awareness == platform::DpiAwareness::Unaware) believed = 96;
    if (scale.awareness == platform::DpiAwareness::System) believed = scale.systemDpi;
    // A DPI of 0 gives no usable ratio, and would divide by zero below as the monitor's.
    if (scale.monitorDpi == 0 || believed == 0 || believed == scale.monitorDpi) return physical;
    return platform::Point{Scaled(physical.x, believed, scale.monitorDpi),
                           Scaled(physical.y, believed, scale.monitorDpi)};
}

}  // namespace klikzo

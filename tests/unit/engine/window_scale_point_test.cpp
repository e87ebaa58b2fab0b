#include "engine/window_scale_point.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

using platform::DpiAwareness;
using platform::Point;

// Klikzo is per-monitor aware and finds a post-mode point in physical pixels;
// the target reads it in the scale it believes in.
TEST(WindowScalePoint, ThePointIsInTheScaleTheTargetReads) {
    struct Case {
        Point physical;
        DpiAwareness awareness;
        unsigned monitorDpi, systemDpi;
        Point read;
    };
    const Case cases[] = {
        {{150, 90}, DpiAwareness::Unaware, 144, 96, {100, 60}},     // 150 %
        {{151, 91}, DpiAwareness::Unaware, 144, 96, {101, 61}},     // 100.67 and 60.67, rounded
        {{-150, -1}, DpiAwareness::Unaware, 144, 96, {-100, -1}},   // left of the client area
        {{250, 125}, DpiAwareness::Unaware, 120, 120, {200, 100}},  // 125 %
        {{400, 200}, DpiAwareness::Unaware, 192, 192, {200, 100}},  // 200 %
        {{150, 90}, DpiAwareness::PerMonitor, 144, 96, {150, 90}},  // reads physical pixels
        {{150, 90}, DpiAwareness::Unaware, 96, 96, {150, 90}},      // 100 %: nothing to scale
        {{150, 90}, DpiAwareness::System, 144, 144, {150, 90}},     // on a monitor at the system's DPI
        {{300, 150}, DpiAwareness::System, 192, 144, {225, 113}},   // system 150 %, monitor 200 %
        {{150, 90}, DpiAwareness::System, 96, 144, {225, 135}},     // system 150 %, monitor 100 %
        {{150, 90}, DpiAwareness::Unaware, 0, 96, {150, 90}},       // no DPI known
    };
    for (const Case& c : cases) {
        const Point read = PointInWindowScale(c.physical, {c.awareness, c.monitorDpi, c.systemDpi});
        EXPECT_EQ(read, c.read) << c.physical.x << "," << c.physical.y << " at " << c.monitorDpi
                                << " dpi, awareness " << static_cast<int>(c.awareness);
    }
}

}  // namespace
}  // namespace klikzo

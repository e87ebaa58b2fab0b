/*
 * Checks that a pixel turned into a normalised mouse coordinate comes back as the same pixel,
 * whichever of three roundings turns it back. The sweep walks the columns and then the rows of
 * several virtual screens; a second test covers points that lie outside.
 */
#include "platform/absolute_mouse_point.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace klikzo::platform {
namespace {

// The mappings Windows versions are known to use from a normalised coordinate to a pixel.
int Truncating(int n, int first, int size) { return first + static_cast<int>(std::int64_t{n} * size / 65536); }
// At n = 65535 and size 1920 this gives 1920, one past the last pixel, while Truncating gives
// 1919. The last pixel therefore needs a smaller n. The product is taken in 64 bits because it
// outgrows an int once size passes 32768.
int Rounding(int n, int first, int size) { return first + static_cast<int>((std::int64_t{n} * size + 32768) / 65536); }
int By65535(int n, int first, int size) { return first + static_cast<int>((std::int64_t{n} * size + 32767) / 65535); }

TEST(AbsoluteMousePoint, EveryPixelOfTheVirtualScreenComesBackUnderEveryKnownMapping) {
    // Right and bottom are exclusive, so the last screen is a single pixel; the second has a
    // negative origin and is 3200 wide.
    const Rect screens[] = {
        {0, 0, 1920, 1080},
        {-1280, -200, 1920, 1080},  // a screen left of and above the main one
        {0, 0, 7680, 4320},
        {0, 0, 1366, 768},
        {100, 0, 101, 1},
    };
    for (const Rect& r : screens) {
        const int width = r.right - r.left;
        for (int x = r.left; x < r.right; ++x) {
            const AbsoluteMousePoint n = ToAbsoluteMousePoint(Point{x, r.top}, r);
            ASSERT_GE(n.dx, 0);
            ASSERT_LE(n.dx, 65535);
            ASSERT_EQ(Truncating(n.dx, r.left, width), x) << "width " << width;
            ASSERT_EQ(Rounding(n.dx, r.left, width), x) << "width " << width;
            ASSERT_EQ(By65535(n.dx, r.left, width), x) << "width " << width;
            ASSERT_EQ(FromAbsoluteMousePoint(n, r).x, x);
        }
        const int height = r.bottom - r.top;
        for (int y = r.top; y < r.bottom; ++y) {
            const AbsoluteMousePoint n = ToAbsoluteMousePoint(Point{r.left, y}, r);
            ASSERT_EQ(Truncating(n.dy, r.top, height), y);
            ASSERT_EQ(By65535(n.dy, r.top, height), y);
        }
    }
}

TEST(AbsoluteMousePoint, APointOffTheVirtualScreenGoesToItsNearestEdge) {
    const Rect r{-1280, 0, 1920, 1080};
    EXPECT_EQ(FromAbsoluteMousePoint(ToAbsoluteMousePoint(Point{-5000, -3}, r), r), (Point{-1280, 0}));
    // x = 1920 is already outside, as the right edge is exclusive, and comes back as 1919.
    EXPECT_EQ(FromAbsoluteMousePoint(ToAbsoluteMousePoint(Point{1920, 5000}, r), r), (Point{1919, 1079}));
}

}  // namespace
}  // namespace klikzo::platform

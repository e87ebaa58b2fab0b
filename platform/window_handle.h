#pragma once

#include <cstdint>

namespace klikzo::platform {

// A window handle as portable code holds it: opaque, 0 for none.
using WindowHandle = std::uintptr_t;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

// A rectangle of pixels; right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

}  // namespace klikzo::platform

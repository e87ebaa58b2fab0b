#pragma once

#include <cstdint>

namespace klikzo::platform {

// A window handle as portable code holds it: opaque, 0 for none.
using WindowHandle = std::uintptr_t;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

}  // namespace klikzo::platform

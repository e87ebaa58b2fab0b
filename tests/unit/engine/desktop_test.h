#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/input_injector.h"
#include "platform/fake/fake_input_system.h"

namespace klikzo::testing {

// A fake desktop whose one window is in the foreground, its client area at
// (100, 200) on the screen, the cursor at (150, 260): (50, 60) inside it.
struct DesktopTest : ::testing::Test {
    static constexpr WindowHandle kTarget = 0x100;
    platform::FakeInputSystem desktop;
    InputInjector injector{desktop};

    DesktopTest() {
        desktop.AddWindow(kTarget, "Probe");
        desktop.windows[kTarget].clientOrigin = {100, 200};
        desktop.cursor = {150, 260};
        desktop.foreground = kTarget;
    }
};

// Where each mouse event of `calls` acted, following the cursor from `start` through the
// moves among them: a SetCursor call, or a mouse event that carries its move.
inline std::vector<platform::Point> MouseEventPoints(const std::vector<platform::InputCall>& calls,
                                                     platform::Point start) {
    std::vector<platform::Point> points;
    for (const platform::InputCall& call : calls) {
        if (call.kind == platform::InputCall::SetCursor || call.Moves()) start = call.point;
        if (call.kind == platform::InputCall::Mouse) points.push_back(start);
    }
    return points;
}

}  // namespace klikzo::testing

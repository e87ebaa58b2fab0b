#pragma once

#include <gtest/gtest.h>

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

}  // namespace klikzo::testing

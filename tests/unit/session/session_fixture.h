#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "capture/hook_hub.h"
#include "capture/recordings_library.h"
#include "fake_view.h"
#include "platform/app_messages.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_hook_system.h"
#include "platform/fake/fake_input_system.h"
#include "platform/fake/fake_message_poster.h"
#include "platform/fake/fake_tray_icon.h"
#include "platform/fake/fake_wall_clock.h"
#include "session/session_services.h"

namespace klikzo::testing {

inline constexpr platform::WindowHandle kWindow = 0x1000, kTarget = 0x2000;
inline constexpr char kFolder[] = "/app/recordings/";
// A recording that presses and releases B.
inline const std::string kKeyB = "{\"t\": 0, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 66, \"s\": 48}\n"
                                 "{\"t\": 0.001, \"k\": \"key\", \"v\": \"UP\", \"vk\": 66, \"s\": 48}\n";

// The machine of a session, all of it fake: files, hooks, the window's queue, the
// desktop, the clocks and the tray. The engine thread's start is counted, a stop waits 200 ms
// at most, and the progress is told every 80 ms.
struct SessionFixture : ::testing::Test {
    platform::FakeFileSystem files;
    platform::FakeHookSystem hooks;
    platform::FakeMessagePoster poster;
    platform::FakeInputSystem desktop;
    DataFolder folder{files};
    Log log{files, folder};
    InputInjector injector{desktop};
    std::atomic<int> engineThreadsStarted{0};
    platform::FakeWallClock clock;
    platform::FakeTrayIcon tray;
    SessionServices services{files,
                             hooks,
                             poster,
                             folder,
                             log,
                             injector,
                             desktop,
                             [this](std::function<void()> body) {
                                 ++engineThreadsStarted;
                                 return std::thread(std::move(body));
                             },
                             {200, 0.08},
                             nullptr,
                             clock,
                             &tray};
    FakeView view;

    void SetUp() override {
        desktop.AddWindow(kTarget, "Probe");
        desktop.foreground = kTarget;
        files.folders.insert("/app/recordings");
    }

    // The window's message loop: hands every posted message to `handle` until
    // `until` was among them (0: for `ms` only). True when it was.
    bool Pump(const std::function<void(const platform::PostedMessage&)>& handle, std::uint32_t until = UM_JOB_DONE,
              int ms = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < deadline) {
            bool seen = false;
            for (const platform::PostedMessage& m : poster.Take()) {
                EXPECT_EQ(m.window, kWindow);
                handle(m);
                seen = seen || (until != 0 && m.message == until);
            }
            if (seen) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until == 0;
    }
    void AddRecording(const std::string& name, const std::string& text) { files.files[kFolder + name] = text; }
    std::string Recording(const std::string& name) { return files.files[kFolder + name]; }
    std::vector<platform::InputCall::Kind> CallKinds() {
        std::vector<platform::InputCall::Kind> kinds;
        for (const platform::InputCall& c : desktop.Calls()) kinds.push_back(c.kind);
        return kinds;
    }
};

}  // namespace klikzo::testing

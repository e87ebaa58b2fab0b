#pragma once

#include <functional>
#include <string>

#include "engine/input_injector.h"
#include "engine/job_runner.h"
#include "platform/file_system.h"
#include "platform/hook_system.h"
#include "platform/input_system.h"
#include "platform/message_poster.h"
#include "platform/tray_icon.h"
#include "platform/wall_clock.h"
#include "storage/data_folder.h"
#include "storage/log.h"

namespace klikzo {

// The machine as the session uses it. The program keeps these for the life of
// the process, so that an engine thread that outlives the window still finds
// what its job uses (the injector, the poster, the log).
struct SessionServices {
    platform::FileSystem& files;
    platform::HookSystem& hooks;
    platform::MessagePoster& poster;
    DataFolder& dataFolder;
    Log& log;
    InputInjector& injector;
    // The desktop as the session looks at it: the screen, the pointer, the windows.
    platform::InputSystem& input;
    // How the engine's thread is started, and the times the engine keeps to.
    JobRunner::ThreadStarter startEngineThread = JobRunner::DefaultThreadStarter;
    JobRunner::Times engineTimes = {};
    // Writes a line to the console the program was started from, if there is one.
    std::function<void(const std::string&)> console = nullptr;
    // The local time and the counter, which a start at a set time reads together.
    platform::WallClock& clock = platform::SystemWallClock();
    // The icon in the notification area; none where there is no shell (the tests without one).
    platform::TrayIcon* tray = nullptr;
};

}  // namespace klikzo

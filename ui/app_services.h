#pragma once

#include "engine/input_injector.h"
#include "platform/file_system.h"
#include "platform/hook_system.h"
#include "platform/input_system.h"
#include "platform/message_poster.h"
#include "storage/data_folder.h"
#include "storage/log.h"

namespace klikzo::ui {

// The machine as the windows use it. The program keeps these for the life of
// the process, so that an engine thread that outlives the window still finds them.
struct AppServices {
    platform::FileSystem& files;
    platform::InputSystem& input;
    platform::HookSystem& hooks;
    platform::MessagePoster& poster;
    DataFolder& dataFolder;
    Log& log;
    InputInjector& injector;
};

}  // namespace klikzo::ui

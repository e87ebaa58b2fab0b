/*
 * Gives the mailbox its wake-up: posting UM_WAKE to the window and reporting whether the post
 * succeeded.
 */
#include "platform/win32/win32_message_poster.h"

#include <windows.h>

#include "platform/app_messages.h"
#include "platform/win32/window_handles.h"

namespace klikzo::platform {

Win32MessagePoster::Win32MessagePoster()
    : MessageMailbox([](WindowHandle window) { return PostMessageW(ToHwnd(window), UM_WAKE, 0, 0) != FALSE; }) {}

}  // namespace klikzo::platform

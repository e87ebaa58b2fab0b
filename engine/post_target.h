#pragma once

#include "platform/input_system.h"

namespace klikzo {

// The one place that decides which window post mode delivers to. A run at a
// fixed point goes to the window picked at that point while it is still a
// window, else to the window under the point when the run is built; any other
// run to the foreground window's focused control, else its first visible
// text-input child, else the foreground window itself, looked up as the run
// starts. Without one the run does not start (JobRunner says so); once it is
// gone, the run ends (InputChannel).
platform::WindowHandle PostTargetAt(platform::InputSystem& input, platform::Point point,
                                    platform::WindowHandle pickedThere);
platform::WindowHandle PostTargetInForeground(platform::InputSystem& input);

// The window with the keyboard focus in `topLevel`'s thread when it is
// `topLevel` or one of its descendants; 0 otherwise.
platform::WindowHandle FocusedControlOf(platform::InputSystem& input, platform::WindowHandle topLevel);

}  // namespace klikzo

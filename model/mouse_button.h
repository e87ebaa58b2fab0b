#pragma once

namespace klikzo {

// Button indexes as the mouse job, the injector and the recorder pass them around.
enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };

}  // namespace klikzo

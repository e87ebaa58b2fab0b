#pragma once

namespace klikzo {

// Seconds from a fixed point in the past, from the steady high-resolution clock.
double NowSeconds();

}  // namespace klikzo

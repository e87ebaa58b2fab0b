/*
 * Entering and leaving the scope changes no timer setting on POSIX.
 */
#include "platform/timer_resolution.h"

namespace klikzo::platform {

TimerResolutionScope::TimerResolutionScope() = default;
TimerResolutionScope::~TimerResolutionScope() = default;

}  // namespace klikzo::platform

#pragma once

#include <cstdint>
#include <memory>

#include "platform/message_poster.h"

namespace klikzo::platform {

// A payload posted with a message belongs to whoever holds it: the sender until
// the post succeeds (a failed post frees it here), then the receiver, which
// takes it back with TakePayload of the same type.
template <typename T>
bool PostPayload(MessagePoster& poster, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                 std::unique_ptr<T> payload) {
    if (!poster.Post(window, message, wParam, reinterpret_cast<std::intptr_t>(payload.get()))) return false;
    payload.release();  // the receiver's now
    return true;
}

template <typename T>
std::unique_ptr<T> TakePayload(std::intptr_t lParam) {
    return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}

}  // namespace klikzo::platform

/*
 * Keeps the address of one handler per device and calls it directly, on the thread of the test
 * that delivers an event. The handler must therefore outlive its installation. Installing again
 * replaces the handler without a removal in between.
 */
#include "platform/fake/fake_hook_system.h"

#include "platform/failure_code.h"

namespace klikzo::platform {

bool FakeHookSystem::InstallKeyboardHook(HookHandler& handler) {
    // Counts attempts, failed ones included, for both devices together.
    ++installs;
    if (failKeyboard) {
        // Noted on the calling thread, where TakeFailureNote can fetch it. A handler installed
        // earlier stays in place.
        NoteFailureCode(failureCode);
        return false;
    }
    keyboard_ = &handler;
    return true;
}

bool FakeHookSystem::InstallMouseHook(HookHandler& handler) {
    ++installs;
    if (failMouse) {
        NoteFailureCode(failureCode);
        return false;
    }
    mouse_ = &handler;
    return true;
}

HookAnswer FakeHookSystem::Key(std::uint32_t message, std::uint32_t vk, std::uint32_t scan,
                               std::uintptr_t extraInfo) {
    if (!keyboard_) return HookAnswer::PassOn;
    KeyboardHookEvent event;
    event.message = message;
    event.vk = vk;
    event.scan = scan;
    event.extraInfo = extraInfo;
    event.timeMs = timeMs;
    return keyboard_->OnKeyboardEvent(event);
}

HookAnswer FakeHookSystem::Mouse(std::uint32_t message, Point point, std::uint32_t mouseData,
                                 std::uintptr_t extraInfo) {
    if (!mouse_) return HookAnswer::PassOn;
    MouseHookEvent event;
    event.message = message;
    event.point = point;
    event.mouseData = mouseData;
    event.extraInfo = extraInfo;
    return mouse_->OnMouseEvent(event);
}

}  // namespace klikzo::platform

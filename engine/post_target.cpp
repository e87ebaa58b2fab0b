#include "engine/post_target.h"

#include <array>
#include <string>

#include "platform/ascii.h"

namespace klikzo {

using platform::WindowHandle;

namespace {

constexpr std::array<const char*, 11> kTextInputClasses = {
    "Edit",        "Scintilla",   "ComboBox",   "ComboBoxEx32", "Chrome_RenderWidgetHostHWND",
    "Internet Explorer_Server",   "RichEditD2DPT", "RichEdit20W", "RichEdit50W", "RichEdit", "Text"};

bool IsTextInputClass(const std::string& className) {
    for (const char* name : kTextInputClasses) {
        if (platform::EqualsIgnoringAsciiCase(className, name)) return true;
    }
    return false;
}

}  // namespace

WindowHandle PostTargetAt(platform::InputSystem& input, platform::Point point, WindowHandle pickedThere) {
    if (pickedThere != 0 && input.IsWindow(pickedThere)) return pickedThere;
    return input.WindowAtPoint(point);
}

WindowHandle FocusedControlOf(platform::InputSystem& input, WindowHandle topLevel) {
    const WindowHandle focus = input.FocusOfWindowThread(topLevel);
    if (focus == 0) return 0;
    if (focus == topLevel || input.IsDescendant(topLevel, focus)) return focus;
    return 0;
}

WindowHandle PostTargetInForeground(platform::InputSystem& input) {
    const WindowHandle foreground = input.ForegroundWindow();
    if (foreground == 0) return 0;
    if (const WindowHandle focused = FocusedControlOf(input, foreground)) return focused;
    WindowHandle found = 0;
    input.EnumerateDescendants(foreground, [&](WindowHandle child) {
        if (IsTextInputClass(input.ClassNameOf(child)) && input.IsVisible(child)) found = child;
        return found == 0;
    });
    return found != 0 ? found : foreground;
}

}  // namespace klikzo

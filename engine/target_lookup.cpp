// Where post mode delivers: the focused control of the foreground window, else
// its first visible text-input child, else the foreground window itself.
#include <array>
#include <string>

#include "engine/input_injector.h"
#include "platform/ascii.h"

namespace klikzo {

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

WindowHandle InputInjector::FocusedControlOf(WindowHandle topLevel) {
    const WindowHandle focus = input_.FocusOfWindowThread(topLevel);
    if (focus == 0) return 0;
    if (focus == topLevel || input_.IsDescendant(topLevel, focus)) return focus;
    return 0;
}

WindowHandle InputInjector::FindTargetWindow() {
    const WindowHandle foreground = input_.ForegroundWindow();
    if (foreground == 0) return 0;
    if (const WindowHandle focused = FocusedControlOf(foreground)) return focused;
    WindowHandle found = 0;
    input_.EnumerateDescendants(foreground, [&](WindowHandle child) {
        if (IsTextInputClass(input_.ClassNameOf(child)) && input_.IsVisible(child)) found = child;
        return found == 0;
    });
    return found != 0 ? found : foreground;
}

}  // namespace klikzo

/*
 * Maps a box kind to MessageBoxW flags and folds the answer into a bool: OK or Yes gives true,
 * while No, and the 0 returned when the box cannot be shown, give false.
 */
#include "ui/framework/message_box.h"

#include "platform/utf.h"

namespace klikzo::ui {

bool ShowMessageBox(HWND owner, const std::string& text, BoxIcon icon) {
    UINT style = MB_OK;
    switch (icon) {
        case BoxIcon::Information: style = MB_OK | MB_ICONINFORMATION; break;
        case BoxIcon::Warning: style = MB_OK | MB_ICONWARNING; break;
        case BoxIcon::Error: style = MB_OK | MB_ICONERROR; break;
        case BoxIcon::Question: style = MB_YESNO | MB_ICONQUESTION; break;
        case BoxIcon::RiskyQuestion: style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2; break;
    }
    const int answer = MessageBoxW(owner, platform::Utf8ToWide(text).c_str(), L"Klikzo", style);
    return answer == IDOK || answer == IDYES;
}

}  // namespace klikzo::ui

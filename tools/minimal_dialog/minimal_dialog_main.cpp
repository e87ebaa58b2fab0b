// klikzo-minimal-dialog.exe: the floor that Klikzo's start-up is set against (tools/startup_clock,
// `./dev bench startup`): one small modal dialog from an in-memory template, in the face and size
// of Klikzo's own forms. Exits 0 when OK, Cancel or WM_CLOSE ends the dialog, 1 when it could not be shown.
#include <windows.h>

#include "tools/minimal_dialog/memory_template.h"

namespace {

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
constexpr WORD kKeyField = 100, kRecordMouse = 101;

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wparam));
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    minimal::MemoryTemplate form(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 160, 70,
                                 L"Klikzo Minimal Dialog", 9, L"微软雅黑");
    form.Add(kStatic, SS_RIGHT, 6, 10, 40, 10, 0xFFFF, L"按键:");
    form.Add(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 8, 100, 14, kKeyField, L"D");
    form.Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 50, 28, 100, 10, kRecordMouse, L"录鼠标");
    form.Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 46, 48, 50, 14, IDOK, L"确定");
    form.Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, 100, 48, 50, 14, IDCANCEL, L"取消");
    const INT_PTR result = DialogBoxIndirectParamW(instance, form.Get(), nullptr, DialogProc, 0);
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}

// The portable copies of Win32 numbers must match the SDK's.
#include <windows.h>

#include "platform/win32_constants.h"

namespace klikzo::win {

// These are checked while compiling, so a copy that differs stops the Windows build instead of
// letting a message go unrecognized at run time.
static_assert(kWmKeyDown == WM_KEYDOWN && kWmKeyUp == WM_KEYUP && kWmChar == WM_CHAR);
// Windows sends the SYS forms for F10 and for keys pressed while Alt is down.
static_assert(kWmSysKeyDown == WM_SYSKEYDOWN && kWmSysKeyUp == WM_SYSKEYUP);
static_assert(kWmMouseMove == WM_MOUSEMOVE && kWmMouseWheel == WM_MOUSEWHEEL);
static_assert(kWmLButtonDown == WM_LBUTTONDOWN && kWmLButtonUp == WM_LBUTTONUP);
static_assert(kWmRButtonDown == WM_RBUTTONDOWN && kWmRButtonUp == WM_RBUTTONUP);
static_assert(kWmMButtonDown == WM_MBUTTONDOWN && kWmMButtonUp == WM_MBUTTONUP);
// A window receives these only when its class has the style CS_DBLCLKS, checked below.
static_assert(kWmLButtonDblClk == WM_LBUTTONDBLCLK && kWmRButtonDblClk == WM_RBUTTONDBLCLK);
static_assert(kWmMButtonDblClk == WM_MBUTTONDBLCLK);
static_assert(kClassStyleDoubleClicks == CS_DBLCLKS);
static_assert(kWmApp == WM_APP);
static_assert(kVkEscape == VK_ESCAPE);
// The extended flag tells apart keys that share a scan code, such as the right Ctrl from the left.
static_assert(kKeyEventExtendedKey == KEYEVENTF_EXTENDEDKEY && kKeyEventKeyUp == KEYEVENTF_KEYUP);
// With the Unicode flag the scan code field carries a UTF-16 unit instead of a key.
static_assert(kKeyEventScanCode == KEYEVENTF_SCANCODE && kKeyEventUnicode == KEYEVENTF_UNICODE);
static_assert(kMouseEventLeftDown == MOUSEEVENTF_LEFTDOWN && kMouseEventLeftUp == MOUSEEVENTF_LEFTUP);
static_assert(kMouseEventRightDown == MOUSEEVENTF_RIGHTDOWN && kMouseEventRightUp == MOUSEEVENTF_RIGHTUP);
static_assert(kMouseEventMiddleDown == MOUSEEVENTF_MIDDLEDOWN && kMouseEventMiddleUp == MOUSEEVENTF_MIDDLEUP);
static_assert(kMouseEventWheel == MOUSEEVENTF_WHEEL);

}  // namespace klikzo::win

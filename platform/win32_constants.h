/*
 * Compile-time numbers that need no windows.h, so code including them can be built and tested away
 * from Windows. Messages, a virtual key, a class style and two sets of input flags share one
 * integer type, so the compiler cannot catch one used for another.
 */
#pragma once

#include <cstdint>

// The Win32 message numbers and input flags that portable code composes
// itself. The Windows build checks each against the SDK.
namespace klikzo::win {

constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmChar = 0x0102;
constexpr std::uint32_t kWmSysKeyDown = 0x0104;
constexpr std::uint32_t kWmSysKeyUp = 0x0105;
constexpr std::uint32_t kWmMouseMove = 0x0200;
constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
constexpr std::uint32_t kWmRButtonDown = 0x0204;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
constexpr std::uint32_t kWmMButtonDown = 0x0207;
constexpr std::uint32_t kWmMButtonUp = 0x0208;
constexpr std::uint32_t kWmMButtonDblClk = 0x0209;
constexpr std::uint32_t kWmMouseWheel = 0x020A;
constexpr std::uint32_t kWmApp = 0x8000;

// A virtual-key code, not a scan code or a character.
constexpr std::uint32_t kVkEscape = 0x1B;

constexpr std::uint32_t kClassStyleDoubleClicks = 0x0008;

// Single bits, combined with OR: releasing an extended key by scan code is 0x0001 | 0x0002 |
// 0x0008 = 0x000B.
constexpr std::uint32_t kKeyEventExtendedKey = 0x0001;
constexpr std::uint32_t kKeyEventKeyUp = 0x0002;
constexpr std::uint32_t kKeyEventUnicode = 0x0004;
constexpr std::uint32_t kKeyEventScanCode = 0x0008;

constexpr std::uint32_t kMouseEventMove = 0x0001;
constexpr std::uint32_t kMouseEventLeftDown = 0x0002;
constexpr std::uint32_t kMouseEventLeftUp = 0x0004;
constexpr std::uint32_t kMouseEventRightDown = 0x0008;
constexpr std::uint32_t kMouseEventRightUp = 0x0010;
constexpr std::uint32_t kMouseEventMiddleDown = 0x0020;
constexpr std::uint32_t kMouseEventMiddleUp = 0x0040;
constexpr std::uint32_t kMouseEventWheel = 0x0800;
constexpr std::uint32_t kMouseEventVirtualDesk = 0x4000;
// Makes the coordinates positions on a 0 to 65535 grid instead of distances.
constexpr std::uint32_t kMouseEventAbsolute = 0x8000;

}  // namespace klikzo::win

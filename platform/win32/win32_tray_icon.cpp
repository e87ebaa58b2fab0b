/*
 * Shows the program's notification area icon, with a coloured dot for its state, a tip, balloons
 * and a popup menu. Show stores the owner window and adds or changes the icon; the other calls
 * build on that, as balloons and removal need `added_` and the menu needs `owner_`. Icons are
 * drawn on first use and cached per look until the small icon size changes. Shell calls pass
 * through one function that also writes the trace.
 */
#include "platform/win32/win32_tray_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/utf.h"

namespace klikzo::platform {

namespace {

constexpr UINT kIconId = 1;
constexpr WORD kProgramIcon = 128;

// The dot's colour per look, as 0xRRGGBB; 0 for none.
std::uint32_t DotColour(TrayLook look) {
    switch (look) {
        case TrayLook::Running:
            return 0x20B040;  // green
        case TrayLook::Recording:
            return 0xE02828;  // red
        case TrayLook::Scheduled:
            return 0x2878E0;  // blue
        case TrayLook::Idle:
            break;
    }
    return 0;
}

template <size_t N>
void CopyCut(wchar_t (&field)[N], const std::string& utf8) {
    // The last element is kept for the terminator, so a field of 128 takes at most 127 units;
    // _TRUNCATE cuts whatever is still too long instead of failing.
    const std::wstring wide = Utf8ToWide(TrayTipText(utf8, N - 1));
    wcsncpy_s(field, N, wide.c_str(), _TRUNCATE);
}

// The program's icon with a dot in its lower right corner, ringed in white so that it shows on
// any taskbar; the icon's own transparency kept.
HICON IconWithDot(HICON base, int size, std::uint32_t colour) {
    ICONINFO info{};
    if (!GetIconInfo(base, &info)) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    bool read = info.hbmColor && GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS);
    // Old icons leave the top byte at 0 in each pixel, which would make the whole picture
    // transparent if it were taken as alpha.
    bool hasAlpha = false;
    for (std::uint32_t p : pixels) hasAlpha = hasAlpha || (p >> 24) != 0;
    if (read && !hasAlpha) {
        // An icon without alpha: its mask says what is transparent (white).
        std::vector<std::uint32_t> mask(pixels.size());
        if (GetDIBits(screen, info.hbmMask, 0, size, mask.data(), &format, DIB_RGB_COLORS)) {
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = (pixels[i] & 0xFFFFFF) | ((mask[i] & 0xFFFFFF) != 0 ? 0 : 0xFF000000u);
        }
    }
    // GetIconInfo made these bitmaps as copies for the caller, so they are deleted here on success
    // and failure alike.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (!read) {
        ReleaseDC(nullptr, screen);
        return nullptr;
    }
    const double radius = size * 0.24;
    // Places the ring's outer edge on the icon's border, as centre + radius + 1 equals `size`. For
    // 16 pixels the radius is 3.84 and the centre 11.16; pixel (11, 11) lies about 0.48 away and
    // takes the colour.
    const double centre = size - radius - 1.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            std::uint32_t& p = pixels[static_cast<size_t>(y) * size + x];
            if (distance <= radius) {
                // 0xRRGGBB already matches the bitmap's 32-bit layout, so only the opaque alpha
                // has to be added.
                p = 0xFF000000u | colour;
            } else if (distance <= radius + 1.0) {
                p = 0xFFFFFFFFu;
            }
        }
    }
    void* bits = nullptr;
    HBITMAP colourBitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colourBitmap || !bits) return nullptr;
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    // The alpha decides; a mask all of zeros keeps every pixel of the colour bitmap.
    const std::vector<std::uint8_t> zeros(static_cast<size_t>((size + 15) / 16 * 2) * size, 0);
    // Rows of a one-bit bitmap are padded to 16 bits: a width of 16 takes 2 bytes per row, a width
    // of 20 takes 4.
    HBITMAP maskBitmap = CreateBitmap(size, size, 1, 1, zeros.data());
    ICONINFO made{TRUE, 0, 0, maskBitmap, colourBitmap};
    HICON icon = maskBitmap ? CreateIconIndirect(&made) : nullptr;
    // CreateIconIndirect copies both bitmaps, so they are no longer needed even when the icon was
    // made.
    DeleteObject(colourBitmap);
    if (maskBitmap) DeleteObject(maskBitmap);
    return icon;
}

}  // namespace

Win32TrayIcon::Win32TrayIcon(UINT callbackMessage, UINT firstCommandId)
    : callbackMessage_(callbackMessage), firstCommandId_(firstCommandId) {}

NOTIFYICONDATAW Win32TrayIcon::Data(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner_;
    // The shell knows the icon by window and id together, so changes and removal must use the same
    // pair as the add.
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = callbackMessage_;
    return data;
}

bool Win32TrayIcon::Call(DWORD what, NOTIFYICONDATAW& data, const char* name) {
    const bool ok = Shell_NotifyIconW(what, &data) != FALSE;
    if (trace_) trace_(std::string("托盘 ") + name + (ok ? " 成功" : " 失败"));
    return ok;
}

// The returned handle stays in the cache and must not be destroyed by the caller. A null entry is
// not treated as cached, so a failed load is tried again next time.
HICON Win32TrayIcon::IconOf(TrayLook look) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    if (size != iconSize_) {
        // The screen's DPI changed the small icon's size: drawn anew.
        for (HICON& icon : icons_) {
            if (icon) DestroyIcon(icon);
            icon = nullptr;
        }
        iconSize_ = size;
    }
    HICON& icon = icons_[static_cast<size_t>(look)];
    if (icon) return icon;
    HICON base = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, size, size, 0));
    // The stock icon is shared and must not be destroyed; the copy can be, like the other entries
    // in the cache.
    if (!base) base = static_cast<HICON>(CopyIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(32512))));
    const std::uint32_t colour = DotColour(look);
    if (colour == 0 || !base) {
        icon = base;
        return icon;
    }
    icon = IconWithDot(base, size, colour);
    if (icon) {
        // The dotted icon is independent of `base`, which would otherwise leak.
        DestroyIcon(base);
    } else {
        icon = base;  // undrawn, the icon at least shows
    }
    return icon;
}

bool Win32TrayIcon::Show(WindowHandle owner, TrayLook look, const std::string& tip) {
    owner_ = reinterpret_cast<HWND>(owner);
    NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    data.hIcon = IconOf(look);
    CopyCut(data.szTip, tip);
    // `added_` chooses between changing and adding, as a second NIM_ADD for the same icon fails.
    if (added_) return Call(NIM_MODIFY, data, "NIM_MODIFY");
    // An icon still there (the shell did not restart after all) takes the change instead.
    added_ = Call(NIM_ADD, data, "NIM_ADD") || Call(NIM_MODIFY, data, "NIM_MODIFY");
    return added_;
}

// Clears only the flag, without a shell call, so that the next Show adds the icon again. Until
// then Remove and Balloon do nothing.
void Win32TrayIcon::ForgetShown() { added_ = false; }

void Win32TrayIcon::Remove() {
    if (!added_) return;
    NOTIFYICONDATAW data = Data(0);
    Call(NIM_DELETE, data, "NIM_DELETE");
    added_ = false;
}

void Win32TrayIcon::Balloon(const std::string& title, const std::string& text) {
    if (!added_) return;
    // With NIF_INFO alone, the icon and its tip stay as they are.
    NOTIFYICONDATAW data = Data(NIF_INFO);
    CopyCut(data.szInfoTitle, title);
    CopyCut(data.szInfo, text);
    data.dwInfoFlags = NIIF_INFO;
    Call(NIM_MODIFY, data, "NIF_INFO");
}

void Win32TrayIcon::ShowMenu(const std::vector<TrayMenuItem>& items) {
    if (!owner_) return;
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const TrayMenuItem& item : items) {
        // The choice reaches `owner_` as WM_COMMAND with this id: a first id of 100 and a command
        // value of 2 give 102.
        AppendMenuW(menu, MF_STRING, firstCommandId_ + static_cast<UINT>(item.command),
                    Utf8ToWide(item.text).c_str());
    }
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere; the
    // message after it lets the menu's loop end at once.
    SetForegroundWindow(owner_);
    // Blocks until the menu closes, but runs its own message loop, so the program's window
    // procedures can be called meanwhile.
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, owner_, nullptr);
    PostMessageW(owner_, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (trace_) trace_("托盘菜单");
}

}  // namespace klikzo::platform

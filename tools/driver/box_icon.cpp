/*
 * Tells which standard icon a message box shows by looking at the screen. BoxIcon finds the box's
 * icon control and retries Recognise until a match or the deadline. Recognise copies the control's
 * area from the screen and scores it against each candidate with Likeness, which draws that icon
 * itself through Canvas. The control must be uncovered on the screen for this to work, since the
 * pixels come from the desktop and not from the window.
 */
#include "tools/driver/box_icon.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

// Icons are user objects of their process: another process can neither compare nor read
// Klikzo's handle under Wine. So we compare what is on the screen with what each standard
// icon looks like when we draw it at the same size.
constexpr int kLargestIcon = 256;
constexpr int kChannelSlack = 8;
// The least share of matching pixels that counts as a match; below it no name is given.
constexpr double kEnoughAlike = 0.9;

struct Candidate {
    LPCWSTR resource;
    const wchar_t* name;
};

const Candidate kCandidates[] = {{IDI_HAND, L"error"},
                                 {IDI_EXCLAMATION, L"warning"},
                                 {IDI_ASTERISK, L"information"},
                                 {IDI_QUESTION, L"question"}};

using Pixels = std::vector<std::uint32_t>;

// A top-down 32-bit picture that GDI can draw into.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // Negative for top-down rows, so that index 0 of the copy is the top left pixel.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        if (bitmap_) {
            // A bitmap can't be deleted while it is selected into a device context, so the old one
            // goes back first.
            SelectObject(dc_, old_);
            DeleteObject(bitmap_);
        }
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ok() const { return bitmap_ != nullptr; }
    HDC Dc() const { return dc_; }
    Pixels Copy() const {
        // GDI may batch its drawing; without the flush the bits could be read before the last call
        // has reached them.
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits_);
        return Pixels(first, first + static_cast<size_t>(width_) * static_cast<size_t>(height_));
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// Compares the three colour bytes and ignores the top one, which GDI drawing doesn't fill
// reliably. A difference of 8 in a channel still passes, 9 doesn't.
bool Alike(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > kChannelSlack) return false;
    }
    return true;
}

Pixels DrawnOn(HICON icon, int width, int height, COLORREF background) {
    Canvas canvas(width, height);
    // The empty result fails the size comparison in Likeness, which then scores the candidate 0.
    if (!canvas.Ok()) return {};
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(canvas.Dc(), &all, brush);
    DeleteObject(brush);
    DrawIconEx(canvas.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    return canvas.Copy();
}

// The share of the icon's opaque pixels that the screen shows in the icon's colour.
double Likeness(LPCWSTR resource, const Pixels& shown, int width, int height) {
    // A shared system icon, so it isn't destroyed after use.
    HICON icon = LoadIconW(nullptr, resource);
    if (!icon) return 0;
    const Pixels onBlack = DrawnOn(icon, width, height, RGB(0, 0, 0));
    const Pixels onWhite = DrawnOn(icon, width, height, RGB(255, 255, 255));
    if (onBlack.size() != shown.size() || onWhite.size() != shown.size()) return 0;
    size_t opaque = 0;
    size_t same = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // An opaque pixel comes out the same on both backgrounds. One that lets any background
        // through differs, and would depend on what the box has behind it.
        if ((onBlack[i] & 0xFFFFFF) != (onWhite[i] & 0xFFFFFF)) continue;  // see-through
        ++opaque;
        if (Alike(onBlack[i], shown[i])) ++same;
    }
    return opaque == 0 ? 0 : static_cast<double>(same) / static_cast<double>(opaque);
}

HWND IconControl(HWND box) {
    for (HWND child : Descendants(box)) {
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (ClassOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) return child;
    }
    return nullptr;
}

const wchar_t* Recognise(HWND control) {
    RECT area{};
    GetClientRect(control, &area);
    // Converts both corners to screen coordinates, which the copy from the desktop needs.
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || width > kLargestIcon || height > kLargestIcon) return nullptr;

    Canvas screen(width, height);
    if (!screen.Ok()) return nullptr;
    HDC desktop = GetDC(nullptr);
    const BOOL copied = BitBlt(screen.Dc(), 0, 0, width, height, desktop, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, desktop);
    if (!copied) return nullptr;
    const Pixels shown = screen.Copy();

    const wchar_t* best = nullptr;
    double bestLikeness = kEnoughAlike;
    for (const Candidate& candidate : kCandidates) {
        const double likeness = Likeness(candidate.resource, shown, width, height);
        // Starting from the threshold, a better score replaces the last: with 0.93 for one
        // candidate and 0.97 for a later one, the later wins. On a tie the later one wins too.
        if (likeness >= bestLikeness) {
            best = candidate.name;
            bestLikeness = likeness;
        }
    }
    return best;
}

}  // namespace

// Returns a candidate's name, "none" when there is no visible icon control with an icon set, or
// "unknown" when nothing matched in time.
std::wstring BoxIcon(HWND box, DWORD waitMs) {
    HWND control = IconControl(box);
    if (!control || !IsWindowVisible(control) || Ask(control, STM_GETICON) == 0) return L"none";
    // The box may not have been painted yet.
    const ULONGLONG deadline = GetTickCount64() + waitMs;
    for (;;) {
        if (const wchar_t* name = Recognise(control)) return name;
        // Checked after an attempt, so a `waitMs` of 0 still gets one look at the screen.
        if (GetTickCount64() >= deadline) return L"unknown";
        Sleep(50);
    }
}

}  // namespace driver

/*
 * Makes the probe's main window and its children, answers the main window's messages, and reports
 * handles and positions as text. Create comes first: it fills the handles that the other methods
 * read, and passes `this` through CreateWindowExW so that Proc can tie the window to its object.
 * Proc then hands messages to Handle, which returns the focus to the home window on activation and
 * paints the text. Show and Describe act on the finished window.
 */
#include "tools/probe/probe_window.h"

#include <cstdint>
#include <cstdio>

namespace probe {

namespace {

constexpr wchar_t kClassName[] = L"KlikzoProbe";
// There is no sizing frame and no maximise box, so the user cannot drag the client area to another
// size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// In client coordinates. The visible child is the rich edit, or the label without text inputs.
constexpr RECT kHiddenEditRect = {10, 120, 390, 144};
// Edges, not sizes: left, top, right, bottom. This one is 380 wide and 130 high.
constexpr RECT kChildRect = {10, 160, 390, 290};

// Goes through uintptr_t so that the handle widens to 64 bits without a sign, to match %llX in
// 32-bit and 64-bit builds alike.
unsigned long long Hex(HWND window) {
    return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window));
}

// The length -1 makes both calls count the terminating null. "Edit" needs 5 bytes, and the last
// resize cuts the string back to 4. A size of 1 is empty text and 0 is a failed conversion; both
// give an empty string.
std::string Narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size - 1));
    return result;
}

// For a child window the menu parameter carries the control's id. Returns null when the window
// cannot be made, which the caller has to check.
HWND MakeChild(const wchar_t* className, DWORD style, const RECT& rect, HWND parent, HINSTANCE instance,
               int id, const wchar_t* text) {
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (child)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

}  // namespace

bool ProbeWindow::Create(HINSTANCE instance, const ProbeOptions& options, std::string& error) {
    focus_ = options.focus;

    // The class name can be registered once per module, so a second Create in the same process
    // fails here while the first class stands.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without CS_DBLCLKS every press is a BUTTONDOWN, which keeps counting clicks simple.
    wc.style = options.doubleClicks ? CS_DBLCLKS : 0;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // A system colour passed as a class brush is its index plus one, so that index 0 is not taken
    // for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) {
        error = "cannot register the window class";
        return false;
    }

    // Starts from the wanted client area and grows it by the frame. Left and top turn negative, so
    // the outer size is right minus left and bottom minus top.
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    // main_ is set when CreateWindowExW returns. Messages sent during creation therefore find it
    // null, and Proc gives them to DefWindowProcW.
    main_ =
        CreateWindowExW(0, kClassName, options.title.c_str(), kStyle, kWindowX, kWindowY,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
    if (!main_) {
        error = "cannot create the main window";
        return false;
    }

    if (options.textInput) {
        // riched20.dll registers RichEdit20W, on Windows and on Wine alike.
        if (!LoadLibraryW(L"riched20.dll")) {
            error = "cannot load riched20.dll";
            return false;
        }
        // The hidden Edit comes first in the child order on purpose.
        edit_ = MakeChild(L"Edit", WS_BORDER | ES_AUTOHSCROLL, kHiddenEditRect, main_, instance, 1, L"");
        richedit_ = MakeChild(L"RichEdit20W", WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE, kChildRect,
                              main_, instance, 2, L"");
        if (!edit_ || !richedit_) {
            error = "cannot create the text inputs";
            return false;
        }
    } else {
        // Without SS_NOTIFY a Static control answers hit tests as transparent, which is how clicks
        // on it reach the main window.
        static_ = MakeChild(L"Static", WS_VISIBLE | SS_CENTER, kChildRect, main_, instance, 3,
                            L"No text input here");
        if (!static_) {
            error = "cannot create the label";
            return false;
        }
    }
    return true;
}

void ProbeWindow::Show() {
    ShowWindow(main_, SW_SHOWNORMAL);
    UpdateWindow(main_);
    SetForegroundWindow(main_);
    SetFocus(HomeWindow());
}

// RichEdit and Edit give null unless Create made the text inputs.
HWND ProbeWindow::HomeWindow() const {
    switch (focus_) {
        case FocusHome::RichEdit:
            return richedit_;
        case FocusHome::Edit:
            return edit_;
        case FocusHome::Main:
            break;
    }
    return main_;
}

std::string ProbeWindow::NameOf(HWND window) const {
    // Must come first: children that were not made are null too, and a null window would match one
    // of them.
    if (!window) return "none";
    if (window == main_) return "main";
    if (window == edit_) return "edit";
    if (window == richedit_) return "richedit";
    if (window == static_) return "static";
    wchar_t className[256] = L"";
    if (!GetClassNameW(window, className, 256)) return "unknown";
    std::string name = Narrow(className);
    // Keep the line's fields separable by spaces.
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name.empty() ? "unknown" : name;
}

// GetFocus sees the calling thread's focus alone, so call this on the thread that owns the window.
std::string ProbeWindow::Describe() const {
    POINT origin = {0, 0};
    ClientToScreen(main_, &origin);
    RECT client = {0, 0, 0, 0};
    GetClientRect(main_, &client);
    char text[256];
    std::snprintf(text, sizeof text, "hwnd=0x%llX focus=0x%llX client_origin=%ld,%ld client_size=%ld,%ld",
                  Hex(main_), Hex(GetFocus()), origin.x, origin.y, client.right, client.bottom);
    std::string fields = text;

    // A child that was not made is still listed, as "static=0x0", but has no _rect field.
    const struct {
        const char* name;
        HWND window;
    } children[] = {{"edit", edit_}, {"richedit", richedit_}, {"static", static_}};
    for (const auto& child : children) {
        std::snprintf(text, sizeof text, " %s=0x%llX", child.name, Hex(child.window));
        fields += text;
        if (!child.window) continue;
        // Where the child really is, in the main window's client coordinates.
        RECT rect;
        GetWindowRect(child.window, &rect);
        // Treats the rectangle as two points and maps both from the screen, so the hidden Edit
        // reads 10,120,390,144 again.
        MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&rect), 2);
        std::snprintf(text, sizeof text, " %s_rect=%ld,%ld,%ld,%ld", child.name, rect.left, rect.top,
                      rect.right, rect.bottom);
        fields += text;
    }
    std::snprintf(text, sizeof text, " pid=%lu", GetCurrentProcessId());
    return fields + text;
}

LRESULT CALLBACK ProbeWindow::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    // The earliest message to carry the creation parameters. The pointer is stored for later
    // messages; this one still goes on to DefWindowProcW, whose answer lets the creation continue.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<ProbeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ProbeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->main_) return DefWindowProcW(window, message, wp, lp);
    return self->Handle(message, wp, lp);
}

LRESULT ProbeWindow::Handle(UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
        // A nonzero high word means the window is minimised, and then the focus stays alone.
        // Returning 0 keeps DefWindowProcW from giving the focus to the main window itself.
        case WM_ACTIVATE:
            // Every activation puts the focus back at home, so keys land where a test expects
            // whatever was clicked before.
            if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) SetFocus(HomeWindow());
            return 0;
        // The system uses the low four bits of wParam for itself, so they are masked off before
        // comparing.
        case WM_SYSCOMMAND:
            // On Windows, Alt or F10 alone opens the system menu, whose modal loop would take the
            // next keys before our message loop can log them. (Wine 8 without a window manager
            // opens no menu.)
            if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(main_, message, wp, lp);
}

// BeginPaint marks the area as painted; without it WM_PAINT would come again and again. The old
// font goes back before EndPaint gives up the device context.
void ProbeWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(main_, &paint);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT area = {10, 10, kClientWidth - 10, 110};
    DrawTextW(dc, L"Klikzo Probe\nKeys and clicks that reach this window are logged.", -1, &area,
              DT_LEFT | DT_TOP | DT_WORDBREAK);
    SelectObject(dc, oldFont);
    EndPaint(main_, &paint);
}

}  // namespace probe

#include "ui/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/engine_status.h"
#include "klikzo_version.h"
#include "model/key_names.h"
#include "platform/app_messages.h"
#include "platform/owned_payload.h"
#include "platform/utf.h"
#include "platform/win32/window_handles.h"
#include "session/rules/hotkey_rules.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/forms/main_window_texts.h"
#include "ui/framework/controls.h"
#include "ui/framework/message_box.h"
#include "ui/framework/window_dpi.h"
#include "ui/pages/page.h"
#include "ui/pages/recording_page.h"

namespace klikzo::ui {

namespace {

constexpr UINT kAboutCommand = 0x0010;
constexpr UINT kRunOptionsCommand = 0x0020;
constexpr int kPageTopInset = 16;  // the tab row
const int kHotkeyRowIds[6] = {IDC_START_HOTKEY_LABEL, IDC_START_HOTKEY, IDC_STOP_HOTKEY_LABEL,
                              IDC_STOP_HOTKEY,        IDC_HOLD_TO_RUN,  IDC_SAVE_HOTKEYS};

int Height(const RECT& r) { return static_cast<int>(r.bottom - r.top); }
int Width(const RECT& r) { return static_cast<int>(r.right - r.left); }
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Inflated(RECT r, int dx, int dy) {
    InflateRect(&r, dx, dy);
    return r;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    RECT u;
    UnionRect(&u, &a, &b);
    return u;
}

class AboutBox : public Dialog {
public:
    AboutBox() : Dialog(AboutDialogForm()) {}

protected:
    bool OnInitDialog() override {
        SetItemText(Hwnd(), IDC_ABOUT_VERSION, std::string("版本 ") + KLIKZO_VERSION);
        const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP));
        SendDlgItemMessageW(Hwnd(), IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        return true;
    }
};

}  // namespace

MainWindow::MainWindow(SessionServices& services, int initialTab, unsigned testBlockWindowMs,
                       std::optional<PlayRequest> play, std::optional<ProfileRequest> profile)
    : Dialog(MainDialogForm()),
      quiet_(play.has_value() || (profile && profile->run)),
      session_(services, *this, std::move(play), std::move(profile)),
      pages_(session_),
      initialTab_(static_cast<size_t>(initialTab) >= PageSet::kCount ? 1 : initialTab),
      testBlockWindowMs_(testBlockWindowMs) {
    if (quiet_) ShowWithoutActivating();
}

MainWindow::~MainWindow() = default;

int MainWindow::CurrentTab() const {
    const LRESULT tab = tabs_ ? SendMessageW(tabs_, TCM_GETCURSEL, 0, 0) : -1;
    return (tab < 0 || static_cast<size_t>(tab) >= PageSet::kCount) ? 1 : static_cast<int>(tab);
}

bool MainWindow::OnInitDialog() {
    HWND window = Hwnd();
    appIcon_ = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(appIcon_));
    // The icon's own small image: scaling the big one down costs more and looks worse.
    HANDLE smallIcon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                  GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon ? smallIcon : appIcon_));
    if (HMENU menu = GetSystemMenu(window, FALSE)) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kRunOptionsCommand, platform::Utf8ToWide("运行选项(&O)...").c_str());
        AppendMenuW(menu, MF_STRING, kAboutCommand, platform::Utf8ToWide("关于 Klikzo(&A)...").c_str());
    }

    backgroundBrush_.Reset(CreateSolidBrush(0xF0F0F0));
    whiteBrush_.Reset(CreateSolidBrush(0xFFFFFF));
    CreateSmallFont(WindowDpi(window));

    tabs_ = Item(IDC_TABS);
    AddTabs();
    MeasureControls();
    ApplyFonts();
    const int widest = std::max(0, *std::max_element(pageWidths_.begin(), pageWidths_.end()));
    tabWidth_ = std::max(widest + static_cast<int>(tabMargins_.left + tabMargins_.right), Width(tabRect_));
    clientWidth_ = tabWidth_ + 2 * static_cast<int>(tabRect_.left);

    session_.Start(platform::FromHwnd(window));
    SetPropW(window, kWindowMark, reinterpret_cast<HANDLE>(1));

    SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(initialTab_), 0);
    ShowHint();
    LayoutPages(true);

    pages_.ClearKeyFieldOnFocus();
    // Handled in the message loop, which the window enters once it shows.
    PostMessageW(window, UM_WINDOW_SHOWN, 0, 0);
    // No focus yet: given to a window that does not show, it would activate it
    // once more, and that costs as much as showing it.
    return false;
}

void MainWindow::OnShown() {
    HWND window = Hwnd();
    // A --play run leaves the foreground, and with it the focus, where the user is:
    // the recording's input goes there.
    if (!quiet_) {
        SetForegroundWindow(window);
        const std::vector<HWND> stops = TabOrder();
        if (!stops.empty())
            SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(stops.front()), TRUE);
        // The focus shows from the start, not only after the first key.
        SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
    session_.OnShown();
}

void MainWindow::CreateSmallFont(int dpi) {
    smallFont_.Reset(CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, platform::Utf8ToWide("微软雅黑").c_str()));
}

// Moved to a monitor of another scale: Windows scales the dialogs' own fonts and
// controls (per-monitor v2); the small font and the layout, which are ours, follow.
void MainWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    CreateSmallFont(dpi);
    ApplyFonts();
    SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, Width(suggested), Height(suggested),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    MeasureControls();
    LayoutPages();
}

void MainWindow::MeasureControls() {
    HWND window = Hwnd();
    tabRect_ = ItemRect(window, IDC_TABS);
    statusHeight_ = Height(ItemRect(window, IDC_STATUS));
    hintHeight_ = Height(ItemRect(window, IDC_HINT));
    hotkeyRowRect_ = RECT{};
    for (size_t i = 0; i < hotkeyRects_.size(); ++i) {
        hotkeyRects_[i] = ItemRect(window, kHotkeyRowIds[i]);
        hotkeyRowRect_ = Union(hotkeyRowRect_, hotkeyRects_[i]);
    }
    hotkeyRowHeight_ = Height(hotkeyRowRect_);
    bannerFrame_ = Inflated(ItemRect(window, IDC_BANNER), 2, 1);
    modeFrame_ = Inflated(Union(Union(ItemRect(window, IDC_MODE_OFFICE), ItemRect(window, IDC_MODE_POST)),
                                ItemRect(window, IDC_MODE_DESCRIPTION)),
                          6, 4);
    // The pages' sizes from their forms, in the dialog units of this window's font,
    // which the pages share: so even pages not built yet have their place.
    for (size_t i = 0; i < PageSet::kCount; ++i) {
        const DialogForm& form = PageSet::FormOf(i);
        RECT page{0, 0, form.cx, form.cy};
        MapDialogRect(window, &page);
        pageWidths_[i] = Width(page);
        pageHeights_[i] = Height(page);
    }
    RECT display{0, 0, 1000, 1000};
    SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    tabMargins_ = RECT{display.left, display.top, 1000 - display.right, 1000 - display.bottom};
}

void MainWindow::AddTabs() {
    for (size_t i = 0; i < Tabs().size(); ++i) {
        const std::wstring caption = platform::Utf8ToWide(Tabs()[i].caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(caption.c_str());
        SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // The pages are children of the tab control (which clips them), so that they sit in
    // its display area and it never paints over them; TabOrder walks into the one that shows.
    pages_.SetParent(tabs_);
}

void MainWindow::ApplyFonts() {
    const WPARAM font = reinterpret_cast<WPARAM>(smallFont_.Font());
    SendDlgItemMessageW(Hwnd(), IDC_MODE_DESCRIPTION, WM_SETFONT, font, TRUE);
    pages_.SetHintFont(smallFont_.Font());
}

void MainWindow::LayoutPages(bool centre) {
    HWND window = Hwnd();
    const int cur = CurrentTab();
    int h = pageHeights_[static_cast<size_t>(cur)];
    if (h <= 0) h = 100;

    // The page sits kPageTopInset below the display area's top; the tab grows by
    // as much, so that the page's bottom row (its buttons) is not cut off.
    const int tabHeight = tabMargins_.top + kPageTopInset + h + tabMargins_.bottom;
    MoveWindow(tabs_, tabRect_.left, tabRect_.top, tabWidth_, tabHeight, TRUE);
    // The page that shows is built if it was not; the others stay as they are, hidden.
    pages_.Get(static_cast<size_t>(cur));
    for (size_t i = 0; i < PageSet::kCount; ++i) {
        HWND page = pages_.Built(i) ? pages_.Built(i)->Hwnd() : nullptr;
        if (!page) continue;
        if (static_cast<int>(i) == cur) {
            // In the tab control's client coordinates.
            MoveWindow(page, tabMargins_.left, tabMargins_.top + kPageTopInset,
                       tabWidth_ - tabMargins_.right - tabMargins_.left, h, TRUE);
            ShowWindow(page, SW_SHOW);
        } else {
            ShowWindow(page, SW_HIDE);
        }
    }

    const int y1 = tabRect_.top + tabHeight + 4;
    MoveWindow(Item(IDC_STATUS), tabRect_.left, y1, tabWidth_, statusHeight_, TRUE);
    statusFrame_ = RECT{tabRect_.left, y1, tabRect_.left + tabWidth_, y1 + statusHeight_};
    const int y2 = y1 + statusHeight_ + 3;
    MoveWindow(Item(IDC_HINT), tabRect_.left, y2, tabWidth_, hintHeight_, TRUE);
    hintFrame_ = RECT{tabRect_.left, y2, tabRect_.left + tabWidth_, y2 + hintHeight_};

    const int rowTop = y2 + hintHeight_ + 5;
    const int shift = rowTop - hotkeyRowRect_.top;
    for (size_t i = 0; i < hotkeyRects_.size(); ++i) {
        const RECT& r = hotkeyRects_[i];
        if (HWND control = Item(kHotkeyRowIds[i]))
            MoveWindow(control, r.left, r.top + shift, Width(r), Height(r), TRUE);
    }

    RECT wanted{0, 0, clientWidth_, rowTop + hotkeyRowHeight_ + 8};
    AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // Sized and placed in one move: each costs as much as both. A window that grows (a taller
    // page) moves up as far as it must to stay on its screen's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame{};
    GetWindowRect(window, &frame);
    int x = frame.left, y = frame.top;
    if (centre) {
        x = work.left + (Width(work) - Width(wanted)) / 2;
        y = work.top + (Height(work) - Height(wanted)) / 2;
    } else if (y + Height(wanted) > work.bottom) {
        y = std::max(static_cast<int>(work.top), static_cast<int>(work.bottom) - Height(wanted));
    }
    SetWindowPos(window, nullptr, x, y, Width(wanted), Height(wanted), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
}

void MainWindow::ShowPage(PageId page) {
    for (size_t i = 0; i < Tabs().size(); ++i) {
        if (Tabs()[i].page != page || static_cast<int>(i) == CurrentTab()) continue;
        SendMessageW(tabs_, TCM_SETCURSEL, i, 0);  // which tells no TCN_SELCHANGE
        OnTabChanged();
    }
}

void MainWindow::OnTabChanged() {
    ShowHint();
    LayoutPages();
}

void MainWindow::ShowHint() {
    SetItemText(Hwnd(), IDC_HINT,
                NameHotkeys(Tabs()[static_cast<size_t>(CurrentTab())].hint, pages_.StartHotkeyName(),
                            pages_.StopHotkeyName()));
}

bool MainWindow::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom == static_cast<UINT_PTR>(IDC_TABS) && header.code == TCN_SELCHANGE) {
        OnTabChanged();
        result = 0;
        return true;
    }
    return false;
}

void MainWindow::OnCommand(int id, int code) {
    if (id == IDC_PROFILE && code == CBN_SELCHANGE) {
        const int chosen = SelectedEntry(Hwnd(), IDC_PROFILE, ListKind::DropDown);
        if (chosen >= 0) session_.ChooseProfile(EntryText(Hwnd(), IDC_PROFILE, ListKind::DropDown, chosen));
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_MODE_OFFICE:
        case IDC_MODE_GAME:
        case IDC_MODE_POST:
            OnModeChanged();
            break;
        case IDC_SAVE_HOTKEYS:
            session_.OnSaveHotkeys();
            break;
        case IDC_HOLD_TO_RUN:
            session_.OnHoldToRunChanged();
            break;
        case IDC_PROFILE_MENU:
            ShowProfileMenu();
            break;
        // The tray icon's menu.
        case IDC_TRAY_SHOW:
            RestoreToFront();
            break;
        case IDC_TRAY_START:
            session_.RequestStart();
            break;
        case IDC_TRAY_STOP:
            session_.RequestStop();
            break;
        case IDC_TRAY_EXIT:
            OnCancel();
            break;
        case IDC_RUN_OPTIONS:
            session_.EditRunOptions();
            break;
        // The menu's items arrive as commands of code 0, as a click does.
        case IDC_PROFILE_SAVE_AS:
            session_.SaveProfileAs();
            break;
        case IDC_PROFILE_DELETE:
            session_.DeleteProfile();
            break;
        case IDC_PROFILE_HOTKEY:
            session_.SetProfileHotkey();
            break;
        default:
            break;
    }
}

// Beside the drop-down there is room for one small button, not for three.
void MainWindow::ShowProfileMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const auto& [id, text] : {std::pair<int, const char*>{IDC_PROFILE_SAVE_AS, "另存为…"},
                                   {IDC_PROFILE_DELETE, "删除"},
                                   {IDC_PROFILE_HOTKEY, "方案热键…"}}) {
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), platform::Utf8ToWide(text).c_str());
    }
    RECT button{};
    GetWindowRect(Item(IDC_PROFILE_MENU), &button);
    // The menu's loop is a box's: nothing starts while it is open.
    WhileBoxOpen([&] {
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, button.left, button.bottom, 0, Hwnd(),
                       nullptr);
    });
    DestroyMenu(menu);
}

std::vector<HWND> MainWindow::TabOrder() const {
    std::vector<HWND> stops;
    const auto add = [&stops](HWND control) {
        if (control && IsWindowVisible(control) && IsWindowEnabled(control)) stops.push_back(control);
    };
    HWND window = Hwnd();
    add(Item(IsItemChecked(window, IDC_MODE_GAME)   ? IDC_MODE_GAME
             : IsItemChecked(window, IDC_MODE_POST) ? IDC_MODE_POST
                                                    : IDC_MODE_OFFICE));
    add(Item(IDC_PROFILE));
    add(Item(IDC_PROFILE_MENU));
    add(tabs_);
    const Page* page = pages_.Built(static_cast<size_t>(CurrentTab()));
    if (page && page->Hwnd()) {
        for (HWND child = GetWindow(page->Hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) add(child);
        }
    }
    // The options button sits apart, above the mode: last, so that the mode keeps the first focus.
    for (const int id : {IDC_START_HOTKEY, IDC_STOP_HOTKEY, IDC_HOLD_TO_RUN, IDC_SAVE_HOTKEYS, IDC_RUN_OPTIONS}) {
        add(Item(id));
    }
    return stops;
}

bool MainWindow::MoveFocusInTabOrder(bool backwards) {
    HWND focus = GetFocus();
    // The mode radios are one stop, as a group is.
    const int focusId = focus ? GetDlgCtrlID(focus) : 0;
    if (GetParent(focus) == Hwnd() && focusId >= IDC_MODE_OFFICE && focusId <= IDC_MODE_POST) {
        focus = TabOrder().front();
    }
    const std::vector<HWND> stops = TabOrder();
    if (stops.empty()) return false;
    // The edit inside a drop-down that can be typed into holds the focus for it.
    auto at = std::find(stops.begin(), stops.end(), focus);
    for (HWND up = focus; at == stops.end() && up && up != Hwnd(); up = GetParent(up)) {
        at = std::find(stops.begin(), stops.end(), up);
    }
    size_t next = 0;
    if (at != stops.end()) {
        const size_t index = static_cast<size_t>(at - stops.begin());
        next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    }
    // As the dialog manager moves it: the default button and an edit's selection follow.
    SendMessageW(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(stops[next]), TRUE);
    return true;
}

// A key that neither types nor edits shows its name in a hotkey field, as the key
// page's field does; typing a name still works. Alt+F4 keeps closing.
bool MainWindow::NameKeyInHotkeyField(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.hwnd != Item(IDC_START_HOTKEY) && msg.hwnd != Item(IDC_STOP_HOTKEY)) return false;
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4) return false;
    const auto vk = static_cast<std::uint32_t>(msg.wParam);
    const std::string name = KeyNameOrEmpty(static_cast<int>(vk));
    if (!PressNamesHotkey(vk) || name.empty()) return false;
    SetWindowTextUtf8(msg.hwnd, name);
    SendMessageW(msg.hwnd, EM_SETSEL, name.size(), name.size());
    return true;
}

bool MainWindow::PreTranslateMessage(MSG& msg) {
    // The system sends these; one that was posted came from some other program.
    switch (msg.message) {
        case WM_DPICHANGED:  // and a posted one holds no rectangle to read
        case WM_QUERYENDSESSION:
        case WM_ENDSESSION:
        case WM_POWERBROADCAST:
            return true;
        default:
            break;
    }
    if (NameKeyInHotkeyField(msg)) return true;
    if (msg.message != WM_KEYDOWN) return false;
    HWND focus = GetFocus();
    // Tab walks the mode, the tabs, the page that shows and the hotkey row, in that order.
    if (msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        return MoveFocusInTabOrder(GetKeyState(VK_SHIFT) < 0);
    }
    if (msg.wParam == VK_ESCAPE) {
        // Esc closes a dropped list and does nothing else: to the dialog it would mean
        // cancel, and cancelling is closing.
        wchar_t className[16] = {};
        if (focus) GetClassNameW(focus, className, 16);
        if (lstrcmpiW(className, L"ComboBox") == 0 && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0)) {
            SendMessageW(focus, CB_SHOWDROPDOWN, FALSE, 0);
        }
        return true;
    }
    // Enter on the window's own controls (the hotkey fields, the save button, the radios)
    // does nothing, where the dialog would press the focused button.
    return msg.wParam == VK_RETURN && focus && GetParent(focus) == Hwnd();
}

bool MainWindow::OnEraseBackground(HDC dc) {
    RECT client;
    GetClientRect(Hwnd(), &client);
    FillRect(dc, &client,
             backgroundBrush_.Brush() ? backgroundBrush_.Brush()
                                      : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    if (whiteBrush_.Valid()) {
        const UniquePen pen(CreatePen(PS_SOLID, 1, 0xA0A0A0));
        const SelectedObject penInUse(dc, pen.Get());
        const SelectedObject brushInUse(dc, whiteBrush_.Get());
        for (const RECT* frame : {&bannerFrame_, &modeFrame_, &statusFrame_, &hintFrame_}) {
            if (!IsEmpty(*frame)) Rectangle(dc, frame->left, frame->top, frame->right, frame->bottom);
        }
    }
    return true;
}

bool MainWindow::OnControlColour(HDC dc, HWND control, INT_PTR& result) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"Static") != 0 && lstrcmpiW(className, L"Button") != 0) return false;
    COLORREF colour = 0x000000;
    HBRUSH brush = whiteBrush_.Brush();
    switch (GetDlgCtrlID(control)) {
        case IDC_BANNER:
            colour = 0x0000C0;
            break;
        case IDC_MODE_OFFICE:
        case IDC_MODE_GAME:
        case IDC_MODE_POST:
            colour = 0x000000;
            break;
        case IDC_MODE_DESCRIPTION:
            colour = 0x707070;
            break;
        case IDC_STATUS:
            colour = statusColour_;
            break;
        case IDC_HINT:
            colour = 0x404040;
            break;
        default:
            brush = backgroundBrush_.Brush();
            break;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    result = reinterpret_cast<INT_PTR>(brush);
    return true;
}

void MainWindow::OnPaintMinimised() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Hwnd(), &paint);
    SendMessageW(Hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(Hwnd(), &client);
    const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    DrawIcon(dc, (Width(client) - cx + 1) / 2, (Height(client) - cy + 1) / 2, appIcon_);
    EndPaint(Hwnd(), &paint);
}

bool MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // Explorer started anew: the notification area is empty again.
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (message == taskbarCreated && taskbarCreated != 0) {
        session_.OnShellRestarted();
        return false;
    }
    switch (message) {
        case UM_TRAY:
            if (lParam == WM_LBUTTONUP) RestoreToFront();
            if (lParam == WM_RBUTTONUP) session_.ShowTrayMenu();
            result = 0;
            return true;
        case WM_SIZE:
            // 最小化到托盘: minimised, the window leaves the taskbar for the tray.
            if (wParam == SIZE_MINIMIZED && session_.MinimisesToTray()) ShowWindow(Hwnd(), SW_HIDE);
            return false;
        case WM_TIMECHANGE:
            session_.OnClockChanged();
            return false;
        case WM_DISPLAYCHANGE:
            session_.OnScreensChanged();
            return false;
        case WM_ERASEBKGND:
            result = OnEraseBackground(reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
        case WM_PAINT:
            if (!IsIconic(Hwnd())) return false;
            OnPaintMinimised();
            result = TRUE;
            return true;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            result = 0;
            return true;
        case UM_WINDOW_SHOWN:
            // Once: the same number posted from outside must not install the hooks again.
            if (!shown_) {
                shown_ = true;
                OnShown();
            }
            result = 0;
            return true;
        case UM_WAKE:
            for (const platform::PostedMessage& posted : session_.CollectPosted()) {
                session_.OnAppMessage(posted.message, posted.wParam, posted.lParam);
                // For the end-to-end tests: the window's thread then stays busy, as a busy one would.
                if (posted.message == UM_HOTKEY_START && testBlockWindowMs_ != 0) Sleep(testBlockWindowMs_);
            }
            result = 0;
            return true;
        case WM_QUERYENDSESSION:
            session_.OnSessionEnding();
            KeepEditorEditsAside();
            result = TRUE;
            return true;
        case WM_ENDSESSION:
            // The process may be ended at any moment once this returns: the close happens now,
            // without the editor's question.
            if (wParam) KeepEditorEditsAside();
            if (wParam && session_.Shutdown()) EndDialog(IDCANCEL);
            result = 0;
            return true;
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            constexpr DWORD kLongestCopyData = 64 * 1024;
            if (!copyDataHandler_ || !data || !data->lpData || data->cbData > kLongestCopyData) return false;
            const std::string bytes(static_cast<const char*>(data->lpData), data->cbData);
            result = copyDataHandler_(data->dwData, bytes, reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
            return true;
        }
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMSUSPEND) session_.OnSuspend();
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) session_.OnResume();
            result = TRUE;
            return true;
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<INT_PTR>(appIcon_);
            return true;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == kRunOptionsCommand) {
                session_.EditRunOptions();
                result = TRUE;
                return true;
            }
            if ((wParam & 0xFFF0) != kAboutCommand) return false;
            WhileBoxOpen([this] { AboutBox().DoModal(Hwnd()); });
            result = TRUE;
            return true;
        case WM_TIMER:
            for (const SessionTimer timer :
                 {SessionTimer::SpareChunks, SessionTimer::HookWatchdog, SessionTimer::AfterStart,
                  SessionTimer::Schedule}) {
                if (wParam == TimerId(timer)) {
                    session_.OnTimer(timer);
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

void MainWindow::KeepEditorEditsAside() {
    if (pages_.Built(static_cast<size_t>(PageId::Recording))) pages_.Rec().KeepEditorEditsAside();
}

void MainWindow::OnCancel() {
    // The editor's unsaved changes are asked about first; staying there keeps the program open.
    if (pages_.Built(static_cast<size_t>(PageId::Recording)) && !pages_.Rec().CloseEditor()) return;
    // A close asked for again while a box of the first is open waits for the first.
    if (session_.Shutdown()) EndDialog(IDCANCEL);
}

void MainWindow::DrainPendingMessages() {
    // The engine may still post while we drain; from here on it cannot.
    session_.DetachWindow();
    for (const platform::PostedMessage& posted : session_.CollectPosted()) {
        Session::DropPayload(posted.message, posted.lParam);
    }
}

void MainWindow::OnDestroy() {
    RemovePropW(Hwnd(), kWindowMark);
    DrainPendingMessages();
    pages_.DestroyAll();
}

}  // namespace klikzo::ui

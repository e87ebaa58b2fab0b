/*
 * Implements the driver commands that act on whole windows, menus, message boxes and dialogs. Each
 * command finds its window, mostly through Targets, which waits for it, then reads its state or
 * sends or posts a message, prints a result if it has one and returns kDone. Lookups and actions
 * that fail with a Failure leave the command by that exception, so its caller has to turn it into
 * a result code. Commands that post return before the window has handled the message.
 */
#include <cwchar>
#include <string>

#include "tools/driver/box_icon.h"
#include "tools/driver/commands.h"
#include "tools/driver/failure.h"
#include "tools/driver/output.h"
#include "tools/driver/remote_control.h"
#include "tools/driver/window_search.h"

namespace driver {

namespace {

constexpr double kDefaultWindowWait = 30;
constexpr DWORD kIconWaitMs = 2000;
constexpr UINT kTimedSendMs = 120000;

// In id order, the order in which a box shows them.
constexpr int kBoxButtons[] = {IDOK,  IDCANCEL, IDABORT,    IDRETRY,   IDIGNORE,
                               IDYES, IDNO,     IDTRYAGAIN, IDCONTINUE};

std::wstring BoxButtons(HWND box) {
    std::wstring names;
    for (const int id : kBoxButtons) {
        HWND control = FindDescendant(box, id);
        // An id alone is not enough: the control must also be a visible Button, so hidden buttons
        // and other controls with such an id stay out of the list.
        if (!control || !IsWindowVisible(control) || ClassOf(control) != L"Button") continue;
        if (!names.empty()) names += L",";
        names += ButtonName(id);
    }
    return names;
}

HWND NameField(Targets& targets, const std::wstring& caption) {
    // The dialog is waited for, but the field is looked up once, since it is expected to be there
    // with the dialog.
    HWND field = FindDescendant(targets.Dialog(caption), kNameFieldId);
    if (!field)
        throw Failure{kNotFound,
                      L"the dialog \"" + caption + L"\" has no field " + std::to_wstring(kNameFieldId)};
    return field;
}

// Carries the wanted process in and the menu window out through the single LPARAM that EnumWindows
// hands on.
struct MenuSearch {
    DWORD process;
    HWND found;
};

// A plain function: on 32-bit Windows the callback's convention is stdcall, which a lambda is not.
BOOL CALLBACK FindOpenMenu(HWND window, LPARAM search) {
    auto& menu = *reinterpret_cast<MenuSearch*>(search);
    // #32768 is the system's window class for popup menus. The process check skips menus that
    // other programs have open.
    if (IsWindowVisible(window) && ClassOf(window) == L"#32768" && ProcessOf(window) == menu.process) {
        menu.found = window;
        // FALSE ends the enumeration at the first match and makes EnumWindows itself return FALSE,
        // so the caller goes by `found` instead.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int MenuOpen(Targets& targets, const Arguments&) {
    MenuSearch search{ProcessOf(targets.Root()), nullptr};
    EnumWindows(FindOpenMenu, reinterpret_cast<LPARAM>(&search));
    RECT r{};
    // The menu may close between the search and this call; that too counts as no open menu.
    if (!search.found || !GetWindowRect(search.found, &r)) {
        PrintLine(L"none");
        return kDone;
    }
    // Four numbers of at most 11 characters and three spaces make 47, which fits.
    wchar_t line[64];
    swprintf(line, 64, L"%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
    PrintLine(line);
    return kDone;
}

int WaitWindow(Targets& targets, const Arguments& args) {
    // A copy of the options with its own wait time goes into a second Targets, whose deadline
    // starts now. The deadline of the `targets` passed in plays no part.
    DriverOptions options = targets.Options();
    options.waitSeconds = kDefaultWindowWait;
    if (!args.empty()) ParseSeconds(args[0], options.waitSeconds);
    Targets patient(options);
    // Shown means initialised: a dialog becomes visible after WM_INITDIALOG.
    HWND main = patient.Await([&options] { return FindMainWindow(options, true); },
                              L"no main window titled \"" + options.caption + L"\" was shown");
    wchar_t line[64];
    swprintf(line, 64, L"hwnd=0x%llX pid=%lu",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(main)),
             static_cast<unsigned long>(ProcessOf(main)));
    PrintLine(line);
    return kDone;
}

int Rect(Targets& targets, const Arguments&) {
    HWND window = targets.Root();
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. A window
    // at 100,100,500,400 with borders of 8 and a top of 31 gives client_origin=108,131 and
    // client_size=384,261.
    PrintLine(L"window=" + RectText(outer.left, outer.top, outer.right, outer.bottom) + L" client_origin=" +
              std::to_wstring(origin.x) + L"," + std::to_wstring(origin.y) + L" client_size=" +
              std::to_wstring(client.right) + L"," + std::to_wstring(client.bottom));
    return kDone;
}

int State(Targets& targets, const Arguments&) {
    HWND window = targets.Root();
    // Foreground is compared with this very window, so the main window reports 0 while a dialog of
    // its own is in front.
    PrintLine(std::wstring(L"iconic=") + (IsIconic(window) ? L"1" : L"0") +
              L" foreground=" + (GetForegroundWindow() == window ? L"1" : L"0") +
              L" visible=" + (IsWindowVisible(window) ? L"1" : L"0"));
    return kDone;
}

int Close(Targets& targets, const Arguments&) {
    // Success means that the request was posted; the window may still be open, or ask a question
    // first.
    Tell(targets.Root(), WM_CLOSE);
    return kDone;
}

namespace {

// Base 0 goes by the prefix: "16" and "0x10" both give 16, and "010" gives 8. "-1" wraps to all
// bits set, which the casts to WPARAM and LPARAM keep as -1.
unsigned long long Number(const std::wstring& text) { return std::wcstoull(text.c_str(), nullptr, 0); }

}  // namespace

int PostRaw(Targets& targets, const Arguments& args) {
    // The arguments are the message, wParam and lParam, in this order; all three must be present,
    // as they are indexed without a check.
    PostMessageW(targets.Root(), static_cast<UINT>(Number(args[0])), static_cast<WPARAM>(Number(args[1])),
                 static_cast<LPARAM>(Number(args[2])));
    return kDone;
}

int SendRaw(Targets& targets, const Arguments& args) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(targets.Root(), static_cast<UINT>(Number(args[0])), static_cast<WPARAM>(Number(args[1])),
                        static_cast<LPARAM>(Number(args[2])), SMTO_ABORTIFHUNG, 5000, &answer);
    // The answer is printed unsigned, so -1 from a 64-bit driver appears as 18446744073709551615.
    PrintLine(std::to_wstring(answer));
    return kDone;
}

namespace {

BOOL CALLBACK PaintPending(HWND window, LPARAM) {
    // Without RDW_INVALIDATE nothing new is marked for painting: windows just finish at once what
    // is already due. Returning TRUE below moves on to the thread's next window.
    if (IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

double CounterMs() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Ticks divided by ticks per second: 25000000 at a frequency of 10000000 give 2500 ms. The
    // zero point is arbitrary, so only differences between two calls mean something.
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int SendTimed(Targets& targets, const Arguments& args) {
    HWND root = targets.Root();
    // An optional fourth argument names a control to receive the message instead of the window.
    HWND target = args.size() > 3 ? targets.Control(IdArgument(args[3])) : root;
    // Taken before sending, because the message may destroy the window. The lookups above also
    // come before the clock starts, so their waiting is not measured.
    const DWORD thread = GetWindowThreadProcessId(root, nullptr);
    const double began = CounterMs();
    DWORD_PTR answer = 0;
    // SMTO_NORMAL and the long limit let a slow handler finish; SMTO_ABORTIFHUNG could give up on
    // a window that is merely busy for several seconds.
    if (!SendMessageTimeoutW(target, static_cast<UINT>(Number(args[0])), static_cast<WPARAM>(Number(args[1])),
                             static_cast<LPARAM>(Number(args[2])), SMTO_NORMAL, kTimedSendMs, &answer)) {
        throw Failure{kRefused, L"no answer within " + std::to_wstring(kTimedSendMs / 1000) + L" s"};
    }
    // Painted as the user sees it: windows the command opened included.
    EnumThreadWindows(thread, PaintPending, 0);
    const double ended = CounterMs();
    wchar_t text[32];
    std::swprintf(text, 32, L"%.3f", ended - began);
    PrintLine(text);
    return kDone;
}

int BroadcastRegistered(Targets&, const Arguments& args) {
    // Registering the same name gives the same number in each process of the session, so the
    // receivers recognise the message. No window is looked up, and the broadcast reaches top-level
    // windows only.
    const UINT message = RegisterWindowMessageW(args[0].c_str());
    if (message == 0 || !PostMessageW(HWND_BROADCAST, message, 0, 0)) {
        throw Failure{kRefused, L"cannot broadcast " + args[0]};
    }
    return kDone;
}

int SystemMenu(Targets& targets, const Arguments& args) {
    // Posted, because system commands such as moving or sizing run a loop of their own that would
    // hold a sent message.
    Tell(targets.Root(), WM_SYSCOMMAND, static_cast<WPARAM>(IdArgument(args[0])));
    return kDone;
}

int MessageBoxCommand(Targets& targets, const Arguments&) {
    HWND box = targets.OpenBox();
    HWND text = FindDescendant(box, kBoxTextId);
    // The icon and buttons take exactly one line, and the text comes last because it may have
    // several lines. A box without a text control gives an empty line there.
    PrintLine(L"icon=" + BoxIcon(box, kIconWaitMs) + L" buttons=" + BoxButtons(box));
    PrintLine(text ? ReadText(text) : std::wstring());
    return kDone;
}

int Press(Targets& targets, const Arguments& args) {
    HWND dialog = targets.PressTarget();
    // The click is a BN_CLICKED notification posted to the button's parent; no mouse input is
    // involved, so the dialog need not be in front. UsableButton refuses a disabled or hidden
    // button first.
    NotifyParent(targets.UsableButton(dialog, ButtonId(args[0])), BN_CLICKED);
    return kDone;
}

int DialogCommand(Targets& targets, const Arguments& args) {
    PrintLine(ReadText(NameField(targets, args[0])));
    return kDone;
}

int DialogSet(Targets& targets, const Arguments& args) {
    HWND field = NameField(targets, args[0]);
    // This looks at the field as it is now, without waiting for it to become usable, and --force
    // skips the check.
    if (!targets.Options().force && !(IsWindowVisible(field) && IsWindowEnabled(field))) {
        throw Failure{kRefused, L"the name field is disabled or hidden"};
    }
    // Replaces the whole content of the field; an empty argument clears it.
    WriteText(field, args[1]);
    return kDone;
}

int WindowText(Targets& targets, const Arguments& args) {
    // Title and part both come from the arguments, and the search is repeated until the part
    // exists, so a window that is still opening is waited for.
    HWND part = targets.Await([&] { return FindPartOfWindow(args[0], args[1]); },
                              L"no " + args[1] + L" in a window titled \"" + args[0] + L"\"");
    PrintLine(ReadText(part));
    return kDone;
}

}  // namespace driver

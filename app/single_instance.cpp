/*
 * Lets a later start find the first one's window and hand it a --play over WM_COPYDATA.
 * ForwardPlay makes a reply window, sends its handle along with the command line, and pumps
 * messages until ReplyWindowProc has filled in the Waiting record or the running process ends.
 * Answer is the running side's half of the exchange, and both directions go through SendData.
 * Claim has to come first, since its result decides whether there is a window to look for.
 */
#include "app/single_instance.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32/unique_handle.h"
#include "ui/main_window.h"

namespace klikzo {

namespace {

constexpr wchar_t kMutexName[] = L"Local\\Klikzo.Instance";
constexpr DWORD kFindWindowForMs = 10000;
constexpr UINT kSendTimeoutMs = 10000;

struct FoundWindow {
    DWORD ownProcess;
    HWND window;
};

BOOL CALLBACK IsRunningWindow(HWND window, LPARAM lParam) {
    auto& found = *reinterpret_cast<FoundWindow*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // TRUE goes on to the next window and FALSE ends the search, so the first marked window of
    // another process wins.
    if (process == found.ownProcess || !GetPropW(window, ui::MainWindow::kWindowMark)) return TRUE;
    found.window = window;
    return FALSE;
}

bool SendData(HWND to, HWND from, ULONG_PTR kind, const std::string& bytes, UINT flags) {
    // The bytes are only lent to the receiver while the send lasts. A timeout and a receiver that
    // answers 0 both come back as false.
    COPYDATASTRUCT data{kind, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                               flags, kSendTimeoutMs, &answer) != 0 &&
           answer != 0;
}

// The reply window's state while a forwarded --play runs.
struct Waiting {
    bool answered = false;
    // Still 1 if the running process ends before it answers.
    int exitCode = 1;
    std::string reason;
};

LRESULT CALLBACK ReplyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* waiting = reinterpret_cast<Waiting*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!waiting || !data || data->dwData != SingleInstance::kPlayAnswer || !data->lpData) return FALSE;
        const std::string text(static_cast<const char*>(data->lpData), data->cbData);
        const size_t newline = text.find('\n');
        // Without a line break, npos makes substr take the whole text: "2" gives code 2 and no
        // reason.
        waiting->exitCode = std::atoi(text.substr(0, newline).c_str());
        waiting->reason = newline == std::string::npos ? std::string() : text.substr(newline + 1);
        waiting->answered = true;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool SingleInstance::Claim() {
    // Never closed: the claim ends with the process.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    // An existing mutex is opened and also gives a valid handle; only the last error tells the two
    // apart, so no other call may come between.
    return mutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

HWND SingleInstance::FindRunningWindow() {
    const DWORD started = GetTickCount();
    for (;;) {
        FoundWindow found{GetCurrentProcessId(), nullptr};
        EnumWindows(IsRunningWindow, reinterpret_cast<LPARAM>(&found));
        // The unsigned difference survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32
        // ms.
        if (found.window || GetTickCount() - started > kFindWindowForMs) return found.window;
        Sleep(50);
    }
}

void SingleInstance::Show(HWND running) {
    if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
}

int SingleInstance::ForwardPlay(HWND running, const std::string& commandLine,
                                const std::function<void(const std::string&)>& say) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReplyWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Klikzo.PlayReply";
    RegisterClassW(&windowClass);
    HWND reply = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    const platform::UniqueKernelObject runningProcess(OpenProcess(SYNCHRONIZE, FALSE, process));
    if (!reply || !runningProcess.Valid()) {
        say("无法联系正在运行的 Klikzo（错误 " + std::to_string(GetLastError()) + "）");
        return 2;
    }
    // Attached before the send because the answer can arrive during it; without the pointer
    // ReplyWindowProc would turn it down.
    Waiting waiting;
    SetWindowLongPtrW(reply, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&waiting));
    char handle[32];
    std::snprintf(handle, sizeof handle, "%llx\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(reply)));
    // Not SMTO_BLOCK: a play that cannot start is answered while this send is under way.
    if (!SendData(running, reply, kPlayRequest, handle + commandLine, SMTO_NORMAL | SMTO_ABORTIFHUNG)) {
        say("正在运行的 Klikzo 没有接受播放请求");
        return 2;
    }
    // The answer may already be here, and then nothing is waited for. Otherwise PeekMessageW
    // itself delivers the sent WM_COPYDATA to ReplyWindowProc; DispatchMessageW sees only posted
    // messages.
    while (!waiting.answered) {
        const HANDLE running = runningProcess.Get();
        const DWORD woke = MsgWaitForMultipleObjects(1, &running, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) break;  // it ended without a word: as if stopped
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    if (!waiting.reason.empty()) say(waiting.reason);
    return waiting.exitCode;
}

void SingleInstance::Answer(HWND from, HWND reply, int exitCode, const std::string& reason) {
    SendData(reply, from, kPlayAnswer, std::to_string(exitCode) + "\n" + reason, SMTO_ABORTIFHUNG);
}

}  // namespace klikzo

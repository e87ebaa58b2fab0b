// klikzo.exe: start-up. With --selftest it checks the machine and exits with
// the result; otherwise it runs the main window until it is closed.
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "app/core/command_line.h"
#include "app/core/self_test.h"
#include "app/core/start_failure.h"
#include "app/single_instance.h"
#ifdef KLIKZO_TEST_SWITCHES
#include "app/core/test_switches.h"
#endif
#include "platform/utf.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_hook_system.h"
#include "platform/win32/win32_input_system.h"
#include "platform/win32/win32_message_poster.h"
#include "platform/win32/win32_tray_icon.h"
#include "storage/data_folder.h"
#include "storage/log.h"
#include "platform/app_messages.h"
#include "ui/forms/control_ids.h"
#include "ui/main_window.h"

using namespace klikzo;

namespace {

#ifdef KLIKZO_TEST_SWITCHES
constexpr TestSwitchReader kTestSwitches = ReadTestSwitch;
#else
constexpr TestSwitchReader kTestSwitches = nullptr;
#endif

// The machine: made once and never destroyed. An engine thread let go after a
// stop's wait may still use it while the process ends (docs/ARCHITECTURE.md).
struct Machine {
    platform::Win32FileSystem files;
    platform::Win32InputSystem input;
    platform::Win32HookSystem hooks;
    platform::Win32MessagePoster poster;
    DataFolder dataFolder{files};
    Log log{files, dataFolder};
    InputInjector injector{input};
    platform::Win32TrayIcon tray{UM_TRAY, ui::IDC_TRAY_SHOW};
};

// A line for whoever started the program: its stderr when it has one (a shell's,
// a file it was sent to), else the console of the command prompt it came from.
void WriteToConsole(const std::string& text) {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err && err != INVALID_HANDLE_VALUE) {
        const std::string line = text + "\n";
        DWORD written = 0;
        WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    const platform::UniqueFile console(
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (console.Valid()) {
        const std::wstring line = platform::Utf8ToWide(text + "\r\n");
        DWORD written = 0;
        WriteConsoleW(console.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    FreeConsole();
}

// To the console as well as the log: a test bed keeps it, and the log may be what failed.
void TellStartFailure(Machine* machine, StartFailure failure, const std::string& detail) {
    const std::string text = StartFailureText(failure, detail);
    if (machine) machine->log.WriteLogEntry(text);
    WriteToConsole(text);
}

// Another start's --play: "REPLY-WINDOW-IN-HEX\nCOMMAND LINE", read as this start would read
// its own command line. Played here; the answer goes to the reply window when it is over.
bool TakePlayRequest(ui::MainWindow& window, std::uintptr_t kind, const std::string& bytes) {
    const size_t newline = bytes.find('\n');
    if (kind != SingleInstance::kPlayRequest || newline == std::string::npos) return false;
    char* end = nullptr;
    const unsigned long long handle = std::strtoull(bytes.substr(0, newline).c_str(), &end, 16);
    const HWND reply = reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle));
    CommandLine command = ParseCommandLine(bytes.substr(newline + 1));
    if (!command.play || !IsWindow(reply)) return false;
    HWND self = window.Hwnd();
    window.GetSession().PlayForAnotherStart(std::move(*command.play),
                                            [self, reply](int code, const std::string& reason) {
                                                SingleInstance::Answer(self, reply, code, reason);
                                            });
    return true;
}

// The main window until it is closed; the exit code.
int RunMainWindow(Machine& machine, const CommandLine& command) {
    SessionServices services{machine.files, machine.hooks,    machine.poster, machine.dataFolder,
                             machine.log,   machine.injector, machine.input};
    if (command.testDropHooksMs != 0) {
        std::thread([&machine, ms = command.testDropHooksMs] {
            Sleep(ms);
            machine.hooks.SimulateDroppedHooks();
        }).detach();
    }
    services.console = WriteToConsole;
    services.tray = &machine.tray;
    if (command.testTrayLog) {
        machine.tray.SetTrace([&log = machine.log](const std::string& line) { log.WriteLogEntry(line); });
    }
    ui::MainWindow window(services, command.initialTab, command.testBlockWindowMs, command.play,
                          command.profile);
    ui::Dialog::SetErrorReporter([&machine, &window](const std::string& what, bool outOfMemory) {
        machine.log.WriteLogEntry("界面异常: " + what);
        if (outOfMemory) window.OnOutOfMemory();
    });
    window.SetCopyDataHandler([&window](std::uintptr_t kind, const std::string& bytes, HWND) {
        return TakePlayRequest(window, kind, bytes);
    });
    const INT_PTR shown = window.DoModal(nullptr);
    ui::Dialog::SetErrorReporter(
        [&machine](const std::string& what, bool) { machine.log.WriteLogEntry("界面异常: " + what); });
    if (shown == -1) {
        TellStartFailure(&machine, StartFailure::WindowNotCreated, "错误 " + std::to_string(GetLastError()));
        return ExitCodeOf(StartFailure::WindowNotCreated);
    }
    return window.ExitCode();
}

constexpr char kProfileWhileRunning[] = "Klikzo 已在运行，请在它的窗口里选择方案";

// Klikzo runs already: its window comes to the front, or it plays this start's --play,
// whose exit code this start then ends with.
int HandToRunningInstance(const wchar_t* commandLine, const CommandLine& command) {
    HWND running = SingleInstance::FindRunningWindow();
    if (!running) {
        WriteToConsole("Klikzo 已在运行");
        return command.play || command.profile ? kPlayNotStarted : 0;
    }
    if (command.profile) {
        // Which profile the running one should switch to, mid-work, is the user's to choose there.
        SingleInstance::Show(running);
        WriteToConsole(kProfileWhileRunning);
        return kPlayNotStarted;
    }
    if (!command.play) {
        SingleInstance::Show(running);
        return 0;
    }
    return SingleInstance::ForwardPlay(running, platform::WideToUtf8(commandLine ? commandLine : L""),
                                       WriteToConsole);
}

int Run(const wchar_t* commandLine) {
    INITCOMMONCONTROLSEX controls{8, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Machine* machine = nullptr;
    bool playing = false;
    try {
        machine = new Machine;
        const CommandLine command =
            ParseCommandLine(platform::WideToUtf8(commandLine ? commandLine : L""), kTestSwitches);
        playing = command.play.has_value() || (command.profile && command.profile->run);
        if (!command.refusal.empty()) {
            machine->log.WriteLogEntry(command.refusal);
            WriteToConsole(command.refusal);
            return kPlayNotStarted;
        }
        if (command.selfTest) {
            SelfTestServices services{machine->files,
                                      machine->hooks,
                                      machine->input,
                                      machine->dataFolder,
                                      static_cast<int>(sizeof(INPUT)),
                                      WriteToConsole};
            return RunSelfTest(services, command.reportPath);
        }
        if (!SingleInstance::Claim()) return HandToRunningInstance(commandLine, command);
        return RunMainWindow(*machine, command);
    } catch (const std::bad_alloc& e) {
        TellStartFailure(machine, StartFailure::Exception, e.what());
        if (playing) return kPlayNotStarted;
    } catch (const std::exception& e) {
        TellStartFailure(machine, StartFailure::Exception, e.what());
    } catch (...) {
        TellStartFailure(machine, StartFailure::Exception, "unknown exception");
    }
    return ExitCodeOf(StartFailure::Exception);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    // The window has closed and the log has its last line: the process ends here,
    // without the destructors of static objects that a late engine thread may still use.
    ExitProcess(static_cast<UINT>(Run(commandLine)));
}

// klikzo.exe: start-up. With --selftest it checks the machine and exits with
// the result; otherwise it runs the main window until it is closed.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <string>
#include <thread>

#include "app/core/command_line.h"
#include "app/core/self_test.h"
#include "app/core/start_failure.h"
#ifdef KLIKZO_TEST_SWITCHES
#include "app/core/test_switches.h"
#endif
#include "platform/utf.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_hook_system.h"
#include "platform/win32/win32_input_system.h"
#include "platform/win32/win32_message_poster.h"
#include "storage/data_folder.h"
#include "storage/log.h"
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
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
        const std::wstring line = platform::Utf8ToWide(text + "\r\n");
        DWORD written = 0;
        WriteConsoleW(console, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(console);
    }
    FreeConsole();
}

// To the console as well as the log: a test bed keeps it, and the log may be what failed.
void TellStartFailure(Machine* machine, StartFailure failure, const std::string& detail) {
    const std::string text = StartFailureText(failure, detail);
    if (machine) machine->log.WriteLogEntry(text);
    WriteToConsole(text);
}

// The main window until it is closed; the exit code.
int RunMainWindow(Machine& machine, const CommandLine& command) {
    SessionServices services{machine.files, machine.hooks, machine.poster, machine.dataFolder, machine.log,
                             machine.injector};
    if (command.testDropHooksMs != 0) {
        std::thread([&machine, ms = command.testDropHooksMs] {
            Sleep(ms);
            machine.hooks.SimulateDroppedHooks();
        }).detach();
    }
    services.console = WriteToConsole;
    ui::MainWindow window(services, command.initialTab, command.testBlockWindowMs, command.play);
    ui::Dialog::SetErrorReporter([&machine, &window](const std::string& what, bool outOfMemory) {
        machine.log.WriteLogEntry("界面异常: " + what);
        if (outOfMemory) window.OnOutOfMemory();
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

int Run(const wchar_t* commandLine) {
    INITCOMMONCONTROLSEX controls{8, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Machine* machine = nullptr;
    bool playing = false;
    try {
        machine = new Machine;
        const CommandLine command =
            ParseCommandLine(platform::WideToUtf8(commandLine ? commandLine : L""), kTestSwitches);
        playing = command.play.has_value();
        if (command.selfTest) {
            SelfTestServices services{machine->files, machine->hooks, machine->input, machine->dataFolder,
                                      static_cast<int>(sizeof(INPUT)), WriteToConsole};
            return RunSelfTest(services, command.reportPath);
        }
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

// klikzo.exe: start-up. With --selftest it checks the machine and exits with
// the result; otherwise it runs the main window until it is closed.
#include <windows.h>
#include <commctrl.h>

#include <thread>

#include "app/core/command_line.h"
#include "app/core/self_test.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_hook_system.h"
#include "platform/win32/win32_input_system.h"
#include "platform/win32/win32_message_poster.h"
#include "storage/data_folder.h"
#include "storage/log.h"
#include "storage/text.h"
#include "ui/main_window.h"

using namespace klikzo;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    INITCOMMONCONTROLSEX controls{8, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // The machine, kept for the life of the process: an engine thread that
    // outlives the window may still use them.
    static platform::Win32FileSystem files;
    static platform::Win32InputSystem input;
    static platform::Win32HookSystem hooks;
    static platform::Win32MessagePoster poster;
    static DataFolder dataFolder(files);
    static Log log(files, dataFolder);
    static InputInjector injector(input);

    const CommandLine command = ParseCommandLine(WideToUtf8(commandLine ? commandLine : L""));
    if (command.selfTest) {
        SelfTestServices services{files, hooks, input, dataFolder, static_cast<int>(sizeof(INPUT))};
        return RunSelfTest(services, command.reportPath);
    }

    ui::CDialog::SetErrorReporter([](const std::string& what) { log.WriteLogEntry("界面异常: " + what); });
    SessionServices services{files, hooks, poster, dataFolder, log, injector};
    {
        if (command.testDropHooksMs != 0) {
            std::thread([ms = command.testDropHooksMs] {
                Sleep(ms);
                hooks.SimulateDroppedHooks();
            }).detach();
        }
        ui::CTapomatDlg window(services, command.initialTab, command.testBlockWindowMs);
        window.DoModal(nullptr);
    }
    return 0;
}

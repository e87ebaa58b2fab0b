#include <windows.h>

#include "platform/process.h"

namespace klikzo::platform {

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool IsProcessRunning(unsigned long pid) {
    if (pid == 0) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

}  // namespace klikzo::platform

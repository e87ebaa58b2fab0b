/*
 * Tells whether a process runs by opening it and looking at its exit code.
 */
#include <windows.h>

#include "platform/process.h"
#include "platform/win32/unique_handle.h"

namespace klikzo::platform {

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool IsProcessRunning(unsigned long pid) {
    if (pid == 0) return false;
    const UniqueKernelObject process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.Valid()) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so a successful
    // open does not settle it.
    return GetExitCodeProcess(process.Get(), &code) && code == STILL_ACTIVE;
}

}  // namespace klikzo::platform

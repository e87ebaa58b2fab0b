/*
 * Gives this process's id and probes others with signal 0, which checks without delivering
 * anything.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"

namespace klikzo::platform {

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool IsProcessRunning(unsigned long pid) {
    // To kill, 0 means the caller's own process group, so it would seem to be running.
    if (pid == 0) return false;
    // EPERM still proves that the process exists; it just may not be signalled.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace klikzo::platform

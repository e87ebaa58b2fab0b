#pragma once

namespace klikzo::platform {

unsigned long CurrentProcessId();
// True while a process of that id runs (or may: one we may not look at counts as running).
bool IsProcessRunning(unsigned long pid);

}  // namespace klikzo::platform

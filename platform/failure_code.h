#pragma once

#include <string>

namespace klikzo::platform {

// The system's error code of a call of the platform that failed on this thread,
// noted where it failed, before other calls could overwrite it: the log line that
// tells of the failure carries it.
void NoteFailureCode(unsigned long code);
// "（错误 N）" for the code noted last on this thread, which is forgotten then; "" when none was.
std::string TakeFailureNote();

}  // namespace klikzo::platform

/*
 * Holds one code per thread; taking it resets it to 0, so a noted 0 reads as none.
 */
#include "platform/failure_code.h"

namespace klikzo::platform {

namespace {
thread_local unsigned long noted = 0;
}

void NoteFailureCode(unsigned long code) { noted = code; }

std::string TakeFailureNote() {
    const unsigned long code = noted;
    noted = 0;
    return code == 0 ? std::string() : "（错误 " + std::to_string(code) + "）";
}

}  // namespace klikzo::platform

/*
 * Writes text lines to a file and supplies the times to stamp them with. Until Open has succeeded,
 * Write drops its line silently; Writef formats into a stack buffer and passes the result to
 * Write. The clock reads the counter's frequency and start once, in its constructor, and derives
 * both of its results from them.
 */
#include "tools/probe/probe_log.h"

#include <cstdarg>
#include <cstdio>

namespace probe {

ProbeLog::~ProbeLog() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool ProbeLog::Open(const std::wstring& path) {
    // CREATE_ALWAYS empties a log that already exists.
    file_ = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file_ != INVALID_HANDLE_VALUE;
}

void ProbeLog::Write(const std::string& line) {
    if (file_ == INVALID_HANDLE_VALUE) return;
    std::string text = line + "\n";
    // One WriteFile per line: a reader that keeps only LF-terminated lines never sees half of one.
    DWORD written = 0;
    WriteFile(file_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void ProbeLog::Writef(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Negative means the formatting failed. A length beyond the buffer is no failure: the cut text
    // is still written.
    if (length < 0) return;
    Write(buffer);
}

ProbeClock::ProbeClock() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
}

double ProbeClock::Seconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
}

double ProbeClock::StartSeconds() const {
    // Whole seconds and the remainder apart, so a large counter loses no microseconds.
    const long long whole = start_.QuadPart / frequency_.QuadPart;
    // At 10,000,000 ticks a second, a start of 25,000,000 splits into 2 whole seconds and
    // 5,000,000 ticks, giving 2.5.
    const long long rest = start_.QuadPart % frequency_.QuadPart;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(frequency_.QuadPart);
}

}  // namespace probe

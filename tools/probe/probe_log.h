#pragma once

#include <windows.h>

#include <string>

namespace probe {

// The probe's log: one line per write, straight to the file (no buffer of our own), so a
// reader on the other side of Wine sees each line as soon as it is written. Others may read,
// write or delete the file while it is open.
class ProbeLog {
public:
    ProbeLog() = default;
    ProbeLog(const ProbeLog&) = delete;
    ProbeLog& operator=(const ProbeLog&) = delete;
    ~ProbeLog();

    bool Open(const std::wstring& path);
    // Appends `line` and a LF.
    void Write(const std::string& line);
    // printf-style; the result is cut at 1023 characters.
    void Writef(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

// Seconds since the clock was made, from the performance counter.
class ProbeClock {
public:
    ProbeClock();
    double Seconds() const;
    // The counter's reading at time zero, in seconds, so that other processes' readings of the
    // same counter can be set against the stamps.
    double StartSeconds() const;

private:
    LARGE_INTEGER start_{};
    LARGE_INTEGER frequency_{};
};

}  // namespace probe

/*
 * Turns wide text into UTF-8 and writes it to standard output or standard error, or into a
 * CapturedOutput while one exists. The switch is one global pointer that the CapturedOutput
 * constructor sets and its destructor clears, and WriteTo looks at it on each call. Captures
 * therefore do not nest: the end of an inner one would also end the outer one.
 */
#include "tools/driver/output.h"

#include <windows.h>

namespace driver {

namespace {

CapturedOutput* capturedOutput = nullptr;

void WriteTo(DWORD which, const std::string& bytes) {
    if (capturedOutput) {
        (which == STD_ERROR_HANDLE ? capturedOutput->err : capturedOutput->out) += bytes;
        return;
    }
    HANDLE handle = GetStdHandle(which);
    // A process without standard handles gets null here, and its output is dropped.
    if (!handle || handle == INVALID_HANDLE_VALUE) return;
    size_t done = 0;
    // WriteFile may take fewer bytes than offered, for instance on a pipe, so the rest is offered
    // again until it is gone or a write fails.
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                       nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

}  // namespace

std::string ToUtf8(const std::wstring& text) {
    // The conversion treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call just measures. As the length is passed explicitly, no terminator is counted
    // and embedded nulls survive.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                        nullptr);
    return bytes;
}

void Print(const std::wstring& text) { WriteTo(STD_OUTPUT_HANDLE, ToUtf8(text)); }

void PrintLine(const std::wstring& text) { Print(text + L"\n"); }

std::wstring RectText(long left, long top, long right, long bottom) {
    return std::to_wstring(left) + L"," + std::to_wstring(top) + L"," + std::to_wstring(right) + L"," +
           std::to_wstring(bottom);
}

void Complain(const std::wstring& text) {
    WriteTo(STD_ERROR_HANDLE, ToUtf8(L"klikzo-driver: " + text + L"\n"));
}

CapturedOutput::CapturedOutput() { capturedOutput = this; }

CapturedOutput::~CapturedOutput() { capturedOutput = nullptr; }

}  // namespace driver

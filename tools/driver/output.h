#pragma once

#include <string>

namespace driver {

std::string ToUtf8(const std::wstring& text);

// UTF-8 bytes straight to the handle, so a pipe read from Linux gets them unchanged.
void Print(const std::wstring& text);
void PrintLine(const std::wstring& text);
// "left,top,right,bottom"
std::wstring RectText(long left, long top, long right, long bottom);

void Complain(const std::wstring& text);

// While one lives, what Print and Complain write goes into its strings instead (--serve).
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string out, err;
};

}  // namespace driver

#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

struct DriverOptions {
    std::wstring caption = L"Klikzo";  // of the main window and of message boxes
    std::wstring window;               // address controls of this dialog instead of the main window
    DWORD pid = 0;                     // only windows of this process; 0 for any
    double waitSeconds = 0;           // keep looking this long for what the command needs
    bool force = false;                // act on hidden or disabled controls too
};

struct DriverCommand {
    DriverOptions options;
    std::wstring name;
    std::vector<std::wstring> args;
};

// klikzo-driver.exe [OPTIONS] COMMAND [ARGS]; options come before the command, so that a text
// argument may start with "--". `args` excludes the program name.
bool ParseDriverCommandLine(const std::vector<std::wstring>& args, DriverCommand& command,
                            std::wstring& error);

// Checks arguments against a pattern, one letter each: i control id, n index (0 or more),
// c check state (0, 1 or 2), b button name, t any text, s seconds. Letters after '?' are optional.
bool CheckArguments(const char* pattern, const std::vector<std::wstring>& args, std::wstring& error);

// Decimal, or hexadecimal with 0x. False when the text is not entirely a number in range.
bool ParseInteger(const std::wstring& text, long long low, long long high, long long& value);
bool ParseSeconds(const std::wstring& text, double& seconds);

// ok, cancel, abort, retry, ignore, yes, no, tryagain, continue <-> IDOK ... IDCONTINUE; 0 or null
// for anything else.
int ButtonId(const std::wstring& name);
const wchar_t* ButtonName(int id);

}  // namespace driver

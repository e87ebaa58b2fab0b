/*
 * Turns a program path and its arguments into one command line and starts the program from it.
 * StartProgram quotes each part through QuoteArgument, picks the working folder, stamps the clock
 * and only then creates the process.
 */
#include "tools/startup_clock/process_launch.h"

namespace startup {

std::wstring QuoteArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    // Length of the current run of backslashes, held back until the next character shows whether
    // to double it. a"b becomes "a\"b".
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

bool StartProgram(const bench::BenchClock& clock, const std::wstring& program,
                  const std::vector<std::wstring>& arguments, Launch& launch, DWORD& error) {
    std::wstring command_line = QuoteArgument(program);
    for (const auto& argument : arguments) command_line += L" " + QuoteArgument(argument);
    // A program's data folder is the folder of its exe, as when a user starts it from Explorer.
    std::wstring folder = program;
    const size_t slash = folder.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? L"." : folder.substr(0, slash);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    launch.seconds = clock.Now();
    // CreateProcessW may write to the command line, hence the mutable buffer.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &launch.process)) {
        error = GetLastError();
        return false;
    }
    return true;
}

}  // namespace startup

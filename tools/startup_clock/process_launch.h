#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tools/bench/bench_clock.h"

namespace startup {

struct Launch {
    PROCESS_INFORMATION process{};
    double seconds = 0;  // the counter read just before CreateProcessW
};

// One argument as CommandLineToArgvW and the C runtime split it back out.
std::wstring QuoteArgument(const std::wstring& argument);

// Starts `program` with `arguments` in its own folder. False with GetLastError's code when it did not start.
bool StartProgram(const bench::BenchClock& clock, const std::wstring& program,
                  const std::vector<std::wstring>& arguments, Launch& launch, DWORD& error);

}  // namespace startup

#pragma once

#include <string>

namespace driver {

// Exit codes.
constexpr int kDone = 0;
constexpr int kNotFound = 1;
constexpr int kBadCommandLine = 2;
constexpr int kRefused = 3;

// Ends a command: main() says why on stderr and exits with the code.
struct Failure {
    int code;
    std::wstring why;
};

}  // namespace driver

#pragma once

#include <string>
#include <vector>

namespace bench {

enum class Command { kSleep, kSend, kHandover, kNow };

struct BenchOptions {
    Command command = Command::kNow;
    // sleep
    unsigned sleep_ms = 0;
    unsigned sleep_count = 0;
    // send
    std::vector<unsigned> keys;
    unsigned gap_ms = 100;
    unsigned hold_ms = 0;  // from a key-down to its key-up
    unsigned repeat = 1;
    // handover
    unsigned handover_count = 0;
    unsigned handover_gap_ms = 0;
};

// klikzo-bench sleep MS COUNT | send VK [VK...] [--gap MS] [--hold MS] [--count N] | handover COUNT GAP_MS | now
// `args` excludes the program name. On a bad command line, returns false and says why.
bool ParseBenchOptions(const std::vector<std::string>& args, BenchOptions& options, std::string& error);

}  // namespace bench

#pragma once

#include <string>
#include <vector>

namespace bench {

enum class Command { Sleep, EngineWait, Send, Clicks, Handover, Now };

// One step of `clicks`: a left click at a point of the screen, held and followed by a wait.
struct ClickStep {
    int x = 0;
    int y = 0;
    unsigned holdMs = 0;
    unsigned waitMs = 0;
};

struct BenchOptions {
    Command command = Command::Now;
    // sleep
    unsigned sleepMs = 0;
    unsigned sleepCount = 0;
    // send
    std::vector<unsigned> keys;
    unsigned gapMs = 100;
    unsigned holdMs = 0;  // from a key-down to its key-up
    unsigned repeat = 1;
    // Waits with Sleep alone, a tick late at times: the thread's CPU is then what the
    // input calls cost, with no clock watched.
    bool sleepOnly = false;
    // A keyboard hook of the program's own that passes every key on (PassThroughHook); `cpu`
    // is then the whole process's, the hook's thread with it.
    bool ownHook = false;
    // clicks (with --count as `repeat`, --gap the time added after each pass's last wait)
    std::vector<ClickStep> clickSteps;
    // handover
    unsigned handoverCount = 0;
    unsigned handoverGapMs = 0;
};

// klikzo-bench sleep MS COUNT | wait MS COUNT | send VK [VK...] [--gap MS] [--hold MS] [--count N] [--sleep-only] [--own-hook] | clicks X,Y,HOLD,WAIT [...] [--count N] [--gap MS] | handover COUNT GAP_MS | now
// `args` excludes the program name. On a bad command line, returns false and says why.
bool ParseBenchOptions(const std::vector<std::string>& args, BenchOptions& options, std::string& error);

}  // namespace bench

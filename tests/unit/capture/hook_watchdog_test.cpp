/*
 * Feeds a fresh HookWatchdog pairs of running totals, events sent and events seen so far, and
 * checks its verdict after each pair and whether it is settled at the end.
 */
#include "capture/hook_watchdog.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace klikzo {
namespace {

// `settled`: after the last check, whether a later one could still speak without more input.
TEST(HookWatchdog, SpeaksOnlyWhenOurInputKeepsGoingOutUnseen) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> checks;  // sent, seen so far
        std::vector<bool> lost;
        bool settled;
    };
    // A check is quiet when enough was sent since the last one and none of it was seen; two in a
    // row report a loss. From 10,10 to 15,10 is the first, to 25,10 the second, so the third
    // verdict is true. Two events, as in 2,0, are too few to count.
    const Case cases[] = {
        {"nothing sent", {{0, 0}, {0, 0}, {0, 0}}, {false, false, false}, true},
        {"everything seen", {{10, 10}, {20, 20}, {30, 30}}, {false, false, false}, true},
        {"seen a little late", {{10, 8}, {20, 20}, {30, 29}}, {false, false, false}, true},
        {"a press and a release unseen", {{2, 0}, {2, 0}, {2, 0}}, {false, false, false}, true},
        {"unseen for one check", {{10, 0}}, {false}, false},
        {"unseen for two checks", {{10, 0}, {20, 0}}, {false, true}, true},
        {"unseen after being seen", {{10, 10}, {15, 10}, {25, 10}}, {false, false, true}, true},
        {"one quiet check then seen again", {{10, 0}, {20, 20}, {30, 20}}, {false, false, false}, false},
        {"after reinstalling, a fresh chance", {{10, 0}, {20, 0}, {30, 0}, {40, 0}}, {false, true, false, true},
         true},
    };
    for (const Case& c : cases) {
        HookWatchdog watchdog;
        std::vector<bool> lost;
        for (const auto& [sent, seen] : c.checks) lost.push_back(watchdog.HooksLost(sent, seen));
        EXPECT_EQ(lost, c.lost) << c.name;
        // Settled gets the total of the last check, so nothing new has gone out.
        EXPECT_EQ(watchdog.Settled(c.checks.back().first), c.settled) << c.name;
    }
}

}  // namespace
}  // namespace klikzo

// The kernel event behind the engine's stop and idle, with its mirror flag, under Wine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/manual_reset_event.h"

namespace klikzo::platform {
namespace {

TEST(ManualResetEvent, StaysAsTheLastChangeLeftIt) {
    struct Case {
        const char* changes;  // S = Set, R = Reset
        bool set;
    };
    const Case cases[] = {{"", false}, {"S", true}, {"SR", false}, {"RS", true},
                          {"SS", true}, {"RR", false}, {"SRS", true}, {"SSRR", false}};
    for (const Case& c : cases) {
        ManualResetEvent event;
        for (const char* change = c.changes; *change; ++change) {
            if (*change == 'S') event.Set(); else event.Reset();
        }
        EXPECT_EQ(event.WaitFor(0), c.set) << c.changes;
        EXPECT_EQ(event.WaitFor(0.005), c.set) << c.changes;  // the kernel's own answer
    }
}

TEST(ManualResetEvent, ASetFromAnotherThreadEndsAWait) {
    ManualResetEvent event;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.Set();
    });
    EXPECT_TRUE(event.WaitFor(5));
    setter.join();
}

// Both waits, the plain one and the precise one (a high-resolution timer where the
// system has one), last as long as asked and end at once when the event is set.
TEST(ManualResetEvent, EachWaitLastsItsLengthAndASetEndsItAtOnce) {
    const auto seconds = [](auto since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    for (const bool precise : {false, true}) {
        ManualResetEvent event;
        for (int i = 0; i < 2; ++i) {  // the second wait uses the timer the first one made
            const auto began = std::chrono::steady_clock::now();
            EXPECT_FALSE(event.WaitFor(0.02, precise)) << precise;
            EXPECT_GE(seconds(began), 0.015) << precise;
        }
        std::thread setter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            event.Set();
        });
        const auto began = std::chrono::steady_clock::now();
        EXPECT_TRUE(event.WaitFor(30, precise)) << precise;
        EXPECT_LT(seconds(began), 10.0) << precise;  // not the half minute
        setter.join();
    }
}

// A set racing a reset must not leave the flag saying "not set" while the kernel
// event is set: the next reset would then be skipped, and every later wait would
// end at once. Each round starts set, races one Set against one Reset, and resets.
TEST(ManualResetEvent, ASetRacingAResetLeavesTheTwoAgreeing) {
    constexpr int kRounds = 3000;
    ManualResetEvent event;
    std::atomic<int> round{-1};
    std::atomic<int> setsDone{-1};
    std::thread setter([&] {
        for (int r = 0; r < kRounds; ++r) {
            while (round.load() != r) {
            }
            event.Set();
            setsDone.store(r);
        }
    });
    int stuck = 0;
    for (int r = 0; r < kRounds; ++r) {
        event.Set();
        round.store(r);
        event.Reset();
        while (setsDone.load() != r) {
        }
        event.Reset();
        if (event.WaitFor(0)) {
            ++stuck;
            event.Set();  // start the next round from a known state
        }
    }
    setter.join();
    EXPECT_EQ(stuck, 0) << "rounds of " << kRounds << " that left the event set after a reset";
}

}  // namespace
}  // namespace klikzo::platform

// The engine's hand-over lock and condition, on the Windows primitives, under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/wait_condition.h"

namespace klikzo::platform {
namespace {

// Two threads hand a turn back and forth: a wake-up lost or a wait that ends
// with the lock not held shows as a hang (the bounded wait) or a wrong count.
TEST(WaitCondition, HandsATurnBackAndForthWithoutLosingAWake) {
    constexpr int kRounds = 2000;
    Mutex mutex;
    WaitCondition turned;
    int turn = 0;  // even: the main thread's, odd: the other's
    std::thread other([&] {
        for (int r = 0; r < kRounds; ++r) {
            std::lock_guard<Mutex> lock(mutex);
            if (!turned.WaitFor(mutex, 5000, [&] { return turn % 2 == 1; })) return;
            ++turn;
            turned.NotifyAll();
        }
    });
    int done = 0;
    for (; done < kRounds; ++done) {
        std::lock_guard<Mutex> lock(mutex);
        ++turn;
        turned.NotifyAll();
        if (!turned.WaitFor(mutex, 5000, [&] { return turn % 2 == 0; })) break;
    }
    other.join();
    EXPECT_EQ(done, kRounds);
    EXPECT_EQ(turn, 2 * kRounds);
}

TEST(WaitCondition, AWaitForGivesUpWhenTheTimeRunsOut) {
    Mutex mutex;
    WaitCondition never;
    std::lock_guard<Mutex> lock(mutex);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(never.WaitFor(mutex, 50, [] { return false; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
    EXPECT_TRUE(never.WaitFor(mutex, 50, [] { return true; }));
}

TEST(WaitCondition, ANotifyFromAnotherThreadEndsAWait) {
    Mutex mutex;
    WaitCondition ready;
    bool set = false;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<Mutex> lock(mutex);
        set = true;
        ready.NotifyOne();
    });
    {
        std::lock_guard<Mutex> lock(mutex);
        EXPECT_TRUE(ready.WaitFor(mutex, 5000, [&] { return set; }));
    }
    setter.join();
}

}  // namespace
}  // namespace klikzo::platform

#include "engine/stop_signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace klikzo {
namespace {

// On the real clock: a wait ends at its deadline, however long, and the stop ends it at
// once. Not a timing figure (those come from the timing run): the bounds are loose.
TEST(StopEvent, AWaitEndsAtItsDeadlineAndTheStopEndsItAtOnce) {
    StopEvent stop;
    std::vector<double> late;
    for (const double seconds : {0.0005, 0.003, 0.03}) {
        for (int i = 0; i < 5; ++i) {
            const double deadline = NowSeconds() + seconds;
            EXPECT_FALSE(stop.WaitUntil(deadline));
            late.push_back(NowSeconds() - deadline);
        }
    }
    EXPECT_GE(*std::min_element(late.begin(), late.end()), 0.0);  // never early
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.Set();
    });
    const double began = NowSeconds();
    EXPECT_TRUE(stop.WaitUntil(began + 60));
    EXPECT_LT(NowSeconds() - began, 10.0);  // not the minute
    stopper.join();
    EXPECT_TRUE(stop.Nap(5));
}

// A wait with milliseconds to go still naps a millisecond at most: the margin it
// keeps is that of such naps, not of an unlearned length.
TEST(StopEvent, TheNapMarginIsThatOfTheNapsWhateverIsLeft) {
    StopEvent stop;
    stop.Calibrate();
    for (const double left : {0.0002, 0.001, 0.0025, 0.009, 0.1, 5.0}) {
        EXPECT_EQ(stop.NapMargin(left), stop.NapMargin(0.0005)) << left;
    }
}

}  // namespace
}  // namespace klikzo

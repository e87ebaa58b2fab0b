#include "engine/pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_stop.h"

namespace klikzo {
namespace {

using testing::FakeStop;

// The gaps between consecutive deadlines, in whole milliseconds.
std::vector<long long> Gaps(const std::vector<long long>& deadlinesMs) {
    std::vector<long long> gaps;
    for (size_t i = 1; i < deadlinesMs.size(); ++i) gaps.push_back(deadlinesMs[i] - deadlinesMs[i - 1]);
    return gaps;
}

// A key job's rhythm: hold 30 ms, then 100 ms to the next press, five presses.
std::vector<long long> PressRhythm(FakeStop& stop) {
    Pacer pacer(stop);
    for (int press = 0; press < 5; ++press) {
        pacer.StopDuring(30);
        pacer.StopDuring(100);
    }
    return stop.DeadlinesMs();
}

TEST(Pacer, AStallLongerThanTheIntervalMovesTheScheduleOnInsteadOfBursting) {
    struct Case {
        const char* name;
        double stallSeconds;
        std::vector<long long> deadlinesMs;
    };
    const Case cases[] = {
        {"no stall: every deadline from the one before", 0, {30, 130, 160, 260, 290, 390, 420, 520, 550, 650}},
        // Late by less than 250 ms: played at once, the schedule kept, so nothing drifts.
        {"a short stall is caught up", 0.2, {30, 130, 160, 260, 290, 390, 420, 520, 550, 650}},
        // 5 s away during the third wait: the fourth is due now, and the rhythm goes on from there.
        {"a long stall goes on from now", 5, {30, 130, 160, 5160, 5190, 5290, 5320, 5420, 5450, 5550}},
        {"a machine asleep for an hour", 3600, {30, 130, 160, 3600160, 3600190, 3600290, 3600320, 3600420,
                                                 3600450, 3600550}},
    };
    for (const Case& c : cases) {
        FakeStop stop;
        stop.stallAtWait = 3;
        stop.stallSeconds = c.stallSeconds;
        EXPECT_EQ(PressRhythm(stop), c.deadlinesMs) << c.name;
    }
}

TEST(Pacer, LatenessCountsAgainstTheWaitsOwnInterval) {
    // A pass of events 2 s apart: 1.5 s late is within the interval, 2.5 s is not.
    for (const double stall : {3.5, 4.5}) {
        FakeStop stop;
        stop.stallAtWait = 1;
        stop.stallSeconds = stall;
        Pacer pacer(stop);
        pacer.BeginPass();
        for (int i = 1; i <= 3; ++i) pacer.StopAt(2.0 * i);
        const std::vector<long long> expected =
            stall < 4 ? std::vector<long long>{2000, 4000, 6000} : std::vector<long long>{2000, 6500, 8500};
        EXPECT_EQ(stop.DeadlinesMs(), expected) << stall;
    }
}

TEST(Pacer, APassMovedOnKeepsItsSpacingAndTheNextPassCountsFromItsEnd) {
    FakeStop stop;
    stop.stallAtWait = 2;
    stop.stallSeconds = 5;
    Pacer pacer(stop);
    for (int pass = 0; pass < 2; ++pass) {
        pacer.BeginPass();
        for (int i = 0; i < 4; ++i) pacer.StopAt(0.010 * i);
        pacer.StopDuring(100);
    }
    EXPECT_EQ(Gaps(stop.DeadlinesMs()), (std::vector<long long>{10, 5000, 10, 100, 0, 10, 10, 10, 100}));
}

}  // namespace
}  // namespace klikzo

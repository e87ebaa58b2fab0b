/*
 * Checks when a status text is posted, so that telling it doesn't delay the events of a run. A
 * text is held when told, then goes out during a wait with room for it, at a wait or look once it
 * is 80 ms old, or at a flush. The fake stop supplies the clock and records each deadline, which
 * shows how a wait was split.
 */
#include "engine/quiet_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fake_stop.h"

namespace klikzo {
namespace {

using testing::FakeStop;

// What was posted, and where the fake clock stood then (ms from the start).
struct Told {
    std::string text;
    long long atMs;
    bool operator==(const Told& other) const { return text == other.text && atMs == other.atMs; }
};

struct QuietStatusTest : ::testing::Test {
    FakeStop stop;
    std::vector<Told> told;
    // Declared after the two members it uses. Rounding matters: the difference of two clock values
    // may fall just under a whole millisecond.
    QuietStatus status{stop, [this](const std::string& text) {
                           told.push_back({text, std::llround((stop.now - FakeStop::kStart) * 1e3)});
                       }};

    double At(double ms) const { return FakeStop::kStart + ms / 1e3; }
};

TEST_F(QuietStatusTest, ATextIsPostedAMomentIntoTheFirstWaitWithRoomAndTheWaitStillEndsOnTime) {
    status.Tell("执行中…");
    EXPECT_FALSE(status.IsSet());
    EXPECT_TRUE(told.empty());  // not as the first event goes out
    EXPECT_FALSE(status.WaitUntil(At(30)));
    EXPECT_EQ(told, (std::vector<Told>{{"执行中…", 1}}));
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{1, 30}));
    EXPECT_EQ(stop.now, At(30));

    // Nothing waiting: the wait is the stop's own.
    EXPECT_FALSE(status.WaitUntil(At(60)));
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{1, 30, 60}));
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(QuietStatusTest, ShortWaitsKeepTheTextUntilItIsEightyMillisecondsOld) {
    status.Tell("执行中…");
    // Each wait is only 2 ms, too short to give up a moment of it for the text.
    for (int ms = 2; ms <= 78; ms += 2) EXPECT_FALSE(status.WaitUntil(At(ms)));
    EXPECT_TRUE(told.empty());
    // The newest text is the one told; the 80 ms count from the first.
    status.Tell("执行中… 已执行 39 次");
    // This wait begins at 78 ms, before the text is old enough, and is itself short, so the text
    // stays.
    EXPECT_FALSE(status.WaitUntil(At(81)));
    EXPECT_TRUE(told.empty());
    // Now the clock stands at 81 ms, so the text goes out before the wait, not at 83.
    EXPECT_FALSE(status.WaitUntil(At(83)));
    EXPECT_EQ(told, (std::vector<Told>{{"执行中… 已执行 39 次", 81}}));
}

TEST_F(QuietStatusTest, ARunThatNeverWaitsHasItsTextPostedAtALook) {
    status.Tell("执行中…");
    stop.now = At(79);
    EXPECT_FALSE(status.IsSet());
    EXPECT_TRUE(told.empty());
    stop.now = At(81);
    EXPECT_FALSE(status.IsSet());
    EXPECT_EQ(told, (std::vector<Told>{{"执行中…", 81}}));
}

TEST_F(QuietStatusTest, AStopWhileSettlingEndsTheWaitAndTheTextWaitsForTheFlush) {
    // Stops at the first wait, which is the 1 ms settling one and not the caller's 30 ms.
    stop = FakeStop::AtWait(1);
    status.Tell("执行中…");
    EXPECT_TRUE(status.WaitUntil(At(30)));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(stop.DeadlinesMs(), (std::vector<long long>{1}));
    status.Flush();
    status.Flush();  // once
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace klikzo

#include "engine/pointer_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace klikzo {
namespace {

using platform::Point;

// What the hooks see after a run begins with the pointer at (100, 100) and a distance of 30:
// moves the run made itself (reported unmarked, as SetCursorPos's may be), and the user's.
TEST(PointerWatch, OnlyAUserMoveFartherThanTheDistanceFromTheRunsPointerStopsTheRun) {
    const struct {
        const char* name;
        std::vector<Point> putByTheRun;  // in order, after the start
        std::vector<Point> seen;         // by the hooks, in order
        std::vector<bool> stops;
    } cases[] = {
        {"a user move below the distance", {}, {{120, 100}}, {false}},
        {"a user move at the distance", {}, {{130, 100}}, {false}},
        {"a user move just beyond it", {}, {{131, 100}}, {true}},
        {"diagonal, within the circle", {}, {{121, 121}}, {false}},
        {"diagonal, beyond the circle though no axis is", {}, {{122, 122}}, {true}},
        {"small moves that add up", {}, {{110, 100}, {120, 100}, {135, 100}}, {false, false, true}},
        {"the run's own move, reported", {{500, 500}}, {{500, 500}}, {false}},
        {"a user move near the run's last point", {{500, 500}}, {{520, 500}}, {false}},
        {"a user move back near where the run began", {{500, 500}}, {{101, 100}}, {true}},
        {"a late report of where the run found the pointer", {{500, 500}}, {{100, 100}}, {false}},
        {"the run's earlier move, reported late", {{500, 500}, {900, 100}}, {{500, 500}, {900, 100}}, {false, false}},
        {"two hundred clicks at one point", std::vector<Point>(200, Point{640, 400}),
         std::vector<Point>(200, Point{640, 400}), std::vector<bool>(200, false)},
        {"post mode: no move of the run's", {}, {{100, 100}, {129, 100}, {100, 140}}, {false, false, true}},
        {"it stops once", {}, {{200, 100}, {300, 100}}, {true, false}},
    };
    for (const auto& c : cases) {
        PointerWatch watch;
        watch.Arm(30);
        watch.Begin({100, 100});
        for (const Point& p : c.putByTheRun) watch.Put(p);
        std::vector<bool> stops;
        for (const Point& p : c.seen) stops.push_back(watch.UserMovedAway(p));
        EXPECT_EQ(stops, c.stops) << c.name;
    }
}

// Nothing watches while idle, before the first step, once the run is over, or when unarmed.
TEST(PointerWatch, NothingStopsOutsideAnArmedRun) {
    PointerWatch watch;
    EXPECT_FALSE(watch.UserMovedAway({1000, 1000}));  // idle
    watch.Arm(30);
    EXPECT_FALSE(watch.UserMovedAway({1000, 1000}));  // armed, the first step not due yet
    watch.Begin({0, 0});
    watch.End();
    EXPECT_FALSE(watch.UserMovedAway({1000, 1000}));  // over
    watch.Arm(0);
    watch.Begin({0, 0});
    EXPECT_FALSE(watch.UserMovedAway({1000, 1000}));  // a run without the watch
    watch.Arm(30);
    watch.Begin({0, 0});
    EXPECT_TRUE(watch.UserMovedAway({1000, 1000}));  // the next armed run watches again
}

// A new run starts from its own pointer: the points an earlier run put the pointer at are not its own.
TEST(PointerWatch, EachRunStartsAfresh) {
    PointerWatch watch;
    watch.Arm(30);
    watch.Begin({0, 0});
    watch.Put({500, 500});
    watch.End();
    watch.Arm(30);
    watch.Begin({0, 0});
    EXPECT_TRUE(watch.UserMovedAway({500, 500}));
}

}  // namespace
}  // namespace klikzo

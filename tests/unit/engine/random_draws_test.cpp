#include "engine/random_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace klikzo {
namespace {

struct Moments {
    double min, max, mean, sd;
};

Moments Of(const std::vector<double>& values) {
    Moments m{values.front(), values.front(), 0, 0};
    for (const double v : values) {
        m.min = std::min(m.min, v);
        m.max = std::max(m.max, v);
        m.mean += v;
    }
    m.mean /= static_cast<double>(values.size());
    for (const double v : values) m.sd += (v - m.mean) * (v - m.mean);
    m.sd = std::sqrt(m.sd / static_cast<double>(values.size() - 1));
    return m;
}

// Each delay uniform over [max(0, d - x), d + x]: its bounds, its mean and its spread,
// which for a uniform of width w is w / sqrt(12).
TEST(RandomDraws, DelaysAreUniformOverTheirRhythm) {
    struct Case {
        double delay, jitter, low, high;
    };
    const Case cases[] = {
        {50, 20, 30, 70},
        {80, 0, 80, 80},   // no jitter: the delay itself, no draw
        {10, 20, 0, 30},   // a jitter beyond the delay: the lower end is 0
        {0, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " ± " + std::to_string(c.jitter));
        RandomDraws draws(42);
        std::vector<double> delays;
        for (int i = 0; i < 100000; ++i) delays.push_back(draws.DelayMs(c.delay, c.jitter));
        const Moments m = Of(delays);
        EXPECT_GE(m.min, c.low);
        EXPECT_LE(m.max, c.high);
        EXPECT_NEAR(m.mean, (c.low + c.high) / 2, (c.high - c.low) * 0.005 + 1e-9);
        EXPECT_NEAR(m.sd, (c.high - c.low) / std::sqrt(12.0), (c.high - c.low) * 0.005 + 1e-9);
        if (c.jitter > 0) {
            // Spread over the whole range: each tenth of it holds about a tenth of the draws.
            std::vector<int> tenths(10);
            for (const double d : delays) ++tenths[std::min(9, static_cast<int>((d - c.low) / (c.high - c.low) * 10))];
            for (const int n : tenths) EXPECT_NEAR(n, 10000, 500);
        }
    }
}

// A replayed event's offset and a gap's range: uniform between the two ends, negative ones
// too; a range that is a point gives that point without using up a draw.
TEST(RandomDraws, BetweenIsUniformOverItsRange) {
    RandomDraws draws(42);
    std::vector<double> offsets;
    for (int i = 0; i < 100000; ++i) offsets.push_back(draws.Between(-10, 10));
    const Moments m = Of(offsets);
    EXPECT_GE(m.min, -10);
    EXPECT_LE(m.max, 10);
    EXPECT_NEAR(m.mean, 0, 0.1);
    EXPECT_NEAR(m.sd, 20 / std::sqrt(12.0), 0.1);

    RandomDraws a(9), b(9);
    EXPECT_EQ(a.Between(250, 250), 250);
    EXPECT_EQ(a.Between(0, 1), b.Between(0, 1));
}

TEST(RandomDraws, TheSameSeedDrawsTheSameDelaysAndPoints) {
    RandomDraws a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.DelayMs(50, 20), b.DelayMs(50, 20));
        EXPECT_EQ(a.InDisc({100, 100}, 10, {0, 0, 1920, 1080}), b.InDisc({100, 100}, 10, {0, 0, 1920, 1080}));
    }
}

// Uniform over the area: the mean distance from the centre is 2r/3, and half the
// points lie beyond r/sqrt(2); uniform over the radius would give r/2 and a quarter.
TEST(RandomDraws, PointsAreUniformOverTheDiscAndStayWithinItAndTheScreen) {
    const platform::Rect screen{0, 0, 1920, 1080};
    RandomDraws draws(2026);
    const int radius = 10;
    std::set<std::pair<int, int>> distinct;
    double sum = 0;
    int outer = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const platform::Point p = draws.InDisc({500, 500}, radius, screen);
        const double distance = std::hypot(p.x - 500, p.y - 500);
        ASSERT_LE(distance, radius);
        sum += distance;
        outer += distance > radius / std::sqrt(2.0) ? 1 : 0;
        distinct.insert({p.x, p.y});
    }
    EXPECT_NEAR(sum / n, 2.0 * radius / 3, 0.02 * 2.0 * radius / 3);
    EXPECT_NEAR(static_cast<double>(outer) / n, 0.5, 0.03);
    EXPECT_GE(distinct.size(), 300u);  // about pi r^2 pixels

    // At the screen's corner only the quarter inside it is drawn from.
    for (int i = 0; i < 1000; ++i) {
        const platform::Point p = draws.InDisc({0, 0}, radius, screen);
        EXPECT_TRUE(screen.Contains(p)) << p.x << "," << p.y;
    }
    // Negative coordinates: a monitor left of the main one.
    const platform::Rect twoScreens{-1920, 0, 1920, 1080};
    for (int i = 0; i < 1000; ++i) EXPECT_LE(draws.InDisc({-1000, 500}, radius, twoScreens).x, -990);
    // No area: the point itself, and no draw used up.
    EXPECT_EQ(draws.InDisc({7, 8}, 0, screen), (platform::Point{7, 8}));
}

}  // namespace
}  // namespace klikzo

#include "engine/random_draws.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace klikzo {

double RandomDraws::DelayMs(double delayMs, double jitterMs) {
    if (jitterMs <= 0) return delayMs;
    return Between(std::max(0.0, delayMs - jitterMs), delayMs + jitterMs);
}

double RandomDraws::Between(double low, double high) {
    if (high <= low) return low;
    std::uniform_real_distribution<double> draw(low, high);
    return draw(generator_);
}

platform::Point RandomDraws::InDisc(platform::Point centre, int radius, const platform::Rect& bounds) {
    if (radius <= 0) return centre;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr double kTwoPi = 6.283185307179586;
    const double limit = static_cast<double>(radius) * radius;
    // Rounding to a pixel may leave the disc, and the disc may reach past the screen's
    // edge: such a draw is drawn again, which keeps the rest uniform.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // The square root spreads the draws evenly over the area, not thicker at the centre.
        const double distance = radius * std::sqrt(unit(generator_));
        const double angle = kTwoPi * unit(generator_);
        const int dx = static_cast<int>(std::lround(distance * std::cos(angle)));
        const int dy = static_cast<int>(std::lround(distance * std::sin(angle)));
        const platform::Point p{centre.x + dx, centre.y + dy};
        if (static_cast<double>(dx) * dx + static_cast<double>(dy) * dy <= limit && bounds.Contains(p)) return p;
    }
    return centre;
}

std::uint64_t FreshSeed() {
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32) ^ ticks;
}

}  // namespace klikzo

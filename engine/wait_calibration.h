#pragma once

#include <array>
#include <cstddef>

namespace klikzo {

// How late this system's kernel waits end, learned from the last waits of about
// the same length. A deadline's wait ends its kernel wait that much early and
// watches the clock for the rest: it spins no longer than the waits of this
// system need, where a fixed window has to fit the worst of every system.
class WaitCalibration {
public:
    // The margin covers this share of the recent waits, with a little to spare,
    // and never exceeds `ceiling`.
    explicit WaitCalibration(double percentile = 0.99, double ceiling = kCeiling)
        : percentile_(percentile), ceiling_(ceiling) {}

    // How long before its end a wait of `seconds` should be asked to end.
    double Margin(double seconds) const;
    // A wait of `seconds` ended `late` seconds after it was asked to (negative: early).
    void Record(double seconds, double late);

    // Before a length has this many waits behind it, the margin is the safe one.
    static constexpr size_t kLearnAfter = 16;
    static constexpr size_t kRemembered = 256;
    static constexpr double kUnlearnedMargin = 0.0015;
    // However the waits went, no less than the floor, and by default no more than the ceiling.
    static constexpr double kFloor = 0.0002;
    static constexpr double kCeiling = 0.003;
    // Added to the percentile: the waits to come are not the ones recorded.
    static constexpr double kSpare = 0.0001;

private:
    // Waits below 2, 8, 32 and 128 ms, and longer.
    static constexpr size_t kLengths = 5;
    static size_t LengthOf(double seconds);

    struct Recent {
        std::array<double, kRemembered> late{};
        size_t count = 0;  // recorded so far, up to kRemembered
        size_t next = 0;
        double margin = kUnlearnedMargin;
    };
    double percentile_;
    double ceiling_;
    std::array<Recent, kLengths> recent_{};
};

}  // namespace klikzo

#pragma once

#include <cstdint>
#include <random>

#include "platform/window_handle.h"

namespace klikzo {

// The random parts of a run: a delay drawn from its rhythm, a click's point drawn
// from its area, a replayed event's offset, a gap drawn from its range. Seeded, so
// that a test sees the same draws every time.
class RandomDraws {
public:
    explicit RandomDraws(std::uint64_t seed) : generator_(seed) {}

    // Uniform over [max(0, delay - jitter), delay + jitter], in milliseconds with
    // their fractions; nothing evens the draws out.
    double DelayMs(double delayMs, double jitterMs);
    // Uniform over [low, high], with fractions; `low` itself, and no draw, when the
    // range is a point.
    double Between(double low, double high);
    // Uniform over the area of the disc of `radius` pixels around `centre` (not
    // over its radius), as a whole pixel no further than `radius` from it and
    // inside `bounds`; the centre itself when the draws keep missing.
    platform::Point InDisc(platform::Point centre, int radius, const platform::Rect& bounds);

private:
    std::mt19937_64 generator_;
};

// A seed of its own for each run.
std::uint64_t FreshSeed();

}  // namespace klikzo

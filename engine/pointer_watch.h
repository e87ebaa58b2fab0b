#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/input_system.h"

namespace klikzo {

// Tells the user's mouse from a run's own pointer, so that a move of the user's stops the
// run: where the run found the pointer as its first step came due, and every point it put
// the pointer at since. The engine thread writes, the hook thread reads, the window's thread
// arms it before a run.
class PointerWatch {
public:
    // How far the user's mouse may move from the run's pointer, in pixels; 0 for no watch.
    // For the run handed over next.
    void Arm(std::uint32_t px);
    bool Armed() const { return armedPx_.load(std::memory_order_relaxed) != 0; }
    // The engine thread: the run's first step is due, with the pointer at `at`.
    void Begin(platform::Point at);
    // The engine thread: the run puts the pointer at `at`, just before it goes there.
    void Put(platform::Point at);
    // The run is over.
    void End() { active_.store(false); }

    // The hook thread: the pointer went to `at` on input not marked as the run's. True
    // once a run, the first time that lies farther than the armed distance (a straight
    // line) from where the run last had it, unless it is a point the run found or put it at
    // lately: a system may report such a move unmarked, and late.
    bool UserMovedAway(platform::Point at);

private:
    static constexpr std::size_t kRecentPoints = 8;
    static std::uint64_t Packed(platform::Point at);

    std::atomic<std::uint32_t> armedPx_{0};
    std::atomic<bool> active_{false};
    std::atomic<std::uint64_t> latest_{0};
    std::array<std::atomic<std::uint64_t>, kRecentPoints> recent_{};
    std::atomic<std::uint32_t> nextRecent_{0};
};

}  // namespace klikzo

#include "engine/pointer_watch.h"

namespace klikzo {

namespace {

// No point: never one the run put the pointer at.
constexpr std::uint64_t kNoPoint = ~std::uint64_t{0};

}  // namespace

std::uint64_t PointerWatch::Packed(platform::Point at) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.x)) << 32) | static_cast<std::uint32_t>(at.y);
}

void PointerWatch::Arm(std::uint32_t px) {
    active_.store(false);
    armedPx_.store(px);
}

void PointerWatch::Begin(platform::Point at) {
    // Where the run found the pointer counts as its own too: a report of a move the run made may
    // still say where the pointer was before it.
    for (auto& point : recent_) point.store(kNoPoint, std::memory_order_relaxed);
    recent_[0].store(Packed(at));
    nextRecent_.store(1);
    latest_.store(Packed(at));
    active_.store(Armed());
}

void PointerWatch::Put(platform::Point at) {
    const std::uint64_t packed = Packed(at);
    recent_[nextRecent_.fetch_add(1, std::memory_order_relaxed) % kRecentPoints].store(packed);
    latest_.store(packed);
}

bool PointerWatch::UserMovedAway(platform::Point at) {
    if (!active_.load()) return false;
    const std::uint64_t packed = Packed(at);
    for (const auto& point : recent_) {
        if (point.load(std::memory_order_relaxed) == packed) return false;
    }
    const std::uint64_t latest = latest_.load();
    const std::int64_t dx = static_cast<std::int64_t>(at.x) - static_cast<std::int32_t>(latest >> 32);
    const std::int64_t dy = static_cast<std::int64_t>(at.y) - static_cast<std::int32_t>(latest & 0xFFFFFFFFu);
    const std::int64_t px = armedPx_.load(std::memory_order_relaxed);
    if (dx * dx + dy * dy <= px * px) return false;
    return active_.exchange(false);
}

}  // namespace klikzo

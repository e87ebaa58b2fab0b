#include "model/move_thinning.h"

namespace klikzo {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsMove(const RecordedEvent& e) { return e.family == EventFamily::Mouse && e.action == EventAction::Move; }
bool IsButtonOrWheel(const RecordedEvent& e) {
    return e.family == EventFamily::Mouse && (e.action == EventAction::Down || e.action == EventAction::Up ||
                                              e.action == EventAction::Wheel);
}

}  // namespace

EventSelection MovesToThin(const EventList& events, const EventSelection& scope, double pixels, double ms) {
    EventSelection thinned;
    const double pixels2 = pixels * pixels;
    const double seconds = ms / 1000;
    // A move is decided once the next move or press shows whether it was the last before a press.
    size_t pending = kNone;
    bool haveKept = false;
    RecordedEvent kept{};
    const EventSelection within = scope.Within(events.size());
    for (const IndexRange& r : within.Ranges()) {
        for (size_t i = r.begin; i < r.end; ++i) {
            const RecordedEvent& e = events[i];
            if (IsButtonOrWheel(e) && pending != kNone) {
                kept = events[pending];
                haveKept = true;
                pending = kNone;
                continue;
            }
            if (!IsMove(e)) continue;
            if (pending != kNone) thinned.Add(pending);
            pending = kNone;
            const double dx = e.x - kept.x, dy = e.y - kept.y;
            if (!haveKept || dx * dx + dy * dy >= pixels2 || e.t - kept.t >= seconds) {
                kept = e;
                haveKept = true;
            } else {
                pending = i;
            }
        }
        pending = kNone;  // what follows the stretch may need the pointer where it ended
    }
    return thinned;
}

}  // namespace klikzo

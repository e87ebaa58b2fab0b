#include "model/event_removal.h"

#include <algorithm>
#include <cstdint>

namespace klikzo {

namespace {

constexpr std::uint64_t kNotPressOrRelease = ~std::uint64_t{0};

// What a press or release holds down: a key (by code, or by scan code where the
// code is 0, as under Wine) or a mouse button.
std::uint64_t HeldInput(const RecordedEvent& e) {
    if (e.action != EventAction::Down && e.action != EventAction::Up) return kNotPressOrRelease;
    if (e.family == EventFamily::Key) return e.vk != 0 ? e.vk : (std::uint64_t{1} << 32) | e.scan;
    if (e.family == EventFamily::Mouse) return (std::uint64_t{2} << 32) | e.button;
    return kNotPressOrRelease;
}

// What is down at a point of the list: rarely more than a few inputs, so a plain vector.
class HeldInputs {
public:
    void Apply(const RecordedEvent& e) {
        const std::uint64_t input = HeldInput(e);
        if (input == kNotPressOrRelease) return;
        auto it = std::find(held_.begin(), held_.end(), input);
        if (e.action == EventAction::Down) {
            if (it == held_.end()) held_.push_back(input);  // a key's repeats are one hold
        } else if (it != held_.end()) {
            held_.erase(it);
        }
    }
    bool ReleasesHeld(const RecordedEvent& e) const {
        return e.action == EventAction::Up &&
               std::find(held_.begin(), held_.end(), HeldInput(e)) != held_.end();
    }

private:
    std::vector<std::uint64_t> held_;
};

// The last index outside `remove`, or events.size() when there is none.
size_t LastKept(size_t size, const EventSelection& remove) {
    size_t at = size;
    for (auto r = remove.Ranges().rbegin(); r != remove.Ranges().rend(); ++r) {
        if (r->end < at) return at - 1;
        at = std::min(at, r->begin);
    }
    return at == 0 ? size : at - 1;
}

}  // namespace

void RemoveEvents(EventList& events, const EventSelection& remove, EditUndo& undo) {
    const EventSelection within = remove.Within(events.size());
    if (within.Empty()) return;
    const size_t size = events.size();
    const size_t lastKept = LastKept(size, within);
    HeldInputs held;
    std::vector<RecordedEvent> releasesAtEnd;
    undo.removedEvents.reserve(undo.removedEvents.size() + within.Count());
    undo.removed.Reserve(within.Ranges().size());
    const auto& ranges = within.Ranges();
    size_t write = 0, next = 0;
    for (size_t read = 0; read < size; ++read) {
        const RecordedEvent e = events[read];
        while (next < ranges.size() && ranges[next].end <= read) ++next;
        const bool removing = next < ranges.size() && ranges[next].begin <= read;
        if (!removing || (held.ReleasesHeld(e) && read < lastKept)) {
            held.Apply(e);
            events[write++] = e;
            continue;
        }
        if (held.ReleasesHeld(e)) {
            held.Apply(e);
            releasesAtEnd.push_back(e);
        }
        undo.removed.Add(read);
        undo.removedEvents.push_back(e);
    }
    events.Resize(write);
    if (releasesAtEnd.empty()) return;
    const double end = events[write - 1].t;
    for (RecordedEvent release : releasesAtEnd) {
        release.t = end;
        events.Append(release);
    }
    undo.added.Add(write, events.size());
}

}  // namespace klikzo

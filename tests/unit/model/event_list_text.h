/*
 * Builds small event lists from one-line helpers and turns them back into text or compares them,
 * for the tests of the editor. Tests write a recording with MakeList and the helpers, edit it, and
 * then check it with ListText where a readable result matters or with SameBits where nothing may
 * differ.
 */
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "model/event_list.h"
#include "model/mouse_button.h"

namespace klikzo::test {

// Small recordings for the editor's tests, and a short text of a list that a failed
// comparison shows readably: "0.100 M(5,0)", "0.700 L↓(100,100)", "0.200 K16↑", "0.900 W+120".
inline EventList MakeList(std::initializer_list<RecordedEvent> events) {
    EventList list;
    for (const RecordedEvent& e : events) list.Append(e);
    return list;
}

inline RecordedEvent MoveAt(double t, int x, int y) { return RecordedEvent::Move(t, x, y); }
inline RecordedEvent LeftDown(double t, int x, int y) { return RecordedEvent::Button(t, kMouseLeft, true, x, y); }
inline RecordedEvent LeftUp(double t, int x, int y) { return RecordedEvent::Button(t, kMouseLeft, false, x, y); }
inline RecordedEvent KeyDown(double t, unsigned vk) { return RecordedEvent::Key(t, true, vk, 0); }
inline RecordedEvent KeyUp(double t, unsigned vk) { return RecordedEvent::Key(t, false, vk, 0); }
// The point is fixed at (100,100), and EventText leaves it out.
inline RecordedEvent WheelAt(double t, int delta) { return RecordedEvent::Wheel(t, delta, 100, 100); }

// Keys are sorted out first and buttons come last, as what remains after moves and wheel turns.
// Times show three decimals, so smaller differences do not appear in the text.
inline std::string EventText(const RecordedEvent& e) {
    char text[80];
    const char* arrow = e.action == EventAction::Down ? "↓" : "↑";
    if (e.family == EventFamily::Key) {
        std::snprintf(text, sizeof text, "%.3f K%u%s", e.t, e.vk, arrow);
    } else if (e.action == EventAction::Move) {
        std::snprintf(text, sizeof text, "%.3f M(%d,%d)", e.t, e.x, e.y);
    } else if (e.action == EventAction::Wheel) {
        std::snprintf(text, sizeof text, "%.3f W%+d", e.t, e.delta);
    } else if (e.hasPoint) {
        // The remainder keeps the index within the three letters whatever the button number.
        std::snprintf(text, sizeof text, "%.3f %c%s(%d,%d)", e.t, "LRM"[e.button % 3], arrow, e.x, e.y);
    } else {
        std::snprintf(text, sizeof text, "%.3f %c%s", e.t, "LRM"[e.button % 3], arrow);
    }
    return text;
}

inline std::string ListText(const EventList& events) {
    std::string text;
    for (const RecordedEvent& e : events) text += (text.empty() ? "" : " ") + EventText(e);
    return text;
}

// Bit for bit, as undo promises.
inline bool SameBits(const EventList& a, const EventList& b) {
    // Checked first, so that the loop does not read past the end of b.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Comparing storage rather than values also tells 0.0 from -0.0.
        if (std::memcmp(&a[i], &b[i], sizeof(RecordedEvent)) != 0) return false;
    }
    return true;
}

}  // namespace klikzo::test

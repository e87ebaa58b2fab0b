#pragma once

#include <cstdint>

namespace klikzo {

// What a recorded event is about: its "k" member.
enum class EventFamily : std::uint8_t { Other, Key, Mouse };
// What happened: its "v" member.
enum class EventAction : std::uint8_t { Other, Down, Up, Move, Wheel };

// One event of a recording as the program holds it: decoded once, when the hook
// reports it or when its line is read, so that nobody looks at text afterwards.
// Trivial on purpose: the recorder fills chunks of these without constructing them.
struct RecordedEvent {
    double t;             // seconds since the recording started
    std::int32_t x;       // mouse: screen point
    std::int32_t y;
    std::int32_t delta;   // wheel: signed delta
    std::uint32_t vk;     // key: virtual-key code (as recorded; replay plays 1 to 254 only)
    std::uint32_t scan;   // key: scan code as recorded, kept for the file, never played
    EventFamily family;
    EventAction action;
    std::uint8_t button;  // a MouseButton
    // Mouse: x and y say where it happened; a button or wheel event of a file
    // written by hand may lack them, and acts where the pointer is.
    bool hasPoint;

    static RecordedEvent Key(double t, bool down, std::uint32_t vk, std::uint32_t scan) {
        return {t, 0, 0, 0, vk, scan, EventFamily::Key, down ? EventAction::Down : EventAction::Up, 0, false};
    }
    static RecordedEvent Move(double t, std::int32_t x, std::int32_t y) {
        return {t, x, y, 0, 0, 0, EventFamily::Mouse, EventAction::Move, 0, true};
    }
    static RecordedEvent Button(double t, int button, bool down, std::int32_t x, std::int32_t y) {
        return {t, x, y, 0, 0, 0, EventFamily::Mouse, down ? EventAction::Down : EventAction::Up,
                static_cast<std::uint8_t>(button), true};
    }
    static RecordedEvent Wheel(double t, std::int32_t delta, std::int32_t x, std::int32_t y) {
        return {t, x, y, delta, 0, 0, EventFamily::Mouse, EventAction::Wheel, 0, true};
    }
};

static_assert(sizeof(RecordedEvent) <= 32, "events are held by the million");

}  // namespace klikzo

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window_handle.h"

namespace klikzo {

// What one step of a click sequence does.
enum class StepKind { Mouse, Key, Text };

// One row of the sequence page, done `repeat` times with `waitMs` after each time.
// Names and numbers are kept as given, whatever they are: the start judges them, so
// that a bad one is named with its row instead of lost.
struct SequenceStep {
    StepKind kind = StepKind::Mouse;
    // Mouse: one of MouseActionNames(); Key: a key name (KeyCodeOfName).
    std::string action;
    // Mouse: the screen point it acts at; none for where the pointer is.
    std::optional<platform::Point> point;
    // Mouse at a point made by picking: the window picked there, which post mode goes to
    // while it lives. Never written to a file: a handle means nothing once that window is gone.
    platform::WindowHandle pickedWindow = 0;
    // Text: what is typed, UTF-8.
    std::string text;
    std::uint32_t holdMs = 30;  // each press, or each character, is held this long
    std::uint32_t waitMs = 100;
    std::uint32_t repeat = 1;

    bool operator==(const SequenceStep& o) const {
        return kind == o.kind && action == o.action && point == o.point && pickedWindow == o.pickedWindow &&
               text == o.text && holdMs == o.holdMs && waitMs == o.waitMs && repeat == o.repeat;
    }
    bool operator!=(const SequenceStep& o) const { return !(*this == o); }
};

}  // namespace klikzo

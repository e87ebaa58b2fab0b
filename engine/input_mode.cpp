/*
 * Maps input modes to their text and back; parsing compares with InputModeName, so both directions
 * share one spelling.
 */
#include "engine/input_mode.h"

namespace klikzo {

const char* InputModeName(InputMode mode) {
    switch (mode) {
        case InputMode::Game: return "game";
        case InputMode::Post: return "post";
        case InputMode::Office: break;
    }
    return "office";
}

std::optional<InputMode> ParseInputMode(const std::string& text) {
    // A mode missing from this list has a name but cannot be parsed.
    for (const InputMode mode : {InputMode::Office, InputMode::Game, InputMode::Post}) {
        if (text == InputModeName(mode)) return mode;
    }
    return std::nullopt;
}

}  // namespace klikzo

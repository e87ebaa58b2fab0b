#include "engine/input_mode.h"

#include "platform/ascii.h"

namespace klikzo {

InputMode ClassifyInputMode(const std::string& mode) {
    if (mode == "post") return InputMode::Post;
    if (platform::EqualsIgnoringAsciiCase(mode, "game")) return InputMode::Game;
    return InputMode::Office;
}

}  // namespace klikzo

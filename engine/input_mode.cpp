#include "engine/input_mode.h"

namespace klikzo {

InputMode ClassifyInputMode(const std::string& mode) {
    if (mode == "post") return InputMode::Post;
    if (mode.size() == 4) {
        static const char game[] = "game";
        bool same = true;
        for (size_t i = 0; i < 4; ++i) {
            const char c = (mode[i] >= 'A' && mode[i] <= 'Z') ? static_cast<char>(mode[i] + 32) : mode[i];
            same = same && c == game[i];
        }
        if (same) return InputMode::Game;
    }
    return InputMode::Office;
}

}  // namespace klikzo

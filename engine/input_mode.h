#pragma once

#include <optional>
#include <string>

namespace klikzo {

// How synthesised input is delivered; a job is built with the mode decided once.
enum class InputMode { Office, Game, Post };

// The mode's name where it is text: the settings file and the command line.
const char* InputModeName(InputMode mode);
// "office", "game" or "post", exactly; nothing for any other text.
std::optional<InputMode> ParseInputMode(const std::string& text);

}  // namespace klikzo

#pragma once

#include <string>

namespace klikzo {

// How synthesised input is delivered. Stored and passed around as its text:
// "office", "game" or "post".
enum class InputMode { Office, Game, Post };

// "post" exactly, "game" in any letter case; any other text is office.
InputMode ClassifyInputMode(const std::string& mode);

}  // namespace klikzo

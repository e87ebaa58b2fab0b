#pragma once

#include <string>

namespace klikzo {

// How synthesised input is delivered. The settings keep it as text ("office",
// "game" or "post"); a job is built with the mode decided once.
enum class InputMode { Office, Game, Post };

// "post" exactly, "game" in any letter case; any other text is office.
InputMode ClassifyInputMode(const std::string& mode);

}  // namespace klikzo

#pragma once

#include <string>
#include <vector>

namespace klikzo {

// Index of the first entry equal to `text` ignoring ASCII case, or -1. Only
// ASCII letters fold: names hold Chinese text, whose bytes must match exactly.
int FindIgnoringAsciiCase(const std::vector<std::string>& entries, const std::string& text);

// The entry a drop-down list shows for `text`: the first equal one, else entry 0.
int ChoiceIndexOrFirst(const std::vector<std::string>& entries, const std::string& text);

}  // namespace klikzo

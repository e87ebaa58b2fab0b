#pragma once

#include <string>

namespace klikzo::platform {

// True when `name` ends in `suffix`, ASCII letters compared without case
// (Windows finds "A.TXT" with "*.txt").
inline bool EndsWithIgnoringAsciiCase(const std::string& name, const std::string& suffix) {
    if (name.size() < suffix.size()) return false;
    const size_t start = name.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (fold(name[start + i]) != fold(suffix[i])) return false;
    }
    return true;
}

}  // namespace klikzo::platform

/*
 * Looks up a text in a list of entries; among equal ones the lowest index wins.
 */
#include "session/rules/choice_rules.h"

#include "platform/ascii.h"

namespace klikzo {

int FindIgnoringAsciiCase(const std::vector<std::string>& entries, const std::string& text) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (platform::EqualsIgnoringAsciiCase(entries[i], text)) return static_cast<int>(i);
    }
    return -1;
}

int ChoiceIndexOrFirst(const std::vector<std::string>& entries, const std::string& text) {
    const int index = FindIgnoringAsciiCase(entries, text);
    // An empty list gives 0 too, where it is no valid index.
    return index >= 0 ? index : 0;
}

}  // namespace klikzo

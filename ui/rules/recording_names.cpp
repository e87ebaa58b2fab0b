/*
 * Turns typed text into a recording's file name in a fixed order: trim, drop entries that ask for
 * nothing, add the extension, check the result. New names and renames differ only in what they
 * drop.
 */
#include "ui/rules/recording_names.h"

#include "capture/recordings_library.h"
#include "ui/rules/choice_rules.h"

namespace klikzo::ui {

namespace {

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr char kExtension[] = ".txt";
// sizeof also counts the closing zero: 5 - 1 = 4.
constexpr size_t kExtensionLength = sizeof(kExtension) - 1;

TypedName Finish(const std::string& trimmed) {
    std::string name = WithTxtExtension(trimmed);
    // The check covers the name with its extension, as it would be used. The name is returned even
    // when Unsafe, so callers must look at the verdict.
    const TypedNameVerdict verdict =
        IsSafeRecordingName(name) ? TypedNameVerdict::Use : TypedNameVerdict::Unsafe;
    return {verdict, std::move(name)};
}

}  // namespace

std::string TrimWhiteSpace(const std::string& text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string WithTxtExtension(const std::string& name) {
    // The length test comes first, or the subtraction would wrap around for short names.
    // "Take.TXT" stays as it is.
    if (name.size() >= kExtensionLength &&
        EqualIgnoringAsciiCase(name.substr(name.size() - kExtensionLength), kExtension)) {
        return name;
    }
    return name + kExtension;
}

TypedName JudgeNewName(const std::string& typed) {
    const std::string trimmed = TrimWhiteSpace(typed);
    if (trimmed.empty()) return {TypedNameVerdict::Ignore, {}};
    return Finish(trimmed);
}

TypedName JudgeRename(const std::string& typed, const std::string& selected) {
    const std::string trimmed = TrimWhiteSpace(typed);
    // A change of ASCII case alone is not treated as a rename.
    if (trimmed.empty() || EqualIgnoringAsciiCase(trimmed, selected)) return {TypedNameVerdict::Ignore, {}};
    return Finish(trimmed);
}

}  // namespace klikzo::ui

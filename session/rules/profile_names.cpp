/*
 * Judges typed profile names and builds the profile list. New names and renames differ only in
 * what they ignore; both then pass through Judge, which expects trimmed, non-empty text.
 */
#include "session/rules/profile_names.h"

#include "capture/recordings_library.h"
#include "platform/ascii.h"
#include "storage/settings_table.h"

namespace klikzo {

namespace {

TypedProfileName Judge(std::string trimmed) {
    // ProfileChoices lists this name itself, so a profile called the same would appear twice.
    if (trimmed == kDefaultProfileName) return {ProfileNameVerdict::Reserved, std::move(trimmed)};
    // Judged as the file's name, as a recording's is: "CON" and "a/b" are refused, ".." is a plain "...json".
    const ProfileNameVerdict verdict =
        IsSafeRecordingName(trimmed + ".json") ? ProfileNameVerdict::Use : ProfileNameVerdict::Unsafe;
    // The name is moved only after the verdict has been drawn from it.
    return {verdict, std::move(trimmed)};
}

}  // namespace

TypedProfileName JudgeProfileName(const std::string& typed) {
    std::string trimmed = platform::TrimAsciiBlanks(typed);
    if (trimmed.empty()) return {ProfileNameVerdict::Ignore, {}};
    return Judge(std::move(trimmed));
}

TypedProfileName JudgeProfileRename(const std::string& typed, const std::string& selected) {
    std::string trimmed = platform::TrimAsciiBlanks(typed);
    // A change of case alone counts as no rename: "farm" for "Farm" is ignored.
    if (trimmed.empty() || platform::EqualsIgnoringAsciiCase(trimmed, selected))
        return {ProfileNameVerdict::Ignore, {}};
    return Judge(std::move(trimmed));
}

std::vector<std::string> ProfileChoices(const std::vector<std::string>& names) {
    // The default takes entry 0, so names[i] is found at entry i + 1.
    std::vector<std::string> entries{kDefaultProfileName};
    entries.insert(entries.end(), names.begin(), names.end());
    return entries;
}

}  // namespace klikzo

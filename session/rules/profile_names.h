#pragma once

#include <string>
#include <vector>

namespace klikzo {

inline constexpr char kReservedProfileName[] = "「默认」是保留的名称，请换一个方案名。";

// What a name typed for a profile leads to.
enum class ProfileNameVerdict {
    Ignore,    // blank, or a rename to the same name: nothing happens
    Unsafe,    // no usable file name (kUnsafeRecordingName says why)
    Reserved,  // the name of the settings without a profile
    Use,       // go on with `name`
};

struct TypedProfileName {
    ProfileNameVerdict verdict;
    std::string name;  // trimmed; for every verdict but Ignore
};

// Screened as a recording's name is, with the profile's file extension.
TypedProfileName JudgeProfileName(const std::string& typed);
// For a new name of `selected`; the same name ignoring ASCII case is no rename.
TypedProfileName JudgeProfileRename(const std::string& typed, const std::string& selected);

// The drop-down's entries: kDefaultProfileName, then `names` as ListProfiles gives them.
std::vector<std::string> ProfileChoices(const std::vector<std::string>& names);

}  // namespace klikzo

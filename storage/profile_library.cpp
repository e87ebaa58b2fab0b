/*
 * Keeps each named profile as a settings file of its own in the profiles folder, with a cache of
 * loaded profiles by name. A cached entry is used only while the file's stamp is unchanged;
 * loading and saving fill the cache, and saving, deleting and renaming first drop what it holds
 * for the names concerned. A second set remembers the names whose load reported saving as held,
 * and saving refuses those.
 */
#include "storage/profile_library.h"

#include <utility>

#include "model/name_order.h"
#include "platform/ascii.h"
#include "platform/path.h"

namespace klikzo {

namespace {

constexpr char kExtension[] = ".json";
// Less the terminating zero that sizeof counts: 5 for ".json".
constexpr size_t kExtensionLength = sizeof kExtension - 1;

}  // namespace

std::string ProfileLibrary::ProfilePath(const std::string& name) {
    return platform::JoinPath(dataFolder_.GetProfilesFolder(), name + kExtension);
}

std::vector<std::string> ProfileLibrary::ListProfiles() {
    // The folder is made by the first save only: a first run leaves the data folder as it was.
    std::vector<std::string> names;
    for (std::string file : fs_.ListFiles(dataFolder_.GetProfilesFolder(), kExtension)) {
        // Relies on each listed name ending in the extension, as a shorter one would make the size
        // wrap round. A file called just ".json" becomes empty and is skipped.
        file.resize(file.size() - kExtensionLength);
        if (!file.empty() && file != kDefaultProfileName) names.push_back(std::move(file));
    }
    SortNamesCp936(names);
    return names;
}

bool ProfileLibrary::ProfileExists(const std::string& name) { return fs_.Exists(ProfilePath(name)); }

ProfileLibrary::Loaded ProfileLibrary::LoadProfile(const std::string& name, const std::tm& now) {
    // Read before the file, so that a write in between is read again next time.
    const std::string stamp = fs_.FileStamp(ProfilePath(name));
    if (const auto cached = cache_.find(name); cached != cache_.end()) {
        // An empty stamp identifies no state of the file, so it is neither matched here nor stored
        // below.
        if (!stamp.empty() && cached->second.stamp == stamp) return cached->second.loaded;
        // The stale entry has to go, since emplace below would leave an existing one in place.
        cache_.erase(cached);
    }
    ConfigDocument file(fs_, ProfilePath(name), sleep_);
    const SettingsLoadReport report = file.Load(now);
    if (report.savingHeld) {
        held_.insert(name);
    } else {
        held_.erase(name);
    }
    // Taken out before the Profile scope is reset below; callers find these two here and not in
    // the document.
    ProfileOwn own;
    own.hotkey = file.GetString(Setting::ProfileHotkey);
    own.page = file.GetString(Setting::ProfilePage);
    file.ResetSettings(SettingScope::Program);
    file.ResetSettings(SettingScope::Profile);
    Loaded loaded{report, std::move(file), std::move(own)};
    // Any other outcome stays out of the cache, so the next call reads the file again and reports
    // its state afresh.
    if (report.file == SettingsLoadReport::File::Loaded && !report.savingHeld && !stamp.empty()) {
        cache_.emplace(name, Cached{stamp, loaded});
    }
    return loaded;
}

bool ProfileLibrary::SaveProfile(const std::string& name, const ConfigDocument& current,
                                 const ProfileOwn& own) {
    if (held_.count(name) != 0) return false;
    // Dropped before the write, so a failed save leaves no entry behind either.
    cache_.erase(name);
    ConfigDocument file(fs_, ProfilePath(name), sleep_);
    file.CopySettings(current, SettingScope::Page);
    file.SetString(Setting::ProfileHotkey, own.hotkey);
    file.SetString(Setting::ProfilePage, own.page);
    fs_.CreateFolder(dataFolder_.GetProfilesFolder());  // a failure shows in the save
    if (!file.Save()) return false;
    // What was written is what a load would give: switching back needs no read.
    const std::string stamp = fs_.FileStamp(ProfilePath(name));
    if (!stamp.empty()) {
        // Brings the document to the form LoadProfile returns, with the hotkey and page carried
        // beside it.
        file.ResetSettings(SettingScope::Profile);
        cache_.emplace(name, Cached{stamp, Loaded{SettingsLoadReport{}, std::move(file), own}});
    }
    return true;
}

bool ProfileLibrary::DeleteProfile(const std::string& name) {
    cache_.erase(name);
    if (!fs_.RemoveFile(ProfilePath(name))) return false;
    held_.erase(name);
    return true;
}

bool ProfileLibrary::RenameProfile(const std::string& oldName, const std::string& newName) {
    cache_.erase(oldName);
    cache_.erase(newName);
    if (!fs_.RenameNoReplace(ProfilePath(oldName), ProfilePath(newName))) return false;
    // The held mark follows the file to its new name, or renaming would lift the refusal to save.
    if (held_.erase(oldName) != 0) held_.insert(newName);
    return true;
}

std::vector<ProfileHotkey> ProfileLibrary::ReadProfileHotkeys(const std::tm& now,
                                                              std::vector<ProfileTrouble>& troubles) {
    std::vector<ProfileHotkey> hotkeys;
    for (const std::string& name : ListProfiles()) {
        // Goes through the cache, so unchanged profiles are not read again. This is a copy, which
        // lets the hotkey be moved out below.
        Loaded profile = LoadProfile(name, now);
        if (profile.report.file != SettingsLoadReport::File::Loaded) {
            troubles.push_back({name, profile.report});
        } else if (!platform::TrimAsciiBlanks(profile.own.hotkey).empty()) {
            hotkeys.push_back({name, std::move(profile.own.hotkey)});
        }
    }
    return hotkeys;
}

}  // namespace klikzo

#pragma once

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "storage/config_document.h"
#include "storage/data_folder.h"
#include "storage/settings_table.h"

namespace klikzo {

// What a profile holds beside the page settings.
struct ProfileOwn {
    std::string hotkey;                                    // a key's name as stored; empty for none
    std::string page = InfoOf(Setting::ProfilePage).text;  // the page it runs, numbered as --tab
};

struct ProfileHotkey {
    std::string profile;
    std::string key;  // as stored, not yet judged
};

// A profile file that could not be used, and what became of it.
struct ProfileTrouble {
    std::string profile;
    SettingsLoadReport report;
};

// The profile files: "<name>.json" in the profiles folder, each a settings file
// of its own, so that one copied to another computer is read there as it was
// written. A profile holds the page settings and its own, never the program's
// (the start and stop hotkeys, hold-to-run, the chosen profile): loaded, the
// file's are ignored; saved, those are written at their defaults. Names are used
// as given: whoever takes one from the user judges it first (JudgeProfileName).
class ProfileLibrary {
public:
    ProfileLibrary(platform::FileSystem& fs, DataFolder& dataFolder,
                   ConfigDocument::Sleeper sleep = ConfigDocument::DefaultSleep)
        : fs_(fs), dataFolder_(dataFolder), sleep_(std::move(sleep)) {}

    std::string ProfilePath(const std::string& name);
    // The profiles' names without ".json", in the order of the recordings' lists; a file
    // of the reserved name is none.
    std::vector<std::string> ListProfiles();
    bool ProfileExists(const std::string& name);

    struct Loaded {
        SettingsLoadReport report;
        ConfigDocument settings;  // the page settings; the others at their defaults
        ProfileOwn own;
    };
    // A file that cannot be used is set aside as the settings file is, or, when it
    // cannot even be read, kept out of SaveProfile for the rest of the session.
    // `now` dates a name set aside.
    Loaded LoadProfile(const std::string& name, const std::tm& now);
    // The page settings of `current` and `own`, replacing the file whole or not at all.
    [[nodiscard]] bool SaveProfile(const std::string& name, const ConfigDocument& current,
                                   const ProfileOwn& own);
    bool DeleteProfile(const std::string& name);
    // Fails when a profile of the new name exists already.
    bool RenameProfile(const std::string& oldName, const std::string& newName);

    // Every profile's hotkey, for the start; profiles without one are left out, and
    // files that cannot be used go to `troubles` (set aside as LoadProfile does).
    std::vector<ProfileHotkey> ReadProfileHotkeys(const std::tm& now, std::vector<ProfileTrouble>& troubles);

private:
    platform::FileSystem& fs_;
    DataFolder& dataFolder_;
    ConfigDocument::Sleeper sleep_;
    std::set<std::string> held_;  // could not be read: never written over
    // Each profile's last good load and the stamp of the file it came from: a profile's
    // hotkey reads the file again only when it changed, which under Wine costs more than
    // the rest of the way from the key to the run's first event.
    struct Cached {
        std::string stamp;
        Loaded loaded;
    };
    std::map<std::string, Cached> cache_;
};

}  // namespace klikzo

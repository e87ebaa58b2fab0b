#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "platform/file_system.h"
#include "storage/json_value.h"
#include "storage/sequence_json.h"
#include "storage/settings_table.h"

namespace klikzo {

// What Load found. A file that exists but cannot be used is never lost: it is
// set aside under a dated ".bad" name, or, when even that fails, the settings
// are not saved over it in this session.
struct SettingsLoadReport {
    enum class File { Loaded, Missing, SetAside, Unreadable } file = File::Loaded;
    bool tooLarge = false;   // set aside for its size, not for its text
    std::string setAsideAs;  // the path it now has
    bool savingHeld = false;
};

// The user's settings: one JSON object that always holds the first keys of SettingsTable
// in its order, after them the others that differ from their default (or that the
// file held), and last the sequence's steps while there are any. Loading replaces values,
// never keys.
class ConfigDocument {
public:
    // Larger settings files are not read: nothing the program writes comes near it.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    using Sleeper = std::function<void(unsigned ms)>;

    ConfigDocument(platform::FileSystem& fs, std::string configPath, Sleeper sleep = DefaultSleep);
    static void DefaultSleep(unsigned ms);

    void ResetToDefaults();
    // Whatever the file holds, or when there is none, the keys every file holds
    // remain (the others only when the file has them). A file
    // that another program holds is tried again for half a second. `now` dates
    // the name of a file set aside.
    SettingsLoadReport Load(const std::tm& now);
    // Replaces the file atomically, so a failed save leaves the old file whole.
    // False, without writing, while a file that could not be read is held.
    [[nodiscard]] bool Save();
    // Saves only when the file does not hold these settings already (as loaded or
    // last saved): nothing is written when nothing changed.
    [[nodiscard]] bool SaveIfChanged();

    // Anything but a string gives the setting's default.
    std::string GetString(Setting setting) const;
    void SetString(Setting setting, const std::string& text);
    // A number counts as true unless it is 0; other kinds give the default.
    bool GetBool(Setting setting) const;
    void SetBool(Setting setting, bool flag);

    // Entries of the six-slot tables. A slot out of range or an entry that is not a string
    // reads as empty text; setting a slot out of range does nothing.
    std::string GetMacroKey(int n) const;
    void SetMacroKey(int n, const std::string& text);
    std::string GetMacroFile(int n) const;
    void SetMacroFile(int n, const std::string& text);

    // Every setting of `scope` takes the value `from` holds, as it holds it: choosing or
    // saving a profile moves whatever the table has, the settings added later too. The
    // sequence's steps count as the page settings they are.
    void CopySettings(const ConfigDocument& from, SettingScope scope);
    void ResetSettings(SettingScope scope);

    // The sequence page's steps, kept under "sequence" while there are any; what the file
    // holds there stays as it is until they are set.
    StepsRead GetSequence() const;
    void SetSequence(const std::vector<SequenceStep>& steps);

    const JsonValue& Root() const { return root_; }

private:
    static JsonValue DefaultOf(const SettingInfo& info);
    void SetValue(const SettingInfo& info, JsonValue value);
    std::string GetSlot(Setting setting, int n) const;
    void SetSlot(Setting setting, int n, const std::string& text);
    void RepairSlots(const char* key, const JsonValue& filler);
    // The steps come after every setting, however the settings change.
    void MoveSequenceLast();

    std::string SetAsidePath(const std::tm& now) const;
    // Moves the unusable file to a ".bad" name, or copies `bytes` there; false when neither worked.
    bool SetAside(const std::string& bytes, const std::tm& now, std::string& setAsideAs);

    platform::FileSystem& fs_;
    std::string configPath_;
    Sleeper sleep_;
    bool savingHeld_ = false;
    JsonValue root_;
    std::string savedText_;  // what the file holds, as far as we know
};

}  // namespace klikzo

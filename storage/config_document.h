#pragma once

#include <string>

#include "platform/file_system.h"
#include "storage/json_value.h"

namespace klikzo {

// The user's settings: one JSON object that always holds the same 17 keys in the same
// order. Loading replaces values, never keys; setters ignore keys that are not there.
class ConfigDocument {
public:
    ConfigDocument(platform::FileSystem& fs, std::string configPath);

    void ResetToDefaults();
    // Whatever the file holds, or when there is none, the 17 keys remain.
    void Load();
    // Replaces the file atomically, so a failed save leaves the old file whole.
    bool Save();
    // Saves only when the file does not hold these settings already (as loaded or
    // last saved): nothing is written when nothing changed.
    bool SaveIfChanged();

    // Anything but a string gives the fallback.
    std::string GetString(const char* key, const std::string& fallback) const;
    void SetString(const char* key, const std::string& text);
    // A number counts as true unless it is 0; other kinds give the fallback.
    bool GetBool(const char* key, bool fallback) const;
    void SetBool(const char* key, bool flag);

    // Entries of the six-slot tables. A slot out of range or an entry that is not a string
    // reads as empty text; setting a slot out of range does nothing.
    std::string GetMacroKey(int n) const;
    void SetMacroKey(int n, const std::string& text);
    std::string GetMacroFile(int n) const;
    void SetMacroFile(int n, const std::string& text);

    const JsonValue& Root() const { return root_; }

private:
    std::string GetSlot(const char* key, int n) const;
    void SetSlot(const char* key, int n, const std::string& text);
    void RepairSlots(const char* key, const JsonValue& filler);

    platform::FileSystem& fs_;
    std::string configPath_;
    JsonValue root_;
    std::string savedText_;  // what the file holds, as far as we know
};

}  // namespace klikzo

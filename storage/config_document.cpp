/*
 * Keeps the settings as one JSON object and moves them between memory and the file. Load starts
 * from the defaults, reads the file and lays its known keys over them; a file that is no JSON
 * object is set aside, and if that fails savingHeld_ makes Save refuse until a later Load.
 * SetString and SetBool go through SetValue, which keeps the key order, while slot entries are
 * replaced inside their array. savedText_ remembers the file's text, so that SaveIfChanged can
 * skip a needless write.
 */
#include "storage/config_document.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "storage/json_reader.h"
#include "platform/utf.h"

namespace klikzo {

namespace {

// The first read counts as an attempt: ten reads have nine waits of 50 ms between them, 450 ms in
// all.
constexpr int kReadAttempts = 10;
constexpr unsigned kReadRetryMs = 50;
constexpr char kSequenceKey[] = "sequence";

// Accepts null, so the callers can pass on what Find returned without a check of their own.
bool IsSlot(const JsonValue* slots, int n) {
    return slots != nullptr && slots->Kind() == JsonKind::Array && n >= 0 &&
           static_cast<size_t>(n) < slots->ElementCount();
}

}  // namespace

ConfigDocument::ConfigDocument(platform::FileSystem& fs, std::string configPath, Sleeper sleep)
    : fs_(fs), configPath_(std::move(configPath)), sleep_(std::move(sleep)) {
    ResetToDefaults();
}

void ConfigDocument::DefaultSleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ConfigDocument::SetAsidePath(const std::tm& now) const {
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2, with day 5 at 07:08:09, give
    // ".20240305-070809".
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".%04d%02d%02d-%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    const std::string base = configPath_ + stamp;
    // A second file set aside within the same second gets "-2" before ".bad", then "-3", up to
    // "-999". With all of them taken the path returned still exists, which is why SetAside checks
    // it again.
    std::string path = base + ".bad";
    // An earlier copy is never replaced.
    for (int n = 2; fs_.Exists(path) && n < 1000; ++n) path = base + "-" + std::to_string(n) + ".bad";
    return path;
}

bool ConfigDocument::SetAside(const std::string& bytes, const std::tm& now, std::string& setAsideAs) {
    const std::string path = SetAsidePath(now);
    if (fs_.Exists(path)) return false;
    // Moved, so that it stays exactly as it was; copied when it cannot be moved.
    if (!fs_.RenameNoReplace(configPath_, path) && (bytes.empty() || !fs_.WriteFileAtomic(path, bytes))) {
        // Without bytes at hand a copy would only be an empty file, so then the move alone counts.
        return false;
    }
    // After a copy, unlike a move, the unusable file also still lies at configPath_, where the
    // next save replaces it.
    setAsideAs = path;
    return true;
}

JsonValue ConfigDocument::DefaultOf(const SettingInfo& info) {
    switch (info.kind) {
        case SettingKind::Text:
            return JsonValue::FromText(info.text);
        case SettingKind::Flag:
            return JsonValue(info.flag);
        default: {
            JsonValue slots = JsonValue::MakeArray();
            // A null entry in the table becomes a JSON null, not an empty string.
            for (const char* entry : info.slots) slots.Append(entry ? JsonValue::FromText(entry) : JsonValue());
            return slots;
        }
    }
}

void ConfigDocument::ResetToDefaults() {
    root_ = JsonValue::MakeObject();
    for (const SettingInfo& info : SettingsTable()) {
        // The settings left out here need no key: the getters give the default for a missing one.
        if (!info.onlyWhenChanged) root_.Set(info.key, DefaultOf(info));
    }
}

void ConfigDocument::SetValue(const SettingInfo& info, JsonValue value) {
    if (!info.onlyWhenChanged) {
        root_.Set(info.key, std::move(value));
        return;
    }
    // Such settings stay after the others, in the table's order, and only while they
    // differ from their default.
    const bool isDefault = value.ToCompactText() == DefaultOf(info).ToCompactText();
    // The extras are gathered in table order, taken out and set again at the end. With A, B and C
    // in the table and only C stored, setting A thus leaves A before C.
    std::vector<std::pair<const char*, JsonValue>> extras;
    for (const SettingInfo& other : SettingsTable()) {
        if (!other.onlyWhenChanged) continue;
        // Entries are told apart by address, so `info` must refer into the table itself; a copy of
        // an entry would leave the old value in place.
        if (&other == &info) {
            if (!isDefault) extras.emplace_back(other.key, std::move(value));
        } else if (const JsonValue* kept = root_.Find(other.key)) {
            extras.emplace_back(other.key, *kept);
        }
        root_.Remove(other.key);
    }
    for (auto& [key, kept] : extras) root_.Set(key, std::move(kept));
    MoveSequenceLast();
}

void ConfigDocument::MoveSequenceLast() {
    const JsonValue* steps = root_.Find(kSequenceKey);
    if (steps == nullptr) return;
    // Copied before Remove, because `steps` points into root_ and does not outlive the removal.
    JsonValue kept = *steps;
    root_.Remove(kSequenceKey);
    root_.Set(kSequenceKey, std::move(kept));
}

StepsRead ConfigDocument::GetSequence() const {
    const JsonValue* steps = root_.Find(kSequenceKey);
    return steps != nullptr ? StepsFromJson(*steps) : StepsRead{};
}

void ConfigDocument::SetSequence(const std::vector<SequenceStep>& steps) {
    root_.Remove(kSequenceKey);
    if (!steps.empty()) root_.Set(kSequenceKey, StepsToJson(steps));
}

void ConfigDocument::CopySettings(const ConfigDocument& from, SettingScope scope) {
    for (const SettingInfo& info : SettingsTable()) {
        if (info.scope != scope) continue;
        const JsonValue* value = from.root_.Find(info.key);
        // A key missing in `from` stands for the default there, so it is set here too; otherwise
        // this document's own value would survive the copy.
        SetValue(info, value != nullptr ? *value : DefaultOf(info));
    }
    // The sequence page's steps live beside the table, as the file holds them.
    if (scope != SettingScope::Page) return;
    // Removed even when `from` has no steps, or the steps of the settings being replaced would
    // stay.
    root_.Remove(kSequenceKey);
    if (const JsonValue* steps = from.root_.Find(kSequenceKey)) root_.Set(kSequenceKey, *steps);
}

void ConfigDocument::ResetSettings(SettingScope scope) {
    for (const SettingInfo& info : SettingsTable()) {
        if (info.scope == scope) SetValue(info, DefaultOf(info));
    }
    if (scope == SettingScope::Page) root_.Remove(kSequenceKey);
}

SettingsLoadReport ConfigDocument::Load(const std::tm& now) {
    using File = SettingsLoadReport::File;
    ResetToDefaults();
    // While this is empty SaveIfChanged writes, so after a missing or set-aside file the next save
    // creates one, even with nothing changed.
    savedText_.clear();
    savingHeld_ = false;
    SettingsLoadReport report;
    std::string bytes;
    platform::ReadOutcome read = fs_.ReadWholeFile(configPath_, kMaxFileBytes, bytes);
    // Only Failed is worth another try; Missing and TooLarge end the loop at once.
    for (int attempt = 1; read == platform::ReadOutcome::Failed && attempt < kReadAttempts; ++attempt) {
        sleep_(kReadRetryMs);
        read = fs_.ReadWholeFile(configPath_, kMaxFileBytes, bytes);
    }
    if (read == platform::ReadOutcome::Missing) {
        report.file = File::Missing;
        return report;
    }
    if (read == platform::ReadOutcome::Failed) {
        report.file = File::Unreadable;
        // Save refuses from here on, so contents that were never read are not replaced by the
        // defaults.
        report.savingHeld = savingHeld_ = true;
        return report;
    }
    if (read == platform::ReadOutcome::Read && bytes.empty()) {
        report.file = File::Missing;  // nothing in it to keep
        return report;
    }
    // The size is tested first below, so a file over kMaxFileBytes is not parsed. A valid array or
    // number at the top is as unusable as broken text. In either case the defaults set above stay
    // in force.
    JsonValue parsed;
    JsonReader reader(bytes);
    // Text after the value is ignored.
    if (read == platform::ReadOutcome::TooLarge || !reader.ParseValue(parsed) || parsed.Kind() != JsonKind::Object) {
        report.tooLarge = read == platform::ReadOutcome::TooLarge;
        if (SetAside(bytes, now, report.setAsideAs)) {
            report.file = File::SetAside;
        } else {
            report.file = File::Unreadable;
            report.savingHeld = savingHeld_ = true;
        }
        return report;
    }
    // Kept byte for byte: a file laid out differently from ToIndentedText is written anew by the
    // next SaveIfChanged, though no setting was touched.
    savedText_ = bytes;
    // Only our own keys are taken over, in our order; Find gives a repeated key's first value.
    for (size_t i = 0; i < root_.Members().size(); ++i) {
        // The key is already a member, so Set replaces its value and the list does not grow under
        // the loop.
        const std::string key = root_.Members()[i].key;
        if (const JsonValue* value = parsed.Find(key.c_str())) {
            root_.Set(key.c_str(), *value);
        }
    }
    // Those written only when changed come after, as they are (a default one too: the file stays as it was).
    for (const SettingInfo& info : SettingsTable()) {
        if (!info.onlyWhenChanged) continue;
        if (const JsonValue* value = parsed.Find(info.key)) root_.Set(info.key, *value);
    }
    if (const JsonValue* steps = parsed.Find(kSequenceKey)) root_.Set(kSequenceKey, *steps);
    // Comes after all values are taken over, since it is the file's arrays that may have the wrong
    // length.
    for (const SettingInfo& info : SettingsTable()) {
        if (info.kind == SettingKind::Slots) {
            RepairSlots(info.key, info.filler ? JsonValue::FromUtf8(info.filler) : JsonValue());
        }
    }
    return report;
}

// Anything but an array of exactly six becomes one, keeping the string entries that fit.
void ConfigDocument::RepairSlots(const char* key, const JsonValue& filler) {
    const JsonValue* old = root_.Find(key);
    const bool isArray = old != nullptr && old->Kind() == JsonKind::Array;
    // The length alone decides: six entries stay as they are even when some are no strings, and
    // GetSlot reads those as empty.
    if (isArray && old->ElementCount() == static_cast<size_t>(kMacroSlotCount)) {
        return;
    }
    // For example ["a", 5] becomes "a" followed by five fillers: the 5 is no string, and the other
    // four places had no entry.
    JsonValue repaired = JsonValue::MakeArray();
    for (size_t i = 0; i < static_cast<size_t>(kMacroSlotCount); ++i) {
        const bool keep = isArray && i < old->ElementCount() && old->Element(i).Kind() == JsonKind::String;
        repaired.Append(keep ? old->Element(i) : filler);
    }
    root_.Set(key, std::move(repaired));
}

bool ConfigDocument::Save() {
    if (savingHeld_) return false;
    std::string text = root_.ToIndentedText();
    if (!fs_.WriteFileAtomic(configPath_, text)) return false;
    // Updated only after the write succeeded, so after a failed save SaveIfChanged still sees a
    // difference and tries again.
    savedText_ = std::move(text);
    return true;
}

bool ConfigDocument::SaveIfChanged() {
    if (!savedText_.empty() && root_.ToIndentedText() == savedText_) return true;
    return Save();
}

std::string ConfigDocument::GetString(Setting setting) const {
    const SettingInfo& info = InfoOf(setting);
    // Anything but a string reads as the default, as a page would show it.
    return root_.GetText(info.key, info.kind == SettingKind::Text ? info.text : "");
}

void ConfigDocument::SetString(Setting setting, const std::string& text) {
    SetValue(InfoOf(setting), JsonValue::FromText(text));
}

bool ConfigDocument::GetBool(Setting setting) const {
    const SettingInfo& info = InfoOf(setting);
    const JsonValue* value = root_.Find(info.key);
    // The usual case for a setting written only when changed: no key means it stands at its
    // default.
    if (value == nullptr) return info.flag;
    switch (value->Kind()) {
        case JsonKind::Bool:
            return value->Flag();
        case JsonKind::Number:
            return value->Number() != 0;
        default:
            return info.flag;
    }
}

void ConfigDocument::SetBool(Setting setting, bool flag) { SetValue(InfoOf(setting), JsonValue(flag)); }

std::string ConfigDocument::GetSlot(Setting setting, int n) const {
    const JsonValue* slots = root_.Find(InfoOf(setting).key);
    if (!IsSlot(slots, n)) return std::string();
    const JsonValue& entry = slots->Element(static_cast<size_t>(n));
    // JsonReader copies the bytes of a string without checking them, so the entry goes through
    // SanitizeUtf8 on its way out.
    return entry.Kind() == JsonKind::String ? platform::SanitizeUtf8(entry.Text()) : std::string();
}

void ConfigDocument::SetSlot(Setting setting, int n, const std::string& text) {
    const char* key = InfoOf(setting).key;
    const JsonValue* slots = root_.Find(key);
    if (!IsSlot(slots, n)) return;
    // `slots` points into root_, so the new array is finished before Set replaces the old one.
    JsonValue updated = JsonValue::MakeArray();
    for (size_t i = 0; i < slots->ElementCount(); ++i) {
        updated.Append(i == static_cast<size_t>(n) ? JsonValue::FromText(text) : slots->Element(i));
    }
    root_.Set(key, std::move(updated));
}

// n counts from zero: after Load the six slots are 0 to 5.
std::string ConfigDocument::GetMacroKey(int n) const { return GetSlot(Setting::Macros, n); }

void ConfigDocument::SetMacroKey(int n, const std::string& text) { SetSlot(Setting::Macros, n, text); }

std::string ConfigDocument::GetMacroFile(int n) const { return GetSlot(Setting::MacroFiles, n); }

void ConfigDocument::SetMacroFile(int n, const std::string& text) { SetSlot(Setting::MacroFiles, n, text); }

}  // namespace klikzo

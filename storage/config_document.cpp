#include "storage/config_document.h"

#include <cstddef>
#include <utility>

#include "storage/json_reader.h"
#include "storage/text.h"

namespace klikzo {

namespace {

constexpr size_t kSlotCount = 6;

bool IsSlot(const JsonValue* slots, int n) {
    return slots != nullptr && slots->Kind() == JsonKind::Array && n >= 0 &&
           static_cast<size_t>(n) < slots->ElementCount();
}

}  // namespace

ConfigDocument::ConfigDocument(platform::FileSystem& fs, std::string configPath)
    : fs_(fs), configPath_(std::move(configPath)) {
    ResetToDefaults();
}

void ConfigDocument::ResetToDefaults() {
    const auto ascii = [](const char* text) { return JsonValue::FromUtf8(text); };
    root_ = JsonValue::MakeObject();
    root_.Set("mode", ascii("office"));
    root_.Set("hotkey_start", ascii("F8"));
    root_.Set("hotkey_stop", ascii("F9"));
    root_.Set("mouse_action", JsonValue::FromText("鼠标左键单击"));
    root_.Set("mouse_count", ascii("1"));
    root_.Set("mouse_delay", ascii("1000"));
    root_.Set("key_key", ascii("D"));
    root_.Set("key_count", ascii("5"));
    root_.Set("key_delay", ascii("100"));
    root_.Set("rec_loop", ascii("1"));
    root_.Set("rec_gap", ascii("1000"));
    root_.Set("rec_mouse", JsonValue(true));
    root_.Set("rec_keyboard", JsonValue(true));
    root_.Set("rec_hide", JsonValue(false));
    root_.Set("rec_turbo", JsonValue(false));

    JsonValue macros = JsonValue::MakeArray();
    // Slots 0 to 2 are the mouse buttons, which have no key.
    for (int i = 0; i < 3; ++i) {
        macros.Append(JsonValue());
    }
    macros.Append(JsonValue::FromText("A"));
    macros.Append(JsonValue::FromText("不执行"));
    macros.Append(JsonValue::FromText("不执行"));
    root_.Set("macros", std::move(macros));

    JsonValue macroFiles = JsonValue::MakeArray();
    for (size_t i = 0; i < kSlotCount; ++i) {
        macroFiles.Append(JsonValue::FromUtf8(""));
    }
    root_.Set("macro_files", std::move(macroFiles));
}

void ConfigDocument::Load() {
    ResetToDefaults();
    savedText_.clear();
    std::string bytes;
    if (!fs_.ReadWholeFile(configPath_, bytes) || bytes.empty()) {
        return;
    }
    savedText_ = bytes;
    JsonValue parsed;
    JsonReader reader(bytes);
    // Text after the value is ignored.
    if (!reader.ParseValue(parsed) || parsed.Kind() != JsonKind::Object) {
        return;
    }
    // Only our own keys are taken over, in our order; Find gives a repeated key's first value.
    for (size_t i = 0; i < root_.Members().size(); ++i) {
        const std::string key = root_.Members()[i].key;
        if (const JsonValue* value = parsed.Find(key.c_str())) {
            root_.Set(key.c_str(), *value);
        }
    }
    RepairSlots("macros", JsonValue());
    RepairSlots("macro_files", JsonValue::FromUtf8(""));
}

// Anything but an array of exactly six becomes one, keeping the string entries that fit.
void ConfigDocument::RepairSlots(const char* key, const JsonValue& filler) {
    const JsonValue* old = root_.Find(key);
    const bool isArray = old != nullptr && old->Kind() == JsonKind::Array;
    if (isArray && old->ElementCount() == kSlotCount) {
        return;
    }
    JsonValue repaired = JsonValue::MakeArray();
    for (size_t i = 0; i < kSlotCount; ++i) {
        const bool keep = isArray && i < old->ElementCount() && old->Element(i).Kind() == JsonKind::String;
        repaired.Append(keep ? old->Element(i) : filler);
    }
    root_.Set(key, std::move(repaired));
}

bool ConfigDocument::Save() {
    std::string text = root_.ToIndentedText();
    if (!fs_.WriteFileAtomic(configPath_, text)) return false;
    savedText_ = std::move(text);
    return true;
}

bool ConfigDocument::SaveIfChanged() {
    if (!savedText_.empty() && root_.ToIndentedText() == savedText_) return true;
    return Save();
}

std::string ConfigDocument::GetString(const char* key, const std::string& fallback) const {
    return root_.GetText(key, fallback);
}

void ConfigDocument::SetString(const char* key, const std::string& text) {
    // Only keys that exist are written, so the document keeps its 17 keys.
    if (root_.Find(key) != nullptr) {
        root_.Set(key, JsonValue::FromText(text));
    }
}

bool ConfigDocument::GetBool(const char* key, bool fallback) const {
    const JsonValue* value = root_.Find(key);
    if (value == nullptr) {
        return fallback;
    }
    switch (value->Kind()) {
        case JsonKind::Bool:
            return value->Flag();
        case JsonKind::Number:
            return value->Number() != 0;
        default:
            return fallback;
    }
}

void ConfigDocument::SetBool(const char* key, bool flag) {
    if (root_.Find(key) != nullptr) {
        root_.Set(key, JsonValue(flag));
    }
}

std::string ConfigDocument::GetSlot(const char* key, int n) const {
    const JsonValue* slots = root_.Find(key);
    if (!IsSlot(slots, n)) {
        return std::string();
    }
    const JsonValue& entry = slots->Element(static_cast<size_t>(n));
    return entry.Kind() == JsonKind::String ? Utf8ToAnsi(entry.Text()) : std::string();
}

void ConfigDocument::SetSlot(const char* key, int n, const std::string& text) {
    const JsonValue* slots = root_.Find(key);
    if (!IsSlot(slots, n)) {
        return;
    }
    JsonValue updated = JsonValue::MakeArray();
    for (size_t i = 0; i < slots->ElementCount(); ++i) {
        updated.Append(i == static_cast<size_t>(n) ? JsonValue::FromText(text) : slots->Element(i));
    }
    root_.Set(key, std::move(updated));
}

std::string ConfigDocument::GetMacroKey(int n) const { return GetSlot("macros", n); }

void ConfigDocument::SetMacroKey(int n, const std::string& text) { SetSlot("macros", n, text); }

std::string ConfigDocument::GetMacroFile(int n) const { return GetSlot("macro_files", n); }

void ConfigDocument::SetMacroFile(int n, const std::string& text) { SetSlot("macro_files", n, text); }

}  // namespace klikzo

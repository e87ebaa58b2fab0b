// Any bytes as the settings file: the document keeps its shape, and what it saves loads
// into a document that writes the very same text. The same bytes as a profile's file: the
// profile keeps that shape without the program's settings, and saved, loads back the same.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/fake/fake_file_system.h"
#include "storage/config_document.h"
#include "storage/data_folder.h"
#include "storage/json_value.h"
#include "storage/profile_library.h"
#include "storage/settings_table.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using klikzo::ConfigDocument;
using klikzo::JsonKind;
using klikzo::JsonValue;
using klikzo::ProfileLibrary;
using klikzo::platform::FakeFileSystem;

constexpr char kPath[] = "/app/clicker_config.json";
constexpr char kProfile[] = "p";
constexpr size_t kSlotCount = 6;

// The one call that reads the file, so that a Load that reports what it found needs
// one line changed here.
void LoadSettings(ConfigDocument& document) { document.Load(std::tm{}); }

// The keys in their order, as a document holds them before it reads anything.
const std::vector<std::string>& KeyOrder() {
    static const std::vector<std::string> keys = [] {
        FakeFileSystem fs;
        const ConfigDocument fresh(fs, kPath);
        std::vector<std::string> order;
        for (const auto& member : fresh.Root().Members()) order.push_back(member.key);
        return order;
    }();
    return keys;
}

// The keys every file holds, in their order; then, each at most once and in the table's
// order, those written only when changed; then perhaps the sequence's steps.
void CheckShape(const ConfigDocument& document) {
    const JsonValue& root = document.Root();
    KLIKZO_FUZZ_CHECK(root.Kind() == JsonKind::Object);
    const std::vector<std::string>& keys = KeyOrder();
    KLIKZO_FUZZ_CHECK(keys.size() == klikzo::kAlwaysWrittenCount);
    KLIKZO_FUZZ_CHECK(root.Members().size() >= keys.size());
    for (size_t i = 0; i < keys.size(); ++i) KLIKZO_FUZZ_CHECK(root.Members()[i].key == keys[i]);
    size_t next = klikzo::kAlwaysWrittenCount;
    size_t settings = root.Members().size();
    if (settings > keys.size() && root.Members().back().key == "sequence") --settings;
    for (size_t i = keys.size(); i < settings; ++i) {
        while (next < klikzo::kSettingCount && klikzo::SettingsTable()[next].key != root.Members()[i].key) ++next;
        KLIKZO_FUZZ_CHECK(next < klikzo::kSettingCount);
        ++next;
    }
    for (const char* table : {"macros", "macro_files"}) {
        const JsonValue* slots = root.Find(table);
        KLIKZO_FUZZ_CHECK(slots != nullptr && slots->Kind() == JsonKind::Array);
        KLIKZO_FUZZ_CHECK(slots->ElementCount() == kSlotCount);
    }
}

// Whatever the file held, none of the program's settings comes with a profile.
void CheckProgramSettingsAtDefaults(const ConfigDocument& settings) {
    FakeFileSystem fs;
    const ConfigDocument fresh(fs, kPath);
    for (const klikzo::SettingInfo& info : klikzo::SettingsTable()) {
        if (info.scope == klikzo::SettingScope::Page) continue;
        const JsonValue* got = settings.Root().Find(info.key);
        const JsonValue* want = fresh.Root().Find(info.key);
        KLIKZO_FUZZ_CHECK((got == nullptr) == (want == nullptr));
        KLIKZO_FUZZ_CHECK(got == nullptr || got->ToCompactText() == want->ToCompactText());
    }
}

void CheckAsProfile(const std::string& bytes) {
    FakeFileSystem fs;
    klikzo::DataFolder dataFolder(fs);
    ProfileLibrary library(fs, dataFolder, [](unsigned) {});
    fs.folders.insert(dataFolder.GetProfilesFolder());
    fs.files[library.ProfilePath(kProfile)] = bytes;
    ProfileLibrary::Loaded loaded = library.LoadProfile(kProfile, std::tm{});
    CheckShape(loaded.settings);
    CheckProgramSettingsAtDefaults(loaded.settings);

    KLIKZO_FUZZ_CHECK(library.SaveProfile(kProfile, loaded.settings, loaded.own));
    ProfileLibrary::Loaded reloaded = library.LoadProfile(kProfile, std::tm{});
    KLIKZO_FUZZ_CHECK(reloaded.report.file == klikzo::SettingsLoadReport::File::Loaded);
    // A page setting at its default that the file held is not written again: the saved
    // profile is what the loaded settings give a fresh document.
    ConfigDocument expected(fs, kPath);
    expected.CopySettings(loaded.settings, klikzo::SettingScope::Page);
    KLIKZO_FUZZ_CHECK(reloaded.settings.Root().ToIndentedText() == expected.Root().ToIndentedText());
    KLIKZO_FUZZ_CHECK(reloaded.own.hotkey == loaded.own.hotkey && reloaded.own.page == loaded.own.page);
}

// The steps read back as they were set, none skipped; none leaves no member behind.
void CheckSequence(ConfigDocument& document) {
    const klikzo::StepsRead read = document.GetSequence();
    document.SetSequence(read.steps);
    CheckShape(document);
    KLIKZO_FUZZ_CHECK((document.Root().Find("sequence") != nullptr) == !read.steps.empty());
    const klikzo::StepsRead again = document.GetSequence();
    KLIKZO_FUZZ_CHECK(again.skipped.empty() && !again.notAList);
    KLIKZO_FUZZ_CHECK(again.steps == read.steps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FakeFileSystem fs;
    fs.files[kPath] = std::string(reinterpret_cast<const char*>(data), size);
    ConfigDocument document(fs, kPath);
    LoadSettings(document);
    CheckShape(document);

    KLIKZO_FUZZ_CHECK(document.Save());
    KLIKZO_FUZZ_CHECK(fs.files.at(kPath) == document.Root().ToIndentedText());
    ConfigDocument reloaded(fs, kPath);
    LoadSettings(reloaded);
    CheckShape(reloaded);
    KLIKZO_FUZZ_CHECK(reloaded.Root().ToIndentedText() == document.Root().ToIndentedText());
    CheckSequence(reloaded);
    CheckAsProfile(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

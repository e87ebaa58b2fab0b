// Any bytes as the settings file: the document keeps its shape, and what it saves loads
// into a document that writes the very same text.
#include <cstddef>
#include <ctime>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fake/fake_file_system.h"
#include "storage/config_document.h"
#include "storage/settings_table.h"
#include "storage/json_value.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using klikzo::ConfigDocument;
using klikzo::JsonKind;
using klikzo::JsonValue;
using klikzo::platform::FakeFileSystem;

constexpr char kPath[] = "/app/clicker_config.json";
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
    return 0;
}

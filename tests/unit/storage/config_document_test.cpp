#include "storage/config_document.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake/fake_file_system.h"

namespace klikzo {
namespace {

const char* const kPath = "/app/clicker_config.json";

const char* const kDefaultFile = R"({
  "mode": "office",
  "hotkey_start": "F8",
  "hotkey_stop": "F9",
  "mouse_action": "鼠标左键单击",
  "mouse_count": "1",
  "mouse_delay": "1000",
  "key_key": "D",
  "key_count": "5",
  "key_delay": "100",
  "rec_loop": "1",
  "rec_gap": "1000",
  "rec_mouse": true,
  "rec_keyboard": true,
  "rec_hide": false,
  "rec_turbo": false,
  "macros": [
    null,
    null,
    null,
    "A",
    "不执行",
    "不执行"
  ],
  "macro_files": [
    "",
    "",
    "",
    "",
    "",
    ""
  ]
})";

// Each key with its default value in compact text, in the document's order.
const std::vector<std::pair<std::string, std::string>> kDefaults = {
    {"mode", R"("office")"},
    {"hotkey_start", R"("F8")"},
    {"hotkey_stop", R"("F9")"},
    {"mouse_action", R"("鼠标左键单击")"},
    {"mouse_count", R"("1")"},
    {"mouse_delay", R"("1000")"},
    {"key_key", R"("D")"},
    {"key_count", R"("5")"},
    {"key_delay", R"("100")"},
    {"rec_loop", R"("1")"},
    {"rec_gap", R"("1000")"},
    {"rec_mouse", "true"},
    {"rec_keyboard", "true"},
    {"rec_hide", "false"},
    {"rec_turbo", "false"},
    {"macros", R"([null, null, null, "A", "不执行", "不执行"])"},
    {"macro_files", R"(["", "", "", "", "", ""])"},
};

// 2026-12-15 07:15:00, as the names of files set aside show it.
std::tm Now() {
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 15;
    now.tm_hour = 7;
    now.tm_min = 15;
    return now;
}
const std::string kBadPath = std::string(kPath) + ".20261215-071500.bad";

class ConfigDocumentTest : public ::testing::Test {
protected:
    platform::FakeFileSystem fs;
    std::vector<unsigned> sleeps;
    ConfigDocument doc{fs, kPath, [this](unsigned ms) { sleeps.push_back(ms); }};

    SettingsLoadReport LoadFrom(const std::string& bytes) {
        fs.files[kPath] = bytes;
        return doc.Load(Now());
    }

    // The document holds the 17 keys in their order, with the defaults except `changed`.
    void ExpectDefaultsExcept(const std::map<std::string, std::string>& changed) {
        const auto& members = doc.Root().Members();
        ASSERT_EQ(doc.Root().Kind(), JsonKind::Object);
        ASSERT_EQ(members.size(), kDefaults.size());
        for (size_t i = 0; i < members.size(); ++i) {
            const auto& [key, fallback] = kDefaults[i];
            EXPECT_EQ(members[i].key, key);
            const auto it = changed.find(key);
            EXPECT_EQ(members[i].value.ToCompactText(), it != changed.end() ? it->second : fallback) << key;
        }
    }
};

TEST_F(ConfigDocumentTest, DefaultsAreWrittenExactly) {
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(fs.files.at(kPath), kDefaultFile);
    EXPECT_EQ(fs.files.size(), 1u);
}

TEST_F(ConfigDocumentTest, LoadKeepsDefaultsWithoutAUsableFile) {
    const std::string texts[] = {
        "",          "   ",  "{",  R"({"mode": "game",})",         R"(["mode", "game"])",
        R"("mode")", "null", "42", "garbage {\"mode\": \"game\"}",
    };
    for (const auto& text : texts) {
        doc.SetString("mode", "post");
        LoadFrom(text);
        ExpectDefaultsExcept({});
    }
}

TEST_F(ConfigDocumentTest, LoadWithoutAFileRestoresTheDefaults) {
    doc.SetString("mode", "post");
    doc.SetMacroFile(0, "x.txt");
    EXPECT_EQ(doc.Load(Now()).file, SettingsLoadReport::File::Missing);
    ExpectDefaultsExcept({});
    EXPECT_EQ(fs.CountCalls("ReadWholeFile " + std::string(kPath)), 1u);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(ConfigDocumentTest, LoadTakesOverKnownKeysAndRepairsTheTables) {
    struct Case {
        const char* name;
        std::string file;
        std::map<std::string, std::string> changed;
    };
    const Case cases[] = {
        {"mode only", R"({"mode": "game"})", {{"mode", R"("game")"}}},
        {"wrong kind is kept",
         R"({"mouse_count": 5, "rec_hide": "yes"})",
         {{"mouse_count", "5"}, {"rec_hide", R"("yes")"}}},
        {"byte-order mark and trailing text",
         "\xEF\xBB\xBF{\"mode\": \"post\"} trailing {",
         {{"mode", R"("post")"}}},
        {"unknown keys dropped, order kept",
         R"({"zzz": 1, "rec_turbo": true, "mode": "game", "x": []})",
         {{"rec_turbo", "true"}, {"mode", R"("game")"}}},
        {"first of a repeated key", R"({"mode": "game", "mode": "post"})", {{"mode", R"("game")"}}},
        {"all kinds of values",
         R"({"key_key": {"a": [1]}, "hotkey_stop": null})",
         {{"key_key", R"({"a": [1]})"}, {"hotkey_stop", "null"}}},
        {"macros of 7",
         R"({"macros": ["a", 1, "c", null, "e", "f", "g"]})",
         {{"macros", R"(["a", null, "c", null, "e", "f"])"}}},
        {"macros a string", R"({"macros": "A"})", {{"macros", "[null, null, null, null, null, null]"}}},
        {"macros an object",
         R"({"macros": {"0": "A"}})",
         {{"macros", "[null, null, null, null, null, null]"}}},
        {"macros empty", R"({"macros": []})", {{"macros", "[null, null, null, null, null, null]"}}},
        {"macros of 6 stay as they are",
         R"({"macros": [1, true, null, 5, [], "B"]})",
         {{"macros", R"([1, true, null, 5, [], "B"])"}}},
        {"macro_files of 2",
         R"({"macro_files": ["a.txt", "b.txt"]})",
         {{"macro_files", R"(["a.txt", "b.txt", "", "", "", ""])"}}},
        {"macro_files of 7",
         R"({"macro_files": [1, "b", null, "d", "e", "f", "g"]})",
         {{"macro_files", R"(["", "b", "", "d", "e", "f"])"}}},
        {"macro_files null", R"({"macro_files": null})", {{"macro_files", R"(["", "", "", "", "", ""])"}}},
        {"macro_files of 6 stay as they are",
         R"({"macro_files": [0, 1, 2, 3, 4, 5]})",
         {{"macro_files", "[0, 1, 2, 3, 4, 5]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFrom(c.file);
        ExpectDefaultsExcept(c.changed);
    }
}

TEST_F(ConfigDocumentTest, SaveWritesAllKeysAfterAPartialFile) {
    LoadFrom(R"({"mode": "game", "unknown": 1})");
    ASSERT_TRUE(doc.Save());
    std::string expected = kDefaultFile;
    expected.replace(expected.find("office"), 6, "game");
    EXPECT_EQ(fs.files.at(kPath), expected);
}

TEST_F(ConfigDocumentTest, GetStringFallsBackForAnythingButAString) {
    LoadFrom(std::string(R"({"mouse_count": 5, "key_key": "\u00e9", "mode": null, "hotkey_start": ")") +
             "\xFF\"}");
    EXPECT_EQ(doc.GetString("mouse_count", "1"), "1");
    EXPECT_EQ(doc.GetString("mode", "office"), "office");
    EXPECT_EQ(doc.GetString("key_key", "D"), "\xC3\xA9");
    EXPECT_EQ(doc.GetString("hotkey_start", "F8"), "\xEF\xBF\xBD");
    EXPECT_EQ(doc.GetString("mouse_action", ""), "鼠标左键单击");
    EXPECT_EQ(doc.GetString("no_such_key", "fb"), "fb");

    // The page's text replaces the number in place.
    doc.SetString("mouse_count", "7");
    EXPECT_EQ(doc.GetString("mouse_count", "1"), "7");
    ExpectDefaultsExcept({{"mouse_count", R"("7")"},
                          {"key_key", "\"\xC3\xA9\""},
                          {"mode", "null"},
                          {"hotkey_start", "\"\xFF\""}});
}

TEST_F(ConfigDocumentTest, GetBool) {
    struct Case {
        const char* stored;
        bool withTrueFallback;
        bool withFalseFallback;
    };
    const Case cases[] = {
        {"true", true, true},  {"false", false, false}, {"0", false, false},
        {"2", true, true},     {"-0.5", true, true},    {"\"no\"", true, false},
        {"null", true, false}, {"[]", true, false},     {"{}", true, false},
    };
    for (const auto& c : cases) {
        LoadFrom(std::string(R"({"rec_mouse": )") + c.stored + "}");
        EXPECT_EQ(doc.GetBool("rec_mouse", true), c.withTrueFallback) << c.stored;
        EXPECT_EQ(doc.GetBool("rec_mouse", false), c.withFalseFallback) << c.stored;
    }
    EXPECT_TRUE(doc.GetBool("no_such_key", true));
    EXPECT_FALSE(doc.GetBool("no_such_key", false));
}

TEST_F(ConfigDocumentTest, SettersReplaceValuesInPlace) {
    doc.SetBool("rec_mouse", false);
    doc.SetBool("rec_turbo", true);
    doc.SetString("key_key", "F1");
    doc.SetString("mouse_action", "鼠标右键单击");
    doc.SetString("rec_hide", "text");  // any kind may be replaced
    ExpectDefaultsExcept({{"rec_mouse", "false"},
                          {"rec_turbo", "true"},
                          {"key_key", R"("F1")"},
                          {"mouse_action", R"("鼠标右键单击")"},
                          {"rec_hide", R"("text")"}});
}

TEST_F(ConfigDocumentTest, SettersNeverAddKeys) {
    doc.SetString("no_such_key", "x");
    doc.SetBool("no_such_key", true);
    doc.SetString(nullptr, "x");
    doc.SetBool(nullptr, true);
    ExpectDefaultsExcept({});
}

TEST_F(ConfigDocumentTest, MacroSlots) {
    EXPECT_EQ(doc.GetMacroKey(0), "");  // null
    EXPECT_EQ(doc.GetMacroKey(3), "A");
    EXPECT_EQ(doc.GetMacroKey(5), "不执行");
    EXPECT_EQ(doc.GetMacroFile(5), "");
    for (int slot : {-1, 6, 1000}) {
        EXPECT_EQ(doc.GetMacroKey(slot), "") << slot;
        EXPECT_EQ(doc.GetMacroFile(slot), "") << slot;
        doc.SetMacroKey(slot, "B");
        doc.SetMacroFile(slot, "b.txt");
    }
    ExpectDefaultsExcept({});

    doc.SetMacroKey(4, "F2");
    doc.SetMacroFile(0, "录制_093005.txt");
    doc.SetMacroFile(5, "z.txt");
    EXPECT_EQ(doc.GetMacroKey(4), "F2");
    EXPECT_EQ(doc.GetMacroFile(0), "录制_093005.txt");
    ExpectDefaultsExcept({{"macros", R"([null, null, null, "A", "F2", "不执行"])"},
                          {"macro_files", R"(["录制_093005.txt", "", "", "", "", "z.txt"])"}});
}

TEST_F(ConfigDocumentTest, MacroEntriesThatAreNotStringsReadAsEmpty) {
    LoadFrom(R"({"macros": [null, null, null, 5, "\u00e9", true], "macro_files": ["a", 1, "", "", "", ""]})");
    EXPECT_EQ(doc.GetMacroKey(3), "");
    EXPECT_EQ(doc.GetMacroKey(4), "\xC3\xA9");
    EXPECT_EQ(doc.GetMacroKey(5), "");
    EXPECT_EQ(doc.GetMacroFile(0), "a");
    EXPECT_EQ(doc.GetMacroFile(1), "");
}

TEST_F(ConfigDocumentTest, SavedSettingsLoadBackUnchanged) {
    doc.SetString("mode", "game");
    doc.SetString("rec_gap", "250");
    doc.SetBool("rec_keyboard", false);
    doc.SetMacroKey(3, "鼠标");
    doc.SetMacroFile(2, "a \"quoted\" name.txt");
    ASSERT_TRUE(doc.Save());

    ConfigDocument reloaded(fs, kPath);
    EXPECT_EQ(reloaded.Load(Now()).file, SettingsLoadReport::File::Loaded);
    EXPECT_EQ(reloaded.Root().ToIndentedText(), doc.Root().ToIndentedText());
    EXPECT_EQ(reloaded.GetMacroFile(2), "a \"quoted\" name.txt");
}

TEST_F(ConfigDocumentTest, FailedSaveReturnsFalseAndKeepsEverything) {
    fs.files[kPath] = "old";
    doc.SetString("mode", "post");
    const std::string before = doc.Root().ToIndentedText();
    fs.failWrites = true;
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(doc.Root().ToIndentedText(), before);
    EXPECT_EQ(fs.files.at(kPath), "old");

    platform::FakeFileSystem noFolder;
    ConfigDocument elsewhere(noFolder, "/missing/clicker_config.json");
    EXPECT_FALSE(elsewhere.Save());
    EXPECT_TRUE(noFolder.files.empty());
}

// The user's file is never replaced by the defaults: whatever cannot be used
// is moved to a dated ".bad" name first, byte for byte.
TEST_F(ConfigDocumentTest, AnUnusableFileIsSetAsideUntouched) {
    const std::pair<const char*, std::string> cases[] = {
        {"a trailing comma", R"({"mode": "game", "hotkey_start": "F6",})"},
        {"NaN", R"({"mode": NaN})"},
        {"a NUL byte", std::string("{\"mode\": \"game\"\0}", 18)},
        {"not an object", R"(["mode", "game"])"},
        {"blanks only", "   "},
        {"over 1 MB", "{\"mode\": \"" + std::string(ConfigDocument::kMaxFileBytes, 'x') + "\"}"},
    };
    for (const auto& [name, bytes] : cases) {
        fs.files.clear();
        const SettingsLoadReport report = LoadFrom(bytes);
        EXPECT_EQ(report.file, SettingsLoadReport::File::SetAside) << name;
        EXPECT_EQ(report.tooLarge, bytes.size() > ConfigDocument::kMaxFileBytes) << name;
        EXPECT_EQ(report.setAsideAs, kBadPath) << name;
        EXPECT_EQ(fs.files[kBadPath], bytes) << name;
        ExpectDefaultsExcept({});
        ASSERT_TRUE(doc.Save()) << name;  // the settings of this session are saved, the old ones kept
        EXPECT_EQ(fs.files[kPath], kDefaultFile) << name;
        EXPECT_EQ(fs.files[kBadPath], bytes) << name;
    }
}

TEST_F(ConfigDocumentTest, AnEarlierBadCopyIsNeverReplaced) {
    fs.files[kBadPath] = "older";
    const SettingsLoadReport report = LoadFrom("{");
    EXPECT_EQ(report.setAsideAs, std::string(kPath) + ".20261215-071500-2.bad");
    EXPECT_EQ(fs.files[kBadPath], "older");
    EXPECT_EQ(fs.files[report.setAsideAs], "{");
}

TEST_F(ConfigDocumentTest, AFileThatCannotBeMovedIsCopiedOrElseNeverSavedOver) {
    fs.lockedFiles.insert(kPath);
    SettingsLoadReport report = LoadFrom("{broken");
    EXPECT_EQ(report.file, SettingsLoadReport::File::SetAside);
    EXPECT_EQ(fs.files[kBadPath], "{broken");

    fs.files.clear();
    fs.failWrites = true;  // nor can a copy be written
    report = LoadFrom("{broken");
    EXPECT_EQ(report.file, SettingsLoadReport::File::Unreadable);
    EXPECT_TRUE(report.savingHeld);
    fs.failWrites = false;
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(fs.files[kPath], "{broken");
}

TEST_F(ConfigDocumentTest, AFileHeldByAnotherProgramIsTriedAgainBriefly) {
    fs.failReads = 3;
    const SettingsLoadReport loaded = LoadFrom(R"({"mode": "game"})");
    EXPECT_EQ(loaded.file, SettingsLoadReport::File::Loaded);
    EXPECT_EQ(sleeps, (std::vector<unsigned>{50, 50, 50}));
    ExpectDefaultsExcept({{"mode", R"("game")"}});

    sleeps.clear();
    fs.failReads = 1000;
    const SettingsLoadReport held = LoadFrom(R"({"mode": "game"})");
    EXPECT_EQ(held.file, SettingsLoadReport::File::Unreadable);
    EXPECT_TRUE(held.savingHeld);
    EXPECT_EQ(sleeps.size(), 9u);  // half a second in all
    ExpectDefaultsExcept({});
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(fs.files[kPath], R"({"mode": "game"})");
}

TEST_F(ConfigDocumentTest, NothingIsWrittenWhenNothingChanged) {
    ASSERT_TRUE(doc.Save());
    const size_t writes = fs.CountCalls("WriteFileAtomic " + std::string(kPath));
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), writes);
    doc.SetString("mode", "game");
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), writes + 1);

    LoadFrom(kDefaultFile);  // a file that holds exactly these settings is not rewritten either
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), writes + 1);
}

}  // namespace
}  // namespace klikzo

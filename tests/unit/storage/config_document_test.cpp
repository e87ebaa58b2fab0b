/*
 * Exercises the settings document on an in-memory file system: loading, repairing, reading,
 * changing, copying and saving. Many tests compare the whole document with the golden file of
 * defaults, so an extra, absent or misplaced key fails as surely as a wrong value. Load starts
 * again from the defaults, takes over the keys it knows and reports what became of the file; if
 * the file could be neither used nor set aside, later saves are refused. The getters are lenient
 * and fall back when a stored value is of the wrong kind, while the document keeps that value.
 */
#include "storage/config_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "changed_settings.h"
#include "set_aside_time.h"
#include "platform/fake/fake_file_system.h"
#include "storage/json_reader.h"

namespace klikzo {
namespace {

const char* const kPath = "/app/clicker_config.json";

// The settings file the defaults make, byte for byte: the one golden file.
std::string GoldenDefaults() {
    // Binary mode keeps the line endings as they are; in text mode Windows would turn CRLF into LF
    // and hide a difference from the saved bytes. If the file cannot be opened the result is
    // empty, and the comparisons with it fail.
    std::ifstream in(KLIKZO_SOURCE_DIR "/tests/golden/default_settings.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
// Must stay above kDefaults, which is built from it: objects like these are initialised from top
// to bottom within one source file.
const std::string kDefaultFile = GoldenDefaults();

// Each key with its default value in compact text, in the document's order.
std::vector<std::pair<std::string, std::string>> DefaultsOfTheGoldenFile() {
    JsonValue parsed;
    JsonReader reader(kDefaultFile);
    // EXPECT_TRUE because ASSERT_TRUE would not compile here: it leaves with a plain return, and
    // this function returns a value.
    EXPECT_TRUE(reader.ParseValue(parsed));
    std::vector<std::pair<std::string, std::string>> defaults;
    // Compact text lets values of different kinds be compared as strings and still tells them
    // apart: the number 5 gives 5, the text gives "5" with its quotes.
    for (const JsonMember& member : parsed.Members()) defaults.emplace_back(member.key, member.value.ToCompactText());
    return defaults;
}
const std::vector<std::pair<std::string, std::string>> kDefaults = DefaultsOfTheGoldenFile();



// The time handed to each load, so that the name of a file set aside is known beforehand and can
// be spelled out in kBadPath.
std::tm Now() { return SetAsideTime(); }
const std::string kBadPath = std::string(kPath) + ".20261215-071500.bad";

class ConfigDocumentTest : public ::testing::Test {
protected:
    platform::FakeFileSystem fs;
    std::vector<unsigned> sleeps;
    // The sleep function only records its argument, so the retry tests need no real waiting and
    // can check each delay. Keep doc below fs and sleeps: it uses both, so they have to be built
    // before it and destroyed after it.
    ConfigDocument doc{fs, kPath, [this](unsigned ms) { sleeps.push_back(ms); }};

    // Overwrites the file and loads into the same document, so a test can call this repeatedly,
    // and each load has to forget what the one before it left.
    SettingsLoadReport LoadFrom(const std::string& bytes) {
        fs.files[kPath] = bytes;
        return doc.Load(Now());
    }

    // The document holds the keys every file holds in their order, with the defaults except `changed`.
    void ExpectDefaultsExcept(const std::map<std::string, std::string>& changed) {
        const auto& members = doc.Root().Members();
        ASSERT_EQ(doc.Root().Kind(), JsonKind::Object);
        // The loop indexes kDefaults by position, so the sizes must agree first. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(members.size(), kDefaults.size());
        for (size_t i = 0; i < members.size(); ++i) {
            const auto& [key, fallback] = kDefaults[i];
            EXPECT_EQ(members[i].key, key);
            // Looked up by key, so `changed` may list its entries in any order; the document's own
            // order is checked against kDefaults.
            const auto it = changed.find(key);
            EXPECT_EQ(members[i].value.ToCompactText(), it != changed.end() ? it->second : fallback) << key;
        }
    }
};

TEST_F(ConfigDocumentTest, DefaultsAreWrittenExactly) {
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(fs.files.at(kPath), kDefaultFile);
    // Exactly one file: the save may leave no temporary file behind.
    EXPECT_EQ(fs.files.size(), 1u);
}

TEST_F(ConfigDocumentTest, LoadKeepsDefaultsWithoutAUsableFile) {
    // Nothing there, broken JSON, or valid JSON whose root is no object. A broken file is not used
    // in part: the row with the trailing comma holds a readable mode, yet the defaults win.
    const std::string texts[] = {
        "",          "   ",  "{",  R"({"mode": "game",})",         R"(["mode", "game"])",
        R"("mode")", "null", "42", "garbage {\"mode\": \"game\"}",
    };
    for (const auto& text : texts) {
        // Moves the document away from the defaults before each load; otherwise a Load that did
        // nothing would pass as well.
        doc.SetString(Setting::Mode, "post");
        LoadFrom(text);
        ExpectDefaultsExcept({});
    }
}

TEST_F(ConfigDocumentTest, LoadWithoutAFileRestoresTheDefaults) {
    doc.SetString(Setting::Mode, "post");
    doc.SetMacroFile(0, "x.txt");
    EXPECT_EQ(doc.Load(Now()).file, SettingsLoadReport::File::Missing);
    ExpectDefaultsExcept({});
    // An absent file is final: one read and no sleep, unlike a file that exists but cannot be
    // read, which is tried again.
    EXPECT_EQ(fs.CountCalls("ReadWholeFile " + std::string(kPath)), 1u);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(ConfigDocumentTest, LoadTakesOverKnownKeysAndRepairsTheTables) {
    struct Case {
        const char* name;
        std::string file;
        std::map<std::string, std::string> changed;
    };
    // Only the two slot tables are repaired; other known keys keep even a value of the wrong kind.
    // An array of exactly six is left alone whatever it holds. Any other length is cut or filled
    // to six, and entries that are not text become null in macros and "" in macro_files: the
    // macros row of seven loses its "g", and its 1 turns into null. What is no array becomes six
    // empty entries. Text after the closing brace is ignored, though text before the object makes
    // the file unusable.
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
    // Swaps the six letters of "office" for "game" in the golden text, so every other byte is
    // still checked, and the unknown key must not come back.
    expected.replace(expected.find("office"), 6, "game");
    EXPECT_EQ(fs.files.at(kPath), expected);
}

TEST_F(ConfigDocumentTest, GetStringGivesTheDefaultForAnythingButAString) {
    LoadFrom(std::string(R"({"mouse_count": 5, "key_key": "\u00e9", "mode": null, "hotkey_start": ")") +
             "\xFF\"}");
    EXPECT_EQ(doc.GetString(Setting::MouseCount), "1");
    EXPECT_EQ(doc.GetString(Setting::Mode), "office");
    EXPECT_EQ(doc.GetString(Setting::KeyKey), "\xC3\xA9");
    // The invalid byte reads as U+FFFD, EF BF BD in UTF-8, but only for the caller: the end of
    // this test still finds 0xFF in the document.
    EXPECT_EQ(doc.GetString(Setting::HotkeyStart), "\xEF\xBF\xBD");
    EXPECT_EQ(doc.GetString(Setting::MouseAction), "鼠标左键单击");

    // The page's text replaces the number in place.
    doc.SetString(Setting::MouseCount, "7");
    EXPECT_EQ(doc.GetString(Setting::MouseCount), "7");
    ExpectDefaultsExcept({{"mouse_count", R"("7")"},
                          {"key_key", "\"\xC3\xA9\""},
                          {"mode", "null"},
                          {"hotkey_start", "\"\xFF\""}});
}

TEST_F(ConfigDocumentTest, GetBoolGivesTheDefaultForWhatIsNoFlag) {
    struct Case {
        const char* stored;
        bool recMouse;  // default true
        bool recHide;   // default false
    };
    // Numbers count as flags, with zero false and the rest true, so -0.5 is true. Text, null,
    // arrays and objects give the setting's default, and only there do the two columns differ:
    // "no" reads as true for rec_mouse and false for rec_hide.
    const Case cases[] = {
        {"true", true, true},  {"false", false, false}, {"0", false, false},
        {"2", true, true},     {"-0.5", true, true},    {"\"no\"", true, false},
        {"null", true, false}, {"[]", true, false},     {"{}", true, false},
    };
    for (const auto& c : cases) {
        LoadFrom(std::string(R"({"rec_mouse": )") + c.stored + R"(, "rec_hide": )" + c.stored + "}");
        EXPECT_EQ(doc.GetBool(Setting::RecMouse), c.recMouse) << c.stored;
        EXPECT_EQ(doc.GetBool(Setting::RecHide), c.recHide) << c.stored;
    }
}

TEST_F(ConfigDocumentTest, SettersReplaceValuesInPlace) {
    // The check below compares positions too, so a setter that moved a key or added it a second
    // time would fail.
    doc.SetBool(Setting::RecMouse, false);
    doc.SetBool(Setting::RecTurbo, true);
    doc.SetString(Setting::KeyKey, "F1");
    doc.SetString(Setting::MouseAction, "鼠标右键单击");
    ExpectDefaultsExcept({{"rec_mouse", "false"},
                          {"rec_turbo", "true"},
                          {"key_key", R"("F1")"},
                          {"mouse_action", R"("鼠标右键单击")"}});
}

// The table is the one description: the keys every file holds are the golden file's.
TEST(SettingsTable, DescribesTheGoldenFile) {
    const auto defaults = DefaultsOfTheGoldenFile();
    ASSERT_EQ(defaults.size(), kAlwaysWrittenCount);
    for (size_t i = 0; i < kSettingCount; ++i) {
        const SettingInfo& info = SettingsTable()[i];
        // Entries from kAlwaysWrittenCount on have no partner in the golden file, and reading
        // defaults there would run past its end.
        if (i < kAlwaysWrittenCount) {
            EXPECT_EQ(info.key, defaults[i].first);
        }
        // Compares addresses: InfoOf must return the table's own entry for each setting, so a copy
        // or a neighbouring entry would fail.
        EXPECT_EQ(&InfoOf(info.setting), &info);
    }
}

// Settings added later are in the file only while they differ from their default, after
// the others and in the table's order: a first-run file stays what it always was, and a
// file from before them loads and saves unchanged.
TEST_F(ConfigDocumentTest, LaterSettingsAreWrittenOnlyWhileTheyDifferFromTheirDefault) {
    // Both values are the defaults of their settings, so storing them must leave no key behind.
    doc.SetString(Setting::MouseHold, "30");
    doc.SetBool(Setting::HoldToRun, false);
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
    EXPECT_EQ(doc.GetString(Setting::RecSpeed), "1");
    EXPECT_EQ(doc.GetString(Setting::MousePoint), "");
    EXPECT_FALSE(doc.GetBool(Setting::HoldToRun));

    // Set in the reverse of the table's order, yet expected in the table's order below: a key's
    // place does not depend on when it was set.
    doc.SetBool(Setting::HoldToRun, true);
    doc.SetString(Setting::KeyHold, "50");
    doc.SetString(Setting::MousePoint, "-10,20");
    std::vector<std::string> keys;
    for (const auto& member : doc.Root().Members()) keys.push_back(member.key);
    ASSERT_EQ(keys.size(), kAlwaysWrittenCount + 3);
    EXPECT_EQ(std::vector<std::string>(keys.begin() + kAlwaysWrittenCount, keys.end()),
              (std::vector<std::string>{"mouse_point", "key_hold", "hold_to_run"}));
    EXPECT_EQ(doc.GetString(Setting::KeyHold), "50");
    EXPECT_TRUE(doc.GetBool(Setting::HoldToRun));
    ASSERT_TRUE(doc.Save());

    ConfigDocument reloaded(fs, kPath);
    reloaded.Load(Now());
    EXPECT_EQ(reloaded.Root().ToIndentedText(), fs.files.at(kPath));
    EXPECT_EQ(reloaded.GetString(Setting::MousePoint), "-10,20");
    // Going back to the default has to take the key out again, not store the default's text; only
    // then is the golden text reached.
    reloaded.SetString(Setting::KeyHold, "30");
    reloaded.SetBool(Setting::HoldToRun, false);
    reloaded.SetString(Setting::MousePoint, "");
    EXPECT_EQ(reloaded.Root().ToIndentedText(), kDefaultFile);

    // A file from before they existed: nothing added, nothing to save.
    LoadFrom(kDefaultFile);
    // True because there is nothing to do. The single write counted below is the one from the Save
    // above.
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), 1u);
}

// The recording page's jitter and gap range: in the file only while the replay varies.
TEST_F(ConfigDocumentTest, TheReplaysVariationIsWrittenOnlyWhileItIsOn) {
    EXPECT_EQ(doc.GetString(Setting::RecJitter), "0");
    EXPECT_EQ(doc.GetString(Setting::RecGapMax), "");
    doc.SetString(Setting::RecJitter, "0");
    doc.SetString(Setting::RecGapMax, "");
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
    // Set before rec_jitter on purpose: the file must still hold rec_jitter first, as the table
    // does.
    doc.SetString(Setting::RecGapMax, "3000");
    doc.SetString(Setting::RecJitter, "10");
    const auto& members = doc.Root().Members();
    ASSERT_EQ(members.size(), kAlwaysWrittenCount + 2);
    EXPECT_EQ(members[kAlwaysWrittenCount].key, "rec_jitter");
    EXPECT_EQ(members[kAlwaysWrittenCount + 1].key, "rec_gap_max");
    EXPECT_EQ(InfoOf(Setting::RecJitter).scope, SettingScope::Page);  // a profile keeps them
    EXPECT_EQ(InfoOf(Setting::RecGapMax).scope, SettingScope::Page);
    doc.SetString(Setting::RecJitter, "0");
    doc.SetString(Setting::RecGapMax, "");
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
}

// The chosen profile is the program's: in the file only while one is chosen.
TEST_F(ConfigDocumentTest, TheChosenProfileIsWrittenOnlyWhileOneIsChosen) {
    EXPECT_EQ(doc.GetString(Setting::Profile), kDefaultProfileName);
    // Choosing the default profile by its name counts as choosing none, so no key appears.
    doc.SetString(Setting::Profile, kDefaultProfileName);
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
    doc.SetString(Setting::Profile, "挖矿");
    ASSERT_EQ(doc.Root().Members().size(), kAlwaysWrittenCount + 1);
    EXPECT_EQ(doc.Root().Members().back().key, "profile");
    EXPECT_EQ(doc.GetString(Setting::Profile), "挖矿");
    doc.SetString(Setting::Profile, kDefaultProfileName);
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);
}

// A profile holds everything a run needs; the program keeps what is the machine's: the hotkeys,
// the chosen profile, the start at a set time and the tray.
TEST(SettingsTable, TheProgramsOwnSettingsAreTheHotkeysHoldToRunTheChosenProfileTheScheduleTheTrayAndTheEditorsSize) {
    // Filled in the table's order, so the lists below fix the order as well as the names. A
    // setting that joins either scope has to be added there too.
    std::vector<std::string> program, profile;
    for (const SettingInfo& info : SettingsTable()) {
        if (info.scope == SettingScope::Program) program.push_back(info.key);
        if (info.scope == SettingScope::Profile) profile.push_back(info.key);
    }
    EXPECT_EQ(program, (std::vector<std::string>{"hotkey_start", "hotkey_stop", "hold_to_run", "profile", "schedule",
                                                 "schedule_time", "schedule_repeat", "schedule_profile", "tray",
                                                 "editor_size"}));
    EXPECT_EQ(profile, (std::vector<std::string>{"profile_hotkey", "profile_page"}));
}

TEST_F(ConfigDocumentTest, CopyingMovesTheSettingsOfOneScopeOnly) {
    // Every setting differs from its default here, so one that a copy leaves out, or takes along
    // from another scope, shows in the comparison.
    const std::string changed = EverySettingChanged();
    const std::string other = "/app/other.json";
    fs.files[other] = changed;
    ConfigDocument from(fs, other);
    ASSERT_EQ(from.Load(Now()).file, SettingsLoadReport::File::Loaded);
    // Never loaded, so it holds the defaults: the expected value for each setting outside the
    // copied scope.
    const ConfigDocument fresh(fs, "/app/fresh.json");
    for (const SettingScope scope : {SettingScope::Page, SettingScope::Program, SettingScope::Profile}) {
        ConfigDocument to(fs, "/app/to.json");
        to.CopySettings(from, scope);
        for (const SettingInfo& info : SettingsTable()) {
            SCOPED_TRACE(info.key);
            const JsonValue* got = to.Root().Find(info.key);
            const JsonValue* want = (info.scope == scope ? from : fresh).Root().Find(info.key);
            // A later setting at its default has no key at all, so both sides may be null. Once
            // presence agrees, checking `got` alone covers both pointers.
            ASSERT_EQ(got != nullptr, want != nullptr);
            if (got) {
                EXPECT_EQ(got->ToCompactText(), want->ToCompactText());
            }
        }
        // The steps are not in the settings table, so the loop above does not see them. They
        // travel with the Page scope and no other.
        const JsonValue* steps = to.Root().Find("sequence");
        EXPECT_EQ(steps ? steps->ToCompactText() : "absent",
                  scope == SettingScope::Page ? kOneStep : "absent");
        // Copied back from the defaults, or reset, the document is the first-run one again.
        to.CopySettings(fresh, scope);
        EXPECT_EQ(to.Root().ToIndentedText(), kDefaultFile);
        // Each pass resets the scope it has just copied, which later passes do not need. The check
        // after the loop therefore also shows that the three scopes together cover every setting
        // and the steps.
        from.ResetSettings(scope);
    }
    EXPECT_EQ(from.Root().ToIndentedText(), kDefaultFile);
}

TEST_F(ConfigDocumentTest, MacroSlots) {
    EXPECT_EQ(doc.GetMacroKey(0), "");  // null
    EXPECT_EQ(doc.GetMacroKey(3), "A");
    EXPECT_EQ(doc.GetMacroKey(5), "不执行");
    EXPECT_EQ(doc.GetMacroFile(5), "");
    // Slots run from 0 to 5, and -1 and 6 lie right beside that range. Outside it reads give an
    // empty string and writes are dropped, so the document must still equal the defaults
    // afterwards.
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
    // Six entries in each table, so loading leaves them alone and the getters themselves have to
    // cope with the wrong kinds. With seven, the 5 and the true would already have become null on
    // loading.
    LoadFrom(R"({"macros": [null, null, null, 5, "\u00e9", true], "macro_files": ["a", 1, "", "", "", ""]})");
    EXPECT_EQ(doc.GetMacroKey(3), "");
    EXPECT_EQ(doc.GetMacroKey(4), "\xC3\xA9");
    EXPECT_EQ(doc.GetMacroKey(5), "");
    EXPECT_EQ(doc.GetMacroFile(0), "a");
    EXPECT_EQ(doc.GetMacroFile(1), "");
}

TEST_F(ConfigDocumentTest, SavedSettingsLoadBackUnchanged) {
    doc.SetString(Setting::Mode, "game");
    doc.SetString(Setting::RecGap, "250");
    doc.SetBool(Setting::RecKeyboard, false);
    doc.SetMacroKey(3, "鼠标");
    // The quotes must be escaped on saving and unescaped on loading for the name to come back the
    // same.
    doc.SetMacroFile(2, "a \"quoted\" name.txt");
    ASSERT_TRUE(doc.Save());

    ConfigDocument reloaded(fs, kPath);
    EXPECT_EQ(reloaded.Load(Now()).file, SettingsLoadReport::File::Loaded);
    EXPECT_EQ(reloaded.Root().ToIndentedText(), doc.Root().ToIndentedText());
    EXPECT_EQ(reloaded.GetMacroFile(2), "a \"quoted\" name.txt");
}

TEST_F(ConfigDocumentTest, FailedSaveReturnsFalseAndKeepsEverything) {
    fs.files[kPath] = "old";
    doc.SetString(Setting::Mode, "post");
    const std::string before = doc.Root().ToIndentedText();
    // The write fails after the document was changed: the file must keep "old" and the document
    // the new mode, so neither side loses anything.
    fs.failWrites = true;
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(doc.Root().ToIndentedText(), before);
    EXPECT_EQ(fs.files.at(kPath), "old");

    // A save into a folder that does not exist must fail as well and leave no file behind.
    platform::FakeFileSystem noFolder;
    ConfigDocument elsewhere(noFolder, "/missing/clicker_config.json");
    EXPECT_FALSE(elsewhere.Save());
    EXPECT_TRUE(noFolder.files.empty());
}

// The user's file is never replaced by the defaults: whatever cannot be used
// is moved to a dated ".bad" name first, byte for byte.
TEST_F(ConfigDocumentTest, AnUnusableFileIsSetAsideUntouched) {
    // The row with the NUL byte passes a length because a string built from a plain literal would
    // end at that byte. The last row's value alone is kMaxFileBytes long; the 12 characters around
    // it push the file over the limit.
    const std::pair<const char*, std::string> cases[] = {
        {"a trailing comma", R"({"mode": "game", "hotkey_start": "F6",})"},
        {"NaN", R"({"mode": NaN})"},
        {"a NUL byte", std::string("{\"mode\": \"game\"\0}", 18)},
        {"not an object", R"(["mode", "game"])"},
        {"blanks only", "   "},
        {"over 1 MB", "{\"mode\": \"" + std::string(ConfigDocument::kMaxFileBytes, 'x') + "\"}"},
    };
    for (const auto& [name, bytes] : cases) {
        // Every case uses the same time, so a ".bad" file left by the case before would take
        // kBadPath and give this one a numbered name.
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
    // The same time gives the same name, which is taken, so "-2" goes between the time and ".bad".
    const SettingsLoadReport report = LoadFrom("{");
    EXPECT_EQ(report.setAsideAs, std::string(kPath) + ".20261215-071500-2.bad");
    EXPECT_EQ(fs.files[kBadPath], "older");
    EXPECT_EQ(fs.files[report.setAsideAs], "{");
}

TEST_F(ConfigDocumentTest, AFileThatCannotBeMovedIsCopiedOrElseNeverSavedOver) {
    // A locked file cannot be renamed but can still be read, so its bytes are copied to the ".bad"
    // name, and that counts as set aside too.
    fs.lockedFiles.insert(kPath);
    SettingsLoadReport report = LoadFrom("{broken");
    EXPECT_EQ(report.file, SettingsLoadReport::File::SetAside);
    EXPECT_EQ(fs.files[kBadPath], "{broken");

    fs.files.clear();
    fs.failWrites = true;  // nor can a copy be written
    report = LoadFrom("{broken");
    EXPECT_EQ(report.file, SettingsLoadReport::File::Unreadable);
    EXPECT_TRUE(report.savingHeld);
    // Writing works again from here, so the refusal below can only come from the hold that the
    // load put on saving.
    fs.failWrites = false;
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(fs.files[kPath], "{broken");
}

TEST_F(ConfigDocumentTest, AFileHeldByAnotherProgramIsTriedAgainBriefly) {
    // Three reads fail and the fourth succeeds, with one sleep of 50 ms after each failure: three
    // sleeps.
    fs.failReads = 3;
    const SettingsLoadReport loaded = LoadFrom(R"({"mode": "game"})");
    EXPECT_EQ(loaded.file, SettingsLoadReport::File::Loaded);
    EXPECT_EQ(sleeps, (std::vector<unsigned>{50, 50, 50}));
    ExpectDefaultsExcept({{"mode", R"("game")"}});

    sleeps.clear();
    // More failures than there are tries. Nine sleeps of 50 ms come to 450 ms, after which the
    // load gives up.
    fs.failReads = 1000;
    const SettingsLoadReport held = LoadFrom(R"({"mode": "game"})");
    EXPECT_EQ(held.file, SettingsLoadReport::File::Unreadable);
    EXPECT_TRUE(held.savingHeld);
    EXPECT_EQ(sleeps.size(), 9u);  // half a second in all
    ExpectDefaultsExcept({});
    // The document now holds the defaults while the file still holds the user's "game"; a save
    // here would replace good settings with defaults.
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(fs.files[kPath], R"({"mode": "game"})");
}

TEST_F(ConfigDocumentTest, NothingIsWrittenWhenNothingChanged) {
    ASSERT_TRUE(doc.Save());
    // The Save above already wrote once, so the checks below count from here.
    const size_t writes = fs.CountCalls("WriteFileAtomic " + std::string(kPath));
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), writes);
    doc.SetString(Setting::Mode, "game");
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), writes + 1);

    LoadFrom(kDefaultFile);  // a file that holds exactly these settings is not rewritten either
    EXPECT_TRUE(doc.SaveIfChanged());
    EXPECT_EQ(fs.CountCalls("WriteFileAtomic " + std::string(kPath)), writes + 1);
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// A click with a fixed point and a text that is not ASCII, so a round trip covers two kinds of
// step. The click relies on SequenceStep's default kind.
std::vector<SequenceStep> TwoSteps() {
    SequenceStep click;
    click.action = "鼠标左键单击";
    click.point = platform::Point{30, 40};
    SequenceStep text;
    text.kind = StepKind::Text;
    text.text = "你好";
    return {click, text};
}

// The steps are in the file only while there are any, after every setting, and the page's
// fields as the other later settings: a first-run file stays as it always was.
TEST_F(ConfigDocumentTest, TheSequenceIsWrittenOnlyWhileItHasSteps) {
    EXPECT_TRUE(doc.GetSequence().steps.empty());
    // No steps, and three page fields at their defaults: none of the four calls may leave a key in
    // the document.
    doc.SetSequence({});
    doc.SetString(Setting::SeqLoop, "1");
    doc.SetString(Setting::SeqGap, "1000");
    doc.SetString(Setting::SeqJitter, "0");
    EXPECT_EQ(doc.Root().ToIndentedText(), kDefaultFile);

    doc.SetSequence(TwoSteps());
    doc.SetString(Setting::SeqLoop, "0");
    doc.SetString(Setting::KeyHold, "50");
    std::vector<std::string> keys;
    for (const auto& member : doc.Root().Members()) keys.push_back(member.key);
    // The steps were set first and key_hold last, yet the settings come in the table's order and
    // the steps after them.
    EXPECT_EQ(std::vector<std::string>(keys.begin() + kAlwaysWrittenCount, keys.end()),
              (std::vector<std::string>{"key_hold", "seq_loop", "sequence"}));
    ASSERT_TRUE(doc.Save());

    ConfigDocument reloaded(fs, kPath);
    reloaded.Load(Now());
    EXPECT_EQ(reloaded.Root().ToIndentedText(), fs.files.at(kPath));
    EXPECT_EQ(reloaded.GetSequence().steps, TwoSteps());
    EXPECT_EQ(reloaded.GetString(Setting::SeqLoop), "0");
    reloaded.SetSequence({});
    reloaded.SetString(Setting::SeqLoop, "1");
    reloaded.SetString(Setting::KeyHold, "30");
    EXPECT_EQ(reloaded.Root().ToIndentedText(), kDefaultFile);
}

// A step that cannot be used is named and left out; the file keeps it until the steps are set.
TEST_F(ConfigDocumentTest, ABrokenStepIsSkippedAndTheRestOfTheFileKept) {
    std::string file = kDefaultFile;
    const std::string steps =
        ",\n  \"sequence\": [{\"type\": \"key\", \"key\": \"A\"}, {\"type\": \"fly\"}, "
        "{\"type\": \"text\", \"text\": \"b\"}]\n}\n";
    // Cuts at the line break before the root's closing brace. The new text starts with the comma
    // the next member needs and brings its own closing brace, so the file stays valid JSON.
    file.replace(file.rfind("\n}"), std::string::npos, steps);
    LoadFrom(file);
    const StepsRead read = doc.GetSequence();
    ASSERT_EQ(read.steps.size(), 2u);
    // Skipped steps are numbered from 1: the unknown "fly" is the second of three.
    EXPECT_EQ(read.skipped, (std::vector<size_t>{2}));
    // Reading does not clean the document: the raw step stays until SetSequence below replaces the
    // list with the steps that could be read.
    EXPECT_NE(doc.Root().ToCompactText().find("fly"), std::string::npos);
    doc.SetSequence(read.steps);
    EXPECT_EQ(doc.Root().ToCompactText().find("fly"), std::string::npos);
    EXPECT_TRUE(doc.GetSequence().skipped.empty());
}

}  // namespace
}  // namespace klikzo

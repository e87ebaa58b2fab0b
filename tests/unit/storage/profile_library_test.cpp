/*
 * Checks how ProfileLibrary keeps named profiles as JSON files in a folder of their own: listing,
 * saving, loading, renaming, deleting and collecting hotkeys. Tests plant or inspect files in a
 * fake file system and go through the library for the rest. A load returns a report of what became
 * of the file, the settings, and the profile's own hotkey and page, which are kept apart from the
 * settings. A save takes the settings and those own values and returns whether the file was
 * written. The fixed time passed to loads makes the names of files set aside predictable.
 */
#include "storage/profile_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "changed_settings.h"
#include "platform/fake/fake_file_system.h"
#include "set_aside_time.h"
#include "storage/json_reader.h"

namespace klikzo {
namespace {

constexpr char kFolder[] = "/app/profiles";

// Builds the expected path by hand instead of asking the library, so a change of folder or
// extension shows up as a failure.
std::string PathOf(const std::string& name) { return std::string(kFolder) + "/" + name + ".json"; }

std::tm Now() { return SetAsideTime(); }

// The members of a JSON object text, each in compact text.
std::string MemberOf(const std::string& text, const char* key) {
    // The two plain words returned below cannot be mistaken for a member's value: compact text
    // puts a string in quotes, so a member holding the word absent would read "\"absent\"".
    JsonValue parsed;
    JsonReader reader(text);
    if (!reader.ParseValue(parsed)) return "unreadable";
    const JsonValue* value = parsed.Find(key);
    return value ? value->ToCompactText() : "absent";
}

// The library gets a sleep function that only notes the milliseconds asked for, so tests of
// repeated tries take no real time. The list stands before the library that writes to it, and fs
// before both of its users, because members are built in order and destroyed in reverse.
class ProfileLibraryTest : public ::testing::Test {
protected:
    platform::FakeFileSystem fs;
    DataFolder dataFolder{fs};
    std::vector<unsigned> sleeps;
    ProfileLibrary library{fs, dataFolder, [this](unsigned ms) { sleeps.push_back(ms); }};
};

TEST_F(ProfileLibraryTest, ProfilesLieInTheirOwnFolderOfTheDataFolder) {
    EXPECT_EQ(dataFolder.GetProfilesFolder(), kFolder);
    EXPECT_EQ(library.ProfilePath("挖矿"), PathOf("挖矿"));
    EXPECT_EQ(library.ProfilePath("a.json"), PathOf("a.json"));  // a name is never cut
}

TEST_F(ProfileLibraryTest, ListingNamesTheJsonFilesWithoutTheirExtension) {
    EXPECT_TRUE(library.ListProfiles().empty());
    EXPECT_EQ(fs.folders.count(kFolder), 0u);  // listing makes no folder: a first run leaves none

    // The extension matches in either case, so A.JSON is listed as A, and only the last one is
    // cut: e.json.json becomes e.json. A bare .json leaves no name and is passed over, as are
    // backups and files set aside.
    for (const char* file : {"b.json", "A.JSON", "挖矿.json", "默认.json", ".json", "x.txt", "c.json.bak",
                             "d.json.20261215-071500.bad", "e.json.json"}) {
        fs.files[std::string(kFolder) + "/" + file] = "{}";
    }
    // Neither a file in the data folder itself nor one in a folder below the profiles may show up
    // in the list.
    fs.files["/app/clicker_config.json"] = "{}";
    fs.files["/app/profiles/sub/f.json"] = "{}";
    fs.files[PathOf("阿")] = fs.files[PathOf("白")] = "{}";
    // In the order of the recordings' lists: ASCII letters folded, Chinese in pinyin order (阿 a, 白 bai, 挖
    // wa).
    EXPECT_EQ(library.ListProfiles(), (std::vector<std::string>{"A", "b", "e.json", "阿", "白", "挖矿"}));
}

// What a profile holds is the table's doing: every page setting, those added later too,
// goes in and comes back; the program's never do.
TEST_F(ProfileLibraryTest, AProfileHoldsEveryPageSettingAndNoneOfTheProgramsOwn) {
    // Starting from a file where the settings differ from their defaults makes a setting that was
    // not carried over visible: it would come back as its default.
    fs.files["/app/clicker_config.json"] = EverySettingChanged();
    ConfigDocument current(fs, "/app/clicker_config.json");
    ASSERT_EQ(current.Load(Now()).file, SettingsLoadReport::File::Loaded);
    ASSERT_TRUE(library.SaveProfile("p", current, ProfileOwn{"F6", "2"}));
    const std::string written = fs.files.at(PathOf("p"));

    const ProfileLibrary::Loaded loaded = library.LoadProfile("p", Now());
    EXPECT_EQ(loaded.report.file, SettingsLoadReport::File::Loaded);
    EXPECT_EQ(MemberOf(written, "sequence"), kOneStep);  // the sequence page's steps are a page's too
    EXPECT_EQ(loaded.settings.GetSequence().steps.size(), 1u);
    EXPECT_EQ(loaded.own.hotkey, "F6");
    EXPECT_EQ(loaded.own.page, "2");
    // Never loaded, so it holds the defaults; its path plays no part.
    const ConfigDocument defaults(fs, "/nowhere.json");
    for (const SettingInfo& info : SettingsTable()) {
        SCOPED_TRACE(info.key);
        const std::string changed = OtherThanDefault(info).ToCompactText();
        const JsonValue* fallback = defaults.Root().Find(info.key);
        // A setting may have no member at all among the defaults. Writing that as "absent" on both
        // sides lets a missing member equal a missing member.
        const std::string absentOrDefault = fallback ? fallback->ToCompactText() : "absent";
        const JsonValue* got = loaded.settings.Root().Find(info.key);
        const std::string gotText = got ? got->ToCompactText() : "absent";
        // There is no default case, so a compiler that checks switches over enums can point here
        // when a scope is added.
        switch (info.scope) {
            case SettingScope::Page:
                EXPECT_EQ(MemberOf(written, info.key), changed);
                EXPECT_EQ(gotText, changed);
                break;
            case SettingScope::Program:
                EXPECT_EQ(MemberOf(written, info.key), absentOrDefault);
                EXPECT_EQ(gotText, absentOrDefault);
                break;
            case SettingScope::Profile:
                EXPECT_NE(MemberOf(written, info.key), changed);  // the profile's own, not the settings'
                EXPECT_EQ(gotText, absentOrDefault);              // handed over in `own` instead
                break;
        }
    }
}

// A settings file copied into the folder is a profile: its own hotkeys are not taken.
// Members the table does not know are dropped, as the settings file drops them.
TEST_F(ProfileLibraryTest, ACopiedSettingsFileLoadsWithoutItsHotkeys) {
    std::string copied = EverySettingChanged();
    // The new member goes right after the opening brace, and its trailing comma joins it to the
    // members already there, so the text stays valid JSON.
    copied.insert(copied.find('{') + 1, "\"later_setting\": 1, ");
    fs.files[PathOf("copied")] = copied;
    const ProfileLibrary::Loaded loaded = library.LoadProfile("copied", Now());
    ASSERT_EQ(loaded.report.file, SettingsLoadReport::File::Loaded);
    // The file holds changed values for these, yet the defaults come back. The mode below shows
    // that page settings from the same file are taken.
    EXPECT_EQ(loaded.settings.GetString(Setting::HotkeyStart), "F8");
    EXPECT_EQ(loaded.settings.GetString(Setting::HotkeyStop), "F9");
    EXPECT_FALSE(loaded.settings.GetBool(Setting::HoldToRun));
    EXPECT_EQ(loaded.settings.GetString(Setting::Profile), kDefaultProfileName);
    EXPECT_EQ(loaded.settings.GetString(Setting::Mode), "office7");
    // The profile's own hotkey and page do come from the copied file, handed over in own.
    EXPECT_EQ(loaded.own.hotkey, "7");
    EXPECT_EQ(loaded.own.page, "17");
    EXPECT_EQ(loaded.settings.Root().Find("later_setting"), nullptr);
    // Saving what was loaded shows that the unknown member is gone for good and does not return to
    // the file, while the mode survives the round trip.
    ASSERT_TRUE(library.SaveProfile("copied", loaded.settings, loaded.own));
    EXPECT_EQ(MemberOf(fs.files.at(PathOf("copied")), "later_setting"), "absent");
    EXPECT_EQ(MemberOf(fs.files.at(PathOf("copied")), "mode"), "\"office7\"");
}

TEST_F(ProfileLibraryTest, ANewProfileWritesOnlyWhatDiffersFromTheDefaults) {
    const ConfigDocument current(fs, "/app/clicker_config.json");
    // An own part left at its defaults adds no member, so the file equals the text of the settings
    // alone.
    ASSERT_TRUE(library.SaveProfile("新", current, ProfileOwn{}));
    EXPECT_EQ(fs.folders.count(kFolder), 1u);
    EXPECT_EQ(fs.files.at(PathOf("新")), current.Root().ToIndentedText());  // a first-run settings file

    // Page "0" is written because it differs from the default page, "1"; the hotkey because it is
    // not empty.
    ASSERT_TRUE(library.SaveProfile("新", current, ProfileOwn{"F6", "0"}));
    const std::string text = fs.files.at(PathOf("新"));
    EXPECT_EQ(MemberOf(text, "profile_hotkey"), "\"F6\"");
    EXPECT_EQ(MemberOf(text, "profile_page"), "\"0\"");
    EXPECT_EQ(MemberOf(text, "profile"), "absent");
}

TEST_F(ProfileLibraryTest, AFileThatIsNoSettingsFileIsSetAsideDated) {
    // The last row is well-formed JSON, so only its size can turn it away: kMaxFileBytes letters
    // plus the text around them is over the limit.
    const std::pair<const char*, std::string> cases[] = {
        {"a trailing comma", R"({"mode": "game",})"},
        {"not an object", R"(["mode"])"},
        {"over 1 MB", "{\"mode\": \"" + std::string(ConfigDocument::kMaxFileBytes, 'x') + "\"}"},
    };
    const std::string bad = PathOf("p") + ".20261215-071500.bad";
    fs.folders.insert(kFolder);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each round starts without the .bad file of the round before, which would otherwise hold
        // the very name this round expects. The folder entry is kept apart and survives the
        // clearing.
        fs.files.clear();
        fs.files[PathOf("p")] = bytes;
        const ProfileLibrary::Loaded loaded = library.LoadProfile("p", Now());
        EXPECT_EQ(loaded.report.file, SettingsLoadReport::File::SetAside);
        EXPECT_EQ(loaded.report.tooLarge, bytes.size() > ConfigDocument::kMaxFileBytes);
        EXPECT_EQ(loaded.report.setAsideAs, bad);
        // The rejected bytes are kept unchanged under the new name and the old name is free again,
        // so the file was moved and not copied.
        EXPECT_EQ(fs.files.at(bad), bytes);
        EXPECT_EQ(fs.files.count(PathOf("p")), 0u);
        EXPECT_TRUE(library.ListProfiles().empty());
    }
}

TEST_F(ProfileLibraryTest, AMissingProfileIsReportedAndLoadsAsTheDefaults) {
    const ProfileLibrary::Loaded loaded = library.LoadProfile("gone", Now());
    EXPECT_EQ(loaded.report.file, SettingsLoadReport::File::Missing);
    // Two documents left at their defaults give the same text whatever their paths, so this
    // compares all the settings at once.
    EXPECT_EQ(loaded.settings.Root().ToIndentedText(), ConfigDocument(fs, "/x.json").Root().ToIndentedText());
    EXPECT_EQ(loaded.own.hotkey, "");
    EXPECT_EQ(loaded.own.page, "1");
    EXPECT_FALSE(library.ProfileExists("gone"));
}

// A file another program holds is tried again as the settings file is, and while it
// cannot be read, it is never written over.
TEST_F(ProfileLibraryTest, AProfileThatCannotBeReadIsNeverSavedOver) {
    const ConfigDocument current(fs, "/app/clicker_config.json");
    fs.folders.insert(kFolder);
    fs.files[PathOf("held")] = R"({"mode": "game"})";
    // Far more failures than one load makes tries, so the load has to give up.
    fs.failReads = 1000;
    const ProfileLibrary::Loaded held = library.LoadProfile("held", Now());
    EXPECT_EQ(held.report.file, SettingsLoadReport::File::Unreadable);
    // Nine waits were asked for before the load gave up; the fixture noted them without waiting.
    EXPECT_EQ(sleeps.size(), 9u);
    EXPECT_FALSE(library.SaveProfile("held", current, ProfileOwn{}));
    EXPECT_EQ(fs.files.at(PathOf("held")), R"({"mode": "game"})");
    // Reads still fail here, but this name has no file that could be lost, so the save goes
    // through.
    EXPECT_TRUE(library.SaveProfile("other", current, ProfileOwn{}));

    // Once the file can be read again, a load gives its real content and a save may replace it.
    fs.failReads = 0;
    EXPECT_EQ(library.LoadProfile("held", Now()).settings.GetString(Setting::Mode), "game");
    EXPECT_TRUE(library.SaveProfile("held", current, ProfileOwn{}));
    EXPECT_EQ(fs.files.at(PathOf("held")), current.Root().ToIndentedText());
}

// A profile is read from its file again only when the file changed: by another program, by a
// save, or by a rename onto its name; a load that could not be used is never kept.
TEST_F(ProfileLibraryTest, AProfileIsReadAgainOnlyWhenItsFileChanged) {
    // Counts the reads of this one profile in the fake's call log. The count is taken anew at each
    // call, so the checks below compare running totals.
    const auto reads = [this] {
        return std::count(fs.calls.begin(), fs.calls.end(), "ReadWholeFile " + PathOf("p"));
    };
    fs.folders.insert(kFolder);
    fs.files[PathOf("p")] = R"({"mode": "game"})";
    EXPECT_EQ(library.LoadProfile("p", Now()).settings.GetString(Setting::Mode), "game");
    EXPECT_EQ(library.LoadProfile("p", Now()).settings.GetString(Setting::Mode), "game");
    EXPECT_EQ(reads(), 1);

    // Both texts are 16 bytes long, so a check of the file's size alone would miss this change.
    fs.files[PathOf("p")] = R"({"mode": "post"})";  // written by someone else
    EXPECT_EQ(library.LoadProfile("p", Now()).settings.GetString(Setting::Mode), "post");
    EXPECT_EQ(reads(), 2);

    ConfigDocument current(fs, "/app/clicker_config.json");
    current.SetString(Setting::Mode, "office");
    ASSERT_TRUE(library.SaveProfile("p", current, ProfileOwn{"F6", "2"}));
    const ProfileLibrary::Loaded saved = library.LoadProfile("p", Now());
    EXPECT_EQ(reads(), 2);  // what was saved is what a load gives
    EXPECT_EQ(saved.settings.GetString(Setting::Mode), "office");
    EXPECT_EQ(saved.own.hotkey, "F6");
    EXPECT_EQ(saved.own.page, "2");
    // The hotkey stands in own and is blank in the settings, just as after reading the file, so
    // callers see no difference between a kept profile and one read anew.
    EXPECT_EQ(saved.settings.GetString(Setting::ProfileHotkey), "");  // as a load leaves it

    // After the rename, p must give the mode of q, "game"; the "office" kept from the save would
    // be stale.
    fs.files[PathOf("q")] = R"({"mode": "game"})";
    ASSERT_TRUE(library.DeleteProfile("p"));
    ASSERT_TRUE(library.RenameProfile("q", "p"));
    EXPECT_EQ(library.LoadProfile("p", Now()).settings.GetString(Setting::Mode), "game");

    fs.files[PathOf("p")] = "not json";
    EXPECT_NE(library.LoadProfile("p", Now()).report.file, SettingsLoadReport::File::Loaded);
    fs.files[PathOf("p")] = "not json";  // the same bytes again, where the bad one was set aside
    EXPECT_NE(library.LoadProfile("p", Now()).report.file, SettingsLoadReport::File::Loaded);
}

TEST_F(ProfileLibraryTest, AFailedSaveLeavesTheOldFileWhole) {
    ConfigDocument current(fs, "/app/clicker_config.json");
    ASSERT_TRUE(library.SaveProfile("p", current, ProfileOwn{}));
    const std::string before = fs.files.at(PathOf("p"));
    // Changes the settings so that a save that did get through would leave different bytes from
    // those compared below.
    current.SetString(Setting::Mode, "post");
    fs.failWrites = true;
    EXPECT_FALSE(library.SaveProfile("p", current, ProfileOwn{}));
    EXPECT_EQ(fs.files.at(PathOf("p")), before);

    fs.failWrites = false;
    // With the profiles folder gone and its parent read-only, the save fails at making the folder,
    // before any file is written.
    fs.readOnlyFolders.insert("/app");
    fs.folders.erase(kFolder);
    EXPECT_FALSE(library.SaveProfile("q", current, ProfileOwn{}));  // no folder could be made
}

TEST_F(ProfileLibraryTest, DeleteAndRename) {
    const ConfigDocument current(fs, "/app/clicker_config.json");
    for (const char* name : {"a", "b"}) ASSERT_TRUE(library.SaveProfile(name, current, ProfileOwn{}));
    // A refused rename leaves both files in place: the next line still finds a to rename, and the
    // list still shows b.
    EXPECT_FALSE(library.RenameProfile("a", "b"));  // never over another profile
    EXPECT_TRUE(library.RenameProfile("a", "c"));
    EXPECT_EQ(library.ListProfiles(), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(library.DeleteProfile("b"));
    // The second call finds nothing to delete and says so with false.
    EXPECT_FALSE(library.DeleteProfile("b"));
    EXPECT_EQ(library.ListProfiles(), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(library.ProfileExists("c"));
}

TEST_F(ProfileLibraryTest, HotkeysOfAllProfilesAreReadAtTheStart) {
    const ConfigDocument current(fs, "/app/clicker_config.json");
    ASSERT_TRUE(library.SaveProfile("with", current, ProfileOwn{"F6", "1"}));
    ASSERT_TRUE(library.SaveProfile("without", current, ProfileOwn{}));
    // A key of spaces only counts as no hotkey, so this profile is left out of the result without
    // being reported as trouble.
    ASSERT_TRUE(library.SaveProfile("blank", current, ProfileOwn{"  ", "1"}));
    fs.files[PathOf("broken")] = "{";
    std::vector<ProfileTrouble> troubles;
    // Hotkeys are returned and troubles are added to the list passed in, so one broken file does
    // not keep the others from being read.
    const std::vector<ProfileHotkey> hotkeys = library.ReadProfileHotkeys(Now(), troubles);
    ASSERT_EQ(hotkeys.size(), 1u);
    EXPECT_EQ(hotkeys[0].profile, "with");
    EXPECT_EQ(hotkeys[0].key, "F6");
    ASSERT_EQ(troubles.size(), 1u);
    EXPECT_EQ(troubles[0].profile, "broken");
    EXPECT_EQ(troubles[0].report.file, SettingsLoadReport::File::SetAside);
    // Collecting hotkeys has the same effect on a broken file as loading it: the file is moved
    // aside under a dated name.
    EXPECT_EQ(fs.files.count(PathOf("broken") + ".20261215-071500.bad"), 1u);
}

}  // namespace
}  // namespace klikzo

/*
 * Checks the store of recordings against a fake file system: how names become paths, what is
 * listed, and what a write, read, rename or delete leaves behind. The fixture stacks the library
 * on a data folder on the fake; tests put files, folders and failures straight into the fake, call
 * the library, then look at the fake again. The name checks and the recorder's event limit need no
 * files and stand outside the fixture. The later tests cover saving when a place refuses the
 * write, the limits on reading, and the previous version kept by a save.
 */
#include "capture/recordings_library.h"

#include <gtest/gtest.h>

#include <string>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "capture/recorder.h"
#include "capture/recording_format.h"
#include "platform/fake/fake_file_system.h"

namespace klikzo {
namespace {

using platform::FakeFileSystem;

// Where the data folder puts recordings while /app can be written. With /app read-only it moves,
// as TheFallbackIsNeverTheFolderThatFailed shows.
constexpr char kFolder[] = "/app/recordings";

// The data folder and the library are built from fs, and members are initialised in the order they
// are declared, so fs has to stay first. GoogleTest builds a new fixture for each test, so files
// and failures set in one don't reach the next.
struct RecordingsLibraryTest : ::testing::Test {
    FakeFileSystem fs;
    DataFolder dataFolder{fs};
    RecordingsLibrary library{fs, dataFolder};

    // Adds no extension, unlike the library: the expected file name has to be spelled out in full.
    std::string In(const std::string& name) const { return std::string(kFolder) + "/" + name; }
};

// The extension is matched at the end of the name in either case, so "b.txt.bak" gets a second
// one. "xt" and "" are shorter than the extension itself, where a suffix check could run past the
// start.
TEST_F(RecordingsLibraryTest, PathAddsTheExtensionOnlyWhenItIsMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.txt"},
        {"a.txt", "a.txt"},
        {"A.TXT", "A.TXT"},
        {"b.Txt", "b.Txt"},
        {"b.txt.bak", "b.txt.bak.txt"},
        {".txt", ".txt"},
        {"txt", "txt.txt"},
        {"xt", "xt.txt"},
        {"", ".txt"},
        {" a.txt ", " a.txt .txt"},  // never trimmed
        {"录制_093005", "录制_093005.txt"},
        {"录制_093005.txt", "录制_093005.txt"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(library.RecordingPath(name), In(file)) << name;
}

// Name order here is not byte order: 阿 (U+963F) comes after 测 (U+6D4B) by code point, yet is
// expected before it, as a comes before ce in pinyin. A plain string sort would fail.
TEST_F(RecordingsLibraryTest, ListsOnlyRecordingFilesInNameOrder) {
    fs.folders.insert(kFolder);
    fs.files[In("b.txt")] = "";
    fs.files[In("A.txt")] = "";
    // A folder named like a recording is not one, and the listing doesn't go into it either.
    fs.folders.insert(In("c.txt"));
    fs.files[In("c.txt/inner.txt")] = "";
    fs.files[In("notes.md")] = "";
    fs.files[In("测试.txt")] = "";
    fs.files[In("阿.TXT")] = "";
    fs.files["/app/outside.txt"] = "";
    EXPECT_EQ(library.ListRecordings(), (std::vector<std::string>{"A.txt", "b.txt", "阿.TXT", "测试.txt"}));
}

TEST_F(RecordingsLibraryTest, ListingCreatesAMissingFolder) {
    EXPECT_TRUE(library.ListRecordings().empty());
    EXPECT_EQ(fs.folders.count(kFolder), 1u);
}

TEST_F(RecordingsLibraryTest, WritesTheRecordingFormatAndReadsItBack) {
    // Spelled exactly as the writer spells it, down to the spaces and "1" without decimals,
    // because the file is compared with it as a whole.
    const std::string text =
        "{\"t\": 0.25, \"k\": \"mouse\", \"v\": \"MOVE\", \"x\": 640, \"y\": 360}\n"
        "{\"t\": 1, \"k\": \"key\", \"v\": \"UP\", \"vk\": 65, \"s\": 30}\n";
    // Written without the extension and read back with it: both names lead to the same file.
    ASSERT_TRUE(library.WriteRecording(ParseRecording(text), "录制_093005"));
    EXPECT_EQ(fs.files[In("录制_093005.txt")], text);

    EventList events;
    events.Append(RecordedEvent{});
    ASSERT_TRUE(library.ReadRecording("录制_093005.txt", events));
    ASSERT_EQ(events.size(), 2u);  // what was there before is gone
    EXPECT_EQ(events[0].action, EventAction::Move);
    EXPECT_EQ(events[1].vk, 65u);
}

TEST_F(RecordingsLibraryTest, AnEmptyRecordingIsAnEmptyFileInANewFolder) {
    EXPECT_TRUE(library.WriteRecording(EventList{}, "a.txt"));
    // Has to come before the next line, where operator[] would insert an empty string for a
    // missing file and so pass by itself.
    ASSERT_EQ(fs.files.count(In("a.txt")), 1u);
    EXPECT_EQ(fs.files[In("a.txt")], "");
}

TEST_F(RecordingsLibraryTest, AFailedWriteLeavesTheOldFileWhole) {
    fs.folders.insert(kFolder);
    fs.files[In("a.txt")] = "{\"k\": \"key\"}\n";
    fs.failWrites = true;
    EXPECT_FALSE(library.WriteRecording(ParseRecording("{\"k\": \"mouse\"}"), "a.txt"));
    EXPECT_EQ(fs.files[In("a.txt")], "{\"k\": \"key\"}\n");
}

TEST_F(RecordingsLibraryTest, ReadingFailsOnlyWhenTheFileCannotBeOpened) {
    fs.folders.insert(kFolder);
    // None of these lines gives an event, yet the read succeeds: lines that can't be parsed are
    // passed over, not reported.
    fs.files[In("junk.txt")] = "garbage\n[1]\n\r\n";
    EventList events;
    events.Append(RecordedEvent{});
    EXPECT_TRUE(library.ReadRecording("junk.txt", events));
    EXPECT_TRUE(events.empty());

    using Outcome = RecordingsLibrary::ReadResult::Outcome;
    // Filled again to show that a failed read empties the list too; a caller can't count on
    // keeping its old events.
    events.Append(RecordedEvent{});
    EXPECT_EQ(library.ReadRecording("missing.txt", events).outcome, Outcome::Missing);
    EXPECT_TRUE(events.empty());

    // This file is there but can't be opened, which is told apart from a missing one.
    fs.files[In("locked.txt")] = "{}\n";
    fs.unreadableFiles.insert(In("locked.txt"));
    EXPECT_EQ(library.ReadRecording("locked.txt", events).outcome, Outcome::Failed);
}

TEST_F(RecordingsLibraryTest, RenameNeverReplaces) {
    fs.folders.insert(kFolder);
    fs.files[In("a.txt")] = "A";
    fs.files[In("b.txt")] = "B";
    // "b" gets its extension before the check, so it meets the existing b.txt and the rename is
    // refused.
    EXPECT_FALSE(library.RenameRecording("a.txt", "b"));
    EXPECT_EQ(fs.files[In("a.txt")], "A");
    EXPECT_EQ(fs.files[In("b.txt")], "B");

    EXPECT_TRUE(library.RenameRecording("a", "c"));
    EXPECT_EQ(fs.files.count(In("a.txt")), 0u);
    EXPECT_EQ(fs.files[In("c.txt")], "A");
}

TEST_F(RecordingsLibraryTest, DeleteAndExistence) {
    fs.folders.insert(kFolder);
    fs.folders.insert(In("folder.txt"));
    fs.files[In("a.txt")] = "A";
    EXPECT_TRUE(library.RecordingExists("a"));
    EXPECT_TRUE(library.RecordingExists("folder.txt"));  // a file could not be made there either
    EXPECT_FALSE(library.RecordingExists("b.txt"));

    EXPECT_TRUE(library.DeleteRecording("a.txt"));
    EXPECT_FALSE(library.RecordingExists("a.txt"));
    EXPECT_FALSE(library.DeleteRecording("a.txt"));
}

// Device names are refused in either case and whatever follows the first dot ("aux.tar.txt"), even
// with a space before that dot ("nul .txt"). COM and LPT count as devices with exactly one digit
// after them, superscripts one to three included, so "COM" and "COM10.txt" pass. A colon would
// mean a drive or a stream on Windows, and a dot or space at the end is dropped there, so the file
// would get another name.
TEST(RecordingName, SafeNamesStayInTheFolderAndMeanAFile) {
    const std::pair<const char*, bool> cases[] = {
        {"录制_093005.txt", true},
        {"my macro", true},
        {" leading space.txt", true},
        {"a.b.c", true},
        {"console.txt", true},
        {"nul_1.txt", true},
        {"COM10.txt", true},
        {"COM", true},
        {"con2.txt", true},
        {"", false},
        {"   ", false},
        {".", false},
        {"..", false},
        {"..\\..\\evil.txt", false},
        {"../evil.txt", false},
        {"sub/a.txt", false},
        {"sub\\a.txt", false},
        {"C:a.txt", false},
        {"a:stream.txt", false},
        {"what?.txt", false},
        {"star*.txt", false},
        {"say \"hi\".txt", false},
        {"a<b.txt", false},
        {"a>b.txt", false},
        {"a|b.txt", false},
        {"tab\there.txt", false},
        {"line\nbreak", false},
        {"trailing dot.", false},
        {"trailing space.txt ", false},
        {"CON", false},
        {"con", false},
        {"Prn.txt", false},
        {"aux.tar.txt", false},
        {"NUL.txt", false},
        {"nul .txt", false},
        {"COM1", false},
        {"com9.txt", false},
        {"LPT1.txt", false},
        {"lpt9", false},
        {"COM\xC2\xB9.txt", false},
        {"lpt\xC2\xB3", false},
        {"COM0.txt", false},
        {"lpt0", false},
        {"COM\xE2\x81\xB4.txt", true},  // superscript four is no device number
        {"conin$.txt", false},
        {"CONOUT$", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafeRecordingName(name), safe) << name;
    // The length keeps the zero byte inside: 3 + 1 + 8 = 12. Without it the string would end at
    // "nul", which is refused as a device name, and the zero byte would go untested.
    EXPECT_FALSE(IsSafeRecordingName(std::string("nul\0byte.txt", 12)));
    EXPECT_FALSE(IsSafeRecordingName(std::string("a\x1F.txt")));
}

TEST(GeneratedName, TakesTheTimeAndNeverATakenName) {
    std::tm t{};
    t.tm_hour = 9;
    t.tm_min = 30;
    t.tm_sec = 5;
    std::set<std::string> existing;
    // Holds existing by reference, so the new set assigned below is the one it looks in.
    auto taken = [&](const std::string& name) { return existing.count(name) > 0; };
    EXPECT_EQ(GeneratedRecordingName(t, taken), "录制_093005.txt");
    // The plain name and _2 are taken, so the count, which starts at 2, goes on to 3.
    existing = {"录制_093005.txt", "录制_093005_2.txt"};
    EXPECT_EQ(GeneratedRecordingName(t, taken), "录制_093005_3.txt");
}

// A recording whose file cannot be written goes somewhere else, never nowhere
// while any place can be written.
TEST_F(RecordingsLibraryTest, ARecordingThatCannotBeSavedAsNamedIsSavedElsewhere) {
    using Where = RecordingsLibrary::Saved::Where;
    std::tm now{};
    now.tm_hour = 9;
    now.tm_min = 30;
    now.tm_sec = 5;
    EventList events;
    events.Append(RecordedEvent::Key(0.5, true, 65, 30));
    const std::string line = "{\"t\": 0.5, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 65, \"s\": 30}\n";
    struct Case {
        const char* name;
        std::function<void(FakeFileSystem&)> setUp;
        Where where;
        std::string path;
    };
    // Each row takes away one more place: first the file itself, then its folder, then the
    // application-data folder, then everything. Away from the asked name the file is named by the
    // time, 09:30:05 giving 093005.
    const Case cases[] = {
        {"as named", [](FakeFileSystem&) {}, Where::AsNamed, "/app/recordings/mine.txt"},
        {"the target is read-only or held open", [](FakeFileSystem& f) { f.lockedFiles.insert("/app/recordings/mine.txt"); },
         Where::NewName, "/app/recordings/录制_093005.txt"},
        {"the recordings folder cannot be written",
         [](FakeFileSystem& f) { f.readOnlyFolders.insert("/app/recordings"); }, Where::Elsewhere,
         "/home/user/AppData/Klikzo/recordings/录制_093005.txt"},
        {"nor the application-data folder",
         [](FakeFileSystem& f) {
             f.readOnlyFolders.insert("/app/recordings");
             f.readOnlyFolders.insert("/home/user/AppData");
         },
         Where::Elsewhere, "/tmp/Klikzo/录制_093005.txt"},
        {"nothing can be written", [](FakeFileSystem& f) { f.failWrites = true; }, Where::Nowhere, ""},
    };
    for (const Case& c : cases) {
        // A file system for each row, so that one row's failures don't carry over into the next.
        FakeFileSystem files;
        files.folders.insert(kFolder);
        files.files[In("mine.txt")] = "old\n";
        DataFolder folder{files};
        RecordingsLibrary recordings{files, folder};
        c.setUp(files);
        const auto saved = recordings.SaveSomewhere(events, "mine.txt", {}, now);
        EXPECT_EQ(saved.where, c.where) << c.name;
        EXPECT_EQ(saved.path, c.path) << c.name;
        if (c.where != Where::Nowhere) {
            EXPECT_EQ(files.files[c.path], line) << c.name;
        }
        // Wherever the events ended up, the recording that couldn't be replaced keeps its old
        // text.
        if (c.where != Where::AsNamed) {
            EXPECT_EQ(files.files[In("mine.txt")], "old\n") << c.name;
        }
    }
}

TEST_F(RecordingsLibraryTest, TheFallbackIsNeverTheFolderThatFailed) {
    // The application-data folder, otherwise the first fallback, is now the one in use. Offering
    // it again would repeat the write that just failed, so the temporary folder alone is left.
    fs.readOnlyFolders.insert("/app");  // so the data folder is the application-data one
    const auto folders = library.FallbackFolders();
    EXPECT_EQ(dataFolder.GetRecordingsFolder(), "/home/user/AppData/Klikzo/recordings");
    EXPECT_EQ(folders, (std::vector<std::string>{"/tmp/Klikzo"}));
}

// The limit itself is still allowed: kMaxRecordingBytes is read, one byte more is refused. The
// edge file holds no event, and its outcome is still Read.
TEST_F(RecordingsLibraryTest, AFileOverTheLimitIsNotRead) {
    fs.folders.insert(kFolder);
    fs.readPieceSize = 1 << 20;
    fs.files[In("huge.txt")] = std::string(RecordingsLibrary::kMaxRecordingBytes + 1, 'x');
    fs.files[In("edge.txt")] = std::string(RecordingsLibrary::kMaxRecordingBytes, 'x');
    EventList events;
    EXPECT_EQ(library.ReadRecording("huge.txt", events).outcome, RecordingsLibrary::ReadResult::Outcome::TooLarge);
    EXPECT_EQ(library.ReadRecording("edge.txt", events).outcome, RecordingsLibrary::ReadResult::Outcome::Read);
}

// A file of the shortest lines holds far more events than its bytes suggest: it is
// refused past the events a recording may hold, as a file past the bytes is.
TEST_F(RecordingsLibraryTest, AFileOfMoreEventsThanARecordingHoldsIsNotRead) {
    fs.folders.insert(kFolder);
    fs.readPieceSize = 1 << 20;
    std::string lines;
    // With <= this makes one line more than the limit, and each "{}" counts as an event. At 3
    // bytes a line the file stays well under the byte limit, so the refusal comes from the number
    // of events.
    for (size_t i = 0; i <= RecordingsLibrary::kMaxRecordedEvents; ++i) lines += "{}\n";
    fs.files[In("over.txt")] = lines;
    EventList events;
    EXPECT_EQ(library.ReadRecording("over.txt", events).outcome, RecordingsLibrary::ReadResult::Outcome::TooLarge);
    // The events up to the limit are not handed over as a partial recording.
    EXPECT_TRUE(events.empty());
}

// Five keys against a limit of 3 leave 3 kept and 2 counted as dropped. The last check allows 100
// bytes an event; the key line expected in the SaveSomewhere test takes 55.
TEST(RecorderLimit, EventsPastTheLimitAreCountedNotKept) {
    Recorder recorder(3, [] { return 0.0; });
    for (int i = 0; i < 5; ++i) recorder.AddKey(true, 0x41, 0x1E);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.Dropped(), 2u);
    // Whatever fits in the limit is never more than a file the library would read back.
    EXPECT_LE(RecordingsLibrary::kMaxRecordedEvents * 100, RecordingsLibrary::kMaxRecordingBytes);
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// A save over a recording: its text becomes the previous version, and the previous version
// before that is gone; a save that fails leaves both as they were. Either way the folder holds
// nothing else (the version set aside while saving is gone).
TEST_F(RecordingsLibraryTest, ASaveKeepsWhatItReplacedAndAFailedOneChangesNothing) {
    struct Case {
        const char* what;
        bool hadPrevious;
        bool recordingLocked;
    };
    const Case cases[] = {
        {"saved, no previous version", false, false},
        {"saved over a previous version", true, false},
        {"failed, no previous version", false, true},
        {"failed, a previous version", true, true},
    };
    EventList events;
    events.Append(RecordedEvent{});
    const std::string saved = FormatRecording(events);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share the fixture's file system, so files and locks of the row before have to
        // go first.
        fs.files.clear();
        fs.lockedFiles.clear();
        fs.folders.insert(kFolder);
        fs.files[In("a.txt")] = "current\n";
        // The previous version sits beside the recording under its full name plus .bak. As that
        // doesn't end in .txt, it isn't listed as a recording.
        if (c.hadPrevious) fs.files[In("a.txt.bak")] = "older\n";
        if (c.recordingLocked) fs.lockedFiles.insert(In("a.txt"));
        EXPECT_EQ(library.SaveKeepingPrevious(events, "a.txt"), !c.recordingLocked);
        // With a previous version, a save gives the new text in a.txt and "current" in a.txt.bak,
        // and "older" is gone; a failed one leaves "current" and "older". Without one, a failed
        // save must not leave a .bak at all.
        std::map<std::string, std::string> expected{{In("a.txt"), c.recordingLocked ? "current\n" : saved}};
        if (!c.recordingLocked) expected[In("a.txt.bak")] = "current\n";
        if (c.recordingLocked && c.hadPrevious) expected[In("a.txt.bak")] = "older\n";
        // Compares the whole map, so a leftover working file fails the test as well.
        EXPECT_EQ(fs.files, expected);
    }
}

}  // namespace
}  // namespace klikzo

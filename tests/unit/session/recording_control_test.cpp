/*
 * Drives a recording from start to save through fake hooks, files and view. Start picks or creates
 * the file and reports the status, the hooks then feed events, and Stop writes them out and
 * reports where they went. The tests change the view's boxes or break the fake file system between
 * these calls, because what matters is which state is read at the start and which at the stop.
 * When a save fails, the events must end up under another name or stay in memory, with the old
 * recording left as it was.
 */
#include "session/recording_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "platform/win32_constants.h"
#include "session/rules/status_texts.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace win;
using namespace testing;

// Members are built in the order they are declared, and each takes references to those above it,
// so the recordings, the hook hub and the settings must stay ahead of the recording control.
struct RecordingControlTest : SessionFixture {
    RecordingsLibrary recordings{files, folder};
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};
    RecordingControl recording{services, view, recordings, hookHub, settings};

    void SetUp() override {
        SessionFixture::SetUp();
        view.recordings = &recordings;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its hooks.
        ASSERT_TRUE(hookHub.Install(kWindow));
    }
};

TEST_F(RecordingControlTest, ARecordingGetsAFreshFileHidesTheWindowAndSavesWhatTheBoxesKeep) {
    view.rec.recordMode = true;
    view.rec.hideWhileRecording = true;
    recording.Start(view.rec);
    ASSERT_TRUE(recording.IsRecording());
    ASSERT_FALSE(view.rec.selected.empty());
    // With no recording chosen, Start makes up a name and puts it in the view's selection, which
    // is where the rest of the test finds it.
    const std::string name = view.rec.selected;
    EXPECT_TRUE(std::regex_match(name, std::regex("录制_\\d{6}\\.txt")));
    EXPECT_EQ(Recording(name), "");  // there from the start
    EXPECT_TRUE(view.minimised);
    EXPECT_EQ(view.LastStatus().text, "录制中… 按 F9 停止并保存");
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Running);
    // The SpareChunks timer runs for as long as the recording does; the end of the test checks
    // that Stop has ended it.
    EXPECT_TRUE(view.timers.count(SessionTimer::SpareChunks));

    hooks.Key(kWmKeyDown, 'A', 0x1E);
    hooks.Mouse(kWmLButtonDown, {5, 6});
    // Both the key and the click were fed while the mouse box was ticked. Unticking it before the
    // stop drops the click, so two events come in and one is saved.
    view.rec.recordMouse = false;         // counts as it stands at the stop
    view.rec.hideWhileRecording = false;  // the window comes back all the same
    recording.Stop();
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_EQ(view.restores, 1);
    EXPECT_EQ(view.LastStatus().text, "已保存 " + name + "（1 条事件）");
    EXPECT_EQ(view.LastStatus().status, EngineStatus::Completed);
    EXPECT_EQ(Recording(name).rfind("{\"t\": ", 0), 0u);
    // 'A' is 65 and the scan code 0x1E is 30; the file holds both in decimal.
    EXPECT_NE(Recording(name).find("\"vk\": 65, \"s\": 30}"), std::string::npos);
    EXPECT_FALSE(view.timers.count(SessionTimer::SpareChunks));
    hooks.Key(kWmKeyDown, 'B', 0x30);  // no longer fed
}

// A recording made into one that holds something says so from its start, in the words of the
// stop hotkey in force, and keeps what it replaces as the previous version, out of the list.
TEST_F(RecordingControlTest, RecordingOverARecordingSaysSoAndKeepsItsPreviousVersion) {
    const std::string previous = kFolder + std::string("mine.txt.bak");
    // The warning depends on content, not on the file being there: empty.txt exists but has
    // nothing to lose, so it gets the plain text and no previous version.
    const struct {
        const char* what;
        std::string selected;  // with "old\n" in mine.txt and nothing in empty.txt
        std::string stopKey;
        std::string status;
        bool keptPrevious;
    } cases[] = {
        {"with content", "mine.txt", "F9", "录制中… 将替换 mine.txt，按 F9 停止并保存", true},
        {"other stop key", "mine.txt", "F10", "录制中… 将替换 mine.txt，按 F10 停止并保存", true},
        {"empty", "empty.txt", "F9", "录制中… 按 F9 停止并保存", false},
        {"none chosen", "", "F12", "录制中… 按 F12 停止并保存", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddRecording("mine.txt", "old\n");
        AddRecording("empty.txt", "");
        // Without this the previous version from an earlier case would still be there, and the
        // count below could not tell whether this save made one.
        files.files.erase(previous);
        view.hotkeys = {"F8", c.stopKey};
        // The status text names the stop key, so the hotkeys have to be saved before Start for F10
        // or F12 to show up in it.
        settings.SaveHotkeys();
        view.rec.selected = c.selected;
        recording.Start(view.rec);
        EXPECT_EQ(view.LastStatus().text, c.status);
        hooks.Key(kWmKeyDown, 'A', 0x1E);
        recording.Stop();
        EXPECT_EQ(view.LastStatus().status, EngineStatus::Completed);
        // Read through the selection and not c.selected, because the case with none chosen gets
        // its name from Start.
        EXPECT_NE(Recording(view.rec.selected).find("\"vk\": 65"), std::string::npos);
        EXPECT_EQ(files.files.count(previous), c.keptPrevious ? 1u : 0u);
        if (c.keptPrevious) {
            EXPECT_EQ(files.files[previous], "old\n");
        }
    }
    for (const std::string& name : recordings.ListRecordings())
        EXPECT_EQ(name.find(".bak"), std::string::npos);
}

// A save that goes elsewhere leaves the recording and its previous version as they were.
TEST_F(RecordingControlTest, ASaveThatFailsKeepsTheRecordingAndItsPreviousVersion) {
    const std::string previous = kFolder + std::string("mine.txt.bak");
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::optional<std::string> before;  // the previous version before the save
    } cases[] = {
        {"recording locked", [this] { files.lockedFiles.insert(kFolder + std::string("mine.txt")); },
         "older\n"},
        {"recording locked, no previous",
         [this] { files.lockedFiles.insert(kFolder + std::string("mine.txt")); }, std::nullopt},
        {"previous locked", [this, previous] { files.lockedFiles.insert(previous); }, "older\n"},
        {"recording unreadable", [this] { files.unreadableFiles.insert(kFolder + std::string("mine.txt")); },
         "older\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Locks left by the case before would get in the way of this one, so they go before the
        // files are laid out again.
        files.lockedFiles.clear();
        files.unreadableFiles.clear();
        AddRecording("mine.txt", "old\n");
        files.files.erase(previous);
        if (c.before) files.files[previous] = *c.before;
        view.rec.selected = "mine.txt";
        recording.Start(view.rec);
        hooks.Key(kWmKeyDown, 'A', 0x1E);
        // Broken after Start, so that the recording begins normally and the fault is met by the
        // save.
        c.breakIt();
        recording.Stop();
        // The start of the text is enough here, as a generated name follows it.
        EXPECT_EQ(view.LastStatus().text.rfind("无法写入 mine.txt，录制已另存为 录制_", 0), 0u);
        EXPECT_EQ(files.files[kFolder + std::string("mine.txt")], "old\n");
        // Where there was no previous version, the failed save must not leave one behind; where
        // there was one, it must not be replaced by the current recording.
        EXPECT_EQ(files.files.count(previous), c.before ? 1u : 0u);
        if (c.before) {
            EXPECT_EQ(files.files[previous], *c.before);
        }
    }
}

TEST_F(RecordingControlTest, AStartDuringARecordingBeginsItAgainAndDropsWhatCameBefore) {
    AddRecording("mine.txt", "old\n");
    view.rec.selected = "mine.txt";
    recording.Start(view.rec);
    hooks.Key(kWmKeyDown, 'A', 0x1E);
    // No Stop comes before it. The A captured so far (65) is dropped, and the file ends up with
    // the B (66) alone.
    recording.Start(view.rec);
    hooks.Key(kWmKeyDown, 'B', 0x30);
    recording.Stop();
    EXPECT_EQ(Recording("mine.txt").find("\"vk\": 65"), std::string::npos);
    EXPECT_NE(Recording("mine.txt").find("\"vk\": 66"), std::string::npos);
}

TEST_F(RecordingControlTest, ARecordingThatCannotBeginDoesNotAndOneThatCannotBeSavedGoesElsewhere) {
    files.readOnlyFolders.insert("/app/recordings");
    // The file is made at the start, so a folder that cannot be written shows up before any event
    // is captured.
    recording.Start(view.rec);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_EQ(view.LastStatus().text, "无法创建录制文件，未开始录制");
    EXPECT_EQ(view.boxes.back().kind, BoxKind::Error);
    files.readOnlyFolders.clear();

    AddRecording("mine.txt", "old\n");
    // A locked recording does not keep Start from beginning. The lock is met at the save, which
    // then goes to a generated name, and the selection moves to that name.
    files.lockedFiles.insert(std::string(kFolder) + "mine.txt");
    view.rec.selected = "mine.txt";
    recording.Start(view.rec);
    hooks.Key(kWmKeyDown, 'A', 0x1E);
    recording.Stop();
    EXPECT_TRUE(std::regex_match(view.LastStatus().text,
                                 std::regex("无法写入 mine.txt，录制已另存为 录制_\\d{6}\\.txt（1 条事件）")));
    EXPECT_EQ(view.boxes.back().kind, BoxKind::Warning);
    EXPECT_NE(view.boxes.back().text.find("/app/recordings/录制_"), std::string::npos);
    EXPECT_EQ(Recording("mine.txt"), "old\n");
    EXPECT_TRUE(std::regex_match(view.rec.selected, std::regex("录制_\\d{6}\\.txt")));

    // Nowhere to write at all: the events wait in memory for the close.
    files.lockedFiles.clear();
    recording.Start(view.rec);
    hooks.Key(kWmKeyDown, 'Q', 0x10);
    // Set after Start for the same reason as the lock: the recording has to be running before
    // every write fails.
    files.failWrites = true;
    recording.Stop();
    EXPECT_EQ(view.LastStatus().text, "录制无法保存，退出前会再试一次，详见日志");
    EXPECT_EQ(view.boxes.back().kind, BoxKind::Error);
    files.failWrites = false;
    // Tries once more to write what Stop had to hold back. Writes work again by now, so the events
    // reach a file and the log says where.
    recording.SaveUnsaved();
    EXPECT_NE(files.files["/app/clicker.log"].find("录制已另存为: "), std::string::npos);
}

}  // namespace
}  // namespace klikzo

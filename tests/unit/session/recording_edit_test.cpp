/*
 * Exercises the recording editor without its window: a recording is opened, changed through Apply,
 * Undo and Redo, and saved in place, under a new name or aside at a logoff. Most checks turn on
 * whether the list now in the editor is the one in the file, which Unsaved and the title report.
 * Calls that can be refused answer with a text, empty on success, and a refusal leaves the open
 * list as it was. The five events of kClickAndKey are small enough to follow each index and time
 * by hand.
 */
#include "session/recording_edit.h"

#include <gtest/gtest.h>

#include "session/rules/edit_parameters.h"
#include "session/rules/recording_names.h"
#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace testing;

// A click at (10, 20) at 1 s, a key press at 2 s.
const std::string kClickAndKey =
    "{\"t\":0.5,\"k\":\"mouse\",\"v\":\"MOVE\",\"x\":10,\"y\":20}\n"
    "{\"t\":1,\"k\":\"mouse\",\"v\":\"DOWN\",\"b\":\"left\",\"x\":10,\"y\":20}\n"
    "{\"t\":1.1,\"k\":\"mouse\",\"v\":\"UP\",\"b\":\"left\",\"x\":10,\"y\":20}\n"
    "{\"t\":2,\"k\":\"key\",\"v\":\"DOWN\",\"vk\":66,\"s\":48}\n"
    "{\"t\":2.1,\"k\":\"key\",\"v\":\"UP\",\"vk\":66,\"s\":48}\n";

// The editor works on the recordings library by reference, so the library is declared first. Every
// test starts with a.txt open and unedited.
struct RecordingEditTest : SessionFixture {
    RecordingsLibrary recordings{files, folder};
    RecordingEdit edit{recordings};

    void SetUp() override {
        SessionFixture::SetUp();
        AddRecording("a.txt", kClickAndKey);
        ASSERT_EQ(edit.Open("a.txt"), "");
    }
};

TEST_F(RecordingEditTest, OpensOnlyWhatCanBeRead) {
    EXPECT_EQ(edit.Events().size(), 5u);
    EXPECT_EQ(edit.Title(), "编辑 - a.txt");
    EXPECT_FALSE(edit.Unsaved());
    EXPECT_EQ(edit.Open("gone.txt"), "找不到录制文件 gone.txt。");
    EXPECT_EQ(edit.Open("../x.txt"), kUnsafeRecordingName);
    // What was open stays open.
    EXPECT_EQ(edit.Name(), "a.txt");
    EXPECT_EQ(edit.Events().size(), 5u);
}

TEST_F(RecordingEditTest, UnsavedFollowsTheEditsUndoneAndRedoneAndTheSaves) {
    EXPECT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(1, 3))), "");
    EXPECT_TRUE(edit.Unsaved());
    EXPECT_EQ(edit.Title(), "编辑 - a.txt *");
    ASSERT_TRUE(edit.Undo());
    // One undo brings the list back to what was opened, and the redo leaves it again. Unsaved
    // therefore follows where the list stands, not whether an edit was ever made.
    EXPECT_FALSE(edit.Unsaved());  // back where the file is
    ASSERT_TRUE(edit.Redo());
    EXPECT_TRUE(edit.Unsaved());
    ASSERT_TRUE(edit.Save());
    EXPECT_FALSE(edit.Unsaved());
    EXPECT_EQ(edit.Title(), "编辑 - a.txt");
    // The file holds the list as edited, and what it held before is its previous version.
    EXPECT_EQ(Recording("a.txt"), FormatRecording(edit.Events()));
    // The backup is the text as it was before the save, byte for byte, not the events written out
    // anew.
    EXPECT_EQ(files.files[std::string(kFolder) + "a.txt.bak"], kClickAndKey);
    // Undone past the save: unsaved again, and another edit in its place is not the saved list.
    ASSERT_TRUE(edit.Undo());
    EXPECT_TRUE(edit.Unsaved());
    // This is one edit deep, just as the list was at the save, but the edit is another one. Depth
    // alone must not make it read as saved, and the undone delete can no longer be redone.
    EXPECT_EQ(edit.Apply(EventEdit::MovePoints(EventSelection::Range(0, 1), 5, 5)), "");
    EXPECT_TRUE(edit.Unsaved());
    EXPECT_FALSE(edit.CanRedo());
}

TEST_F(RecordingEditTest, StepsPastTheHistorysLimitNeverReadAsSaved) {
    // Each edit moves the first event; after more than the history keeps, undoing all
    // reaches a list that is not the file's.
    for (size_t i = 0; i < EditHistory::kDefaultSteps + 3; ++i) {
        ASSERT_EQ(edit.Apply(EventEdit::MovePoints(EventSelection::Range(0, 1), 1, 0)), "");
    }
    // Undo answers false once no step is left, which ends the loop.
    while (edit.Undo()) {
    }
    // The first event starts at x = 10 and moves by 1 in each of kDefaultSteps + 3 edits. Undo
    // takes back kDefaultSteps of them, so the three oldest remain: 10 + 3 = 13.
    EXPECT_EQ(edit.Events()[0].x, 13);
    EXPECT_TRUE(edit.Unsaved());
}

TEST_F(RecordingEditTest, ASelectionOutlivesOnlyEditsThatKeepTheLength) {
    edit.Selection() = EventSelection::Range(0, 2);
    EXPECT_EQ(edit.Apply(EventEdit::MovePoints(edit.Selection(), 1, 1)), "");
    EXPECT_EQ(edit.Selection(), EventSelection::Range(0, 2));
    // A range leaves out its end, so this removes events 3 and 4 and keeps three. The selection of
    // 0 and 1 is cleared although those events did not move.
    EXPECT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(3, 5))), "");
    EXPECT_TRUE(edit.Selection().Empty());
    // A refusal leaves the list and the selection alone, and says why.
    edit.Selection() = EventSelection::Range(2, 3);
    EXPECT_EQ(edit.Apply(EventEdit::Delete(EventSelection())), kNothingSelected);
    EXPECT_EQ(edit.Selection(), EventSelection::Range(2, 3));
    EXPECT_EQ(edit.Events().size(), 3u);
}

TEST_F(RecordingEditTest, TheSummaryLineCountsAndNamesTheSelectedSpan) {
    // Five events make one click and one key press, since a DOWN and its UP count together, plus
    // one move. The duration runs from time zero to the last event at 2.1 s, not from the first
    // event at 0.5 s.
    EXPECT_EQ(edit.SummaryLine(), "事件 5  时长 0:02.100  点击 1  按键 1  移动 1");
    // Takes in events 1, 2 and 3, at 1, 1.1 and 2 s, so the span ends at the key's DOWN and not at
    // its UP.
    edit.Selection() = EventSelection::Range(1, 4);
    EXPECT_EQ(edit.SummaryLine(), "事件 5  时长 0:02.100  点击 1  按键 1  移动 1    选中 3 个: 0:01.000 - 0:02.000");
}

TEST_F(RecordingEditTest, SaveAsJudgesTheNameAsANewRecordingsAndThenHoldsIt) {
    AddRecording("b.txt", "");
    // A blank name is dropped without a word, and "b" meets b.txt because the extension is added
    // before the check. The accepted name comes last, as it changes the file the editor holds.
    const struct {
        const char* typed;
        bool saved;
        std::string refusal;
    } cases[] = {
        {"  ", false, ""},
        {"b", false, "文件 b.txt 已存在。"},
        {"a/b", false, kUnsafeRecordingName},
        {"c", true, ""},
    };
    // Gives the editor something unsaved, so that c.txt and a.txt must differ afterwards.
    ASSERT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(0, 1))), "");
    for (const auto& c : cases) {
        const RecordingEdit::SaveAsResult result = edit.SaveAs(c.typed);
        EXPECT_EQ(result.saved, c.saved) << c.typed;
        EXPECT_EQ(result.refusal, c.refusal) << c.typed;
    }
    EXPECT_EQ(edit.Name(), "c.txt");
    EXPECT_FALSE(edit.Unsaved());
    EXPECT_EQ(Recording("c.txt"), FormatRecording(edit.Events()));
    EXPECT_EQ(Recording("a.txt"), kClickAndKey);  // the original is untouched
}

TEST_F(RecordingEditTest, TryOutPlaysTheSelectionOrAllFromTimeZero) {
    EXPECT_EQ(edit.EventsToTryOut().size(), 5u);
    EXPECT_EQ(edit.EventsToTryOut()[0].t, 0);
    // The first event at 0.5 s becomes zero, so the last one moves from 2.1 to 1.6 s.
    EXPECT_DOUBLE_EQ(edit.EventsToTryOut()[4].t, 1.6);
    edit.Selection() = EventSelection::Range(1, 3);
    // Leaves a gap: events 1, 2 and 4 are chosen, at 1, 1.1 and 2.1 s. Shifted by the first they
    // play at 0, 0.1 and 1.1 s, so the time of the skipped event 3 is kept as a pause.
    edit.Selection().Add(4);
    const EventList chosen = edit.EventsToTryOut();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].t, 0);
    EXPECT_EQ(chosen[0].action, EventAction::Down);
    // 1.1 - 1 is not exactly 0.1 in binary floating point, hence the tolerance.
    EXPECT_NEAR(chosen[1].t, 0.1, 1e-9);
    EXPECT_NEAR(chosen[2].t, 1.1, 1e-9);
    EXPECT_EQ(chosen[2].family, EventFamily::Key);
}

TEST_F(RecordingEditTest, ALogoffKeepsUnsavedEditsUnderAFreshNameAndLeavesTheOriginal) {
    std::tm now{};
    // The caller hands in the time, so the generated name is known: 9:30:05 gives 录制_093005.txt.
    now.tm_hour = 9, now.tm_min = 30, now.tm_sec = 5;
    EXPECT_EQ(edit.KeepUnsavedAside(now), "");  // nothing to keep
    ASSERT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(1, 3))), "");
    EXPECT_EQ(edit.KeepUnsavedAside(now), "编辑的修改未保存，a.txt 未改动，修改已另存为: /app/recordings/录制_093005.txt");
    EXPECT_EQ(Recording("录制_093005.txt"), FormatRecording(edit.Events()));
    EXPECT_EQ(Recording("a.txt"), kClickAndKey);
    // The original was not written, so it gets no previous version either.
    EXPECT_EQ(files.files.count(std::string(kFolder) + "a.txt.bak"), 0u);
    // The editor still holds the edits, unsaved, under the original's name.
    EXPECT_EQ(edit.Name(), "a.txt");
    EXPECT_TRUE(edit.Unsaved());
    // The same edits once only, however often the system asks; the next edit again.
    EXPECT_EQ(edit.KeepUnsavedAside(now), "");
    EXPECT_EQ(files.files.count(std::string(kFolder) + "录制_093005_2.txt"), 0u);
    ASSERT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(0, 1))), "");
    // The time is the same and the first name is taken, so the new edits go to a name ending in _2
    // and do not overwrite the earlier copy.
    EXPECT_EQ(edit.KeepUnsavedAside(now), "编辑的修改未保存，a.txt 未改动，修改已另存为: /app/recordings/录制_093005_2.txt");
    EXPECT_EQ(Recording("录制_093005_2.txt"), FormatRecording(edit.Events()));
}

TEST_F(RecordingEditTest, ALogoffKeepsEditsElsewhereWhenTheRecordingsFolderCannotBeWritten) {
    std::tm now{};
    ASSERT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(0, 1))), "");
    files.readOnlyFolders.insert("/app/recordings");
    const std::string line = edit.KeepUnsavedAside(now);
    const std::string prefix = "编辑的修改未保存，a.txt 未改动，修改已另存为: ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    // The test does not fix where the copy goes, just that it is outside the recordings folder, so
    // the path is read from the message.
    const std::string path = line.substr(prefix.size());
    EXPECT_EQ(path.rfind("/app/recordings/", 0), std::string::npos) << path;
    EXPECT_EQ(files.files[path], FormatRecording(edit.Events()));
    EXPECT_EQ(Recording("a.txt"), kClickAndKey);

    // A further edit is needed here: the earlier ones are already kept aside, and asking again
    // would give an empty answer before any write is tried.
    ASSERT_EQ(edit.Apply(EventEdit::Delete(EventSelection::Range(0, 1))), "");
    // Now the fallback place fails too, and the message has to say that the edits are lost.
    files.failWrites = true;
    EXPECT_EQ(edit.KeepUnsavedAside(now), "编辑的修改无法保存，已丢失: a.txt");
    files.failWrites = false;
    EXPECT_EQ(Recording("a.txt"), kClickAndKey);
}

TEST(EditParameters, NumbersAreWholeAndNegativeOnlyWhereAllowed) {
    // The limit itself is accepted and one more is refused. The twenty-digit text is too large
    // even for 64 bits and must come back as no value, not as a wrapped number.
    const struct {
        const char* text;
        bool negative;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"250", false, 250},   {" 7 ", false, 7},      {"-5", false, std::nullopt}, {"-5", true, -5},
        {"+3", true, 3},       {"", false, std::nullopt}, {"-", true, std::nullopt}, {"1.5", false, std::nullopt},
        {"100000000", false, 100000000}, {"100000001", false, std::nullopt}, {"99999999999999999999", true, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseEditNumber(c.text, c.negative), c.value) << c.text;
    EXPECT_EQ(EditNumberText("间隔", false), "间隔 必须是 0 到 100000000 之间的整数");
    EXPECT_EQ(EditNumberText("X", true), "X 必须是 -100000000 到 100000000 之间的整数");
}

}  // namespace
}  // namespace klikzo

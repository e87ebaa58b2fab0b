/*
 * Runs the recording page's file commands against a fake view and file system: new, rename,
 * delete, bind and restore. Each command reads the view's selection, asks through the view where
 * it needs a name or a yes, changes the files and then updates the selection and the macro slots.
 * A recording is known by its name in several places, so the tests check that the slots, the
 * settings file and the previous version all follow a rename or a delete.
 */
#include "session/recording_files.h"

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace testing;

// As members are built in the order they are declared, the commands come last, after the library
// and the settings they refer to.
struct RecordingFilesTest : SessionFixture {
    RecordingsLibrary recordings{files, folder};
    HookHub hookHub{hooks, poster, log};
    SettingsKeeper settings{services, view, hookHub};
    RecordingFiles commands{view, recordings, settings};

    void SetUp() override {
        SessionFixture::SetUp();
        view.recordings = &recordings;
    }
};

TEST_F(RecordingFilesTest, TheRecordingPageMakesRenamesDeletesAndBindsFiles) {
    AddRecording("a.txt", kKeyB);
    // New: a typed name is judged, a taken or unsafe one refused.
    view.typed = {std::string("demo"), std::string("a"), std::string("con"), std::nullopt};
    // Each prompt takes the next entry of view.typed, and nullopt stands for a cancelled one, so
    // the order of the four calls matters.
    commands.New();
    EXPECT_EQ(view.rec.selected, "demo.txt");
    EXPECT_EQ(Recording("demo.txt"), "");
    commands.New();
    EXPECT_EQ(view.LastBox(), "文件 a.txt 已存在。");
    commands.New();
    EXPECT_EQ(view.LastBox().rfind("文件名无效", 0), 0u);
    // Counted beforehand because a cancelled prompt must add no box, not even an error.
    const size_t boxes = view.boxes.size();
    commands.New();  // cancelled
    EXPECT_EQ(view.boxes.size(), boxes);

    // Rename, then delete with a No and a Yes.
    view.typed = {std::string("renamed")};
    commands.Rename();
    EXPECT_EQ(view.asked.back(), "重命名:demo.txt");
    EXPECT_EQ(view.rec.selected, "renamed.txt");
    EXPECT_EQ(files.files.count(kFolder + std::string("demo.txt")), 0u);
    view.answerYes = false;
    commands.Delete();
    EXPECT_EQ(view.LastBox(), "确定删除 renamed.txt 吗？");
    // The No leaves the file in place; the same command with a Yes then removes it.
    EXPECT_EQ(files.files.count(kFolder + std::string("renamed.txt")), 1u);
    view.answerYes = true;
    commands.Delete();
    EXPECT_EQ(files.files.count(kFolder + std::string("renamed.txt")), 0u);
    EXPECT_EQ(view.rec.selected, "");
    // The delete has emptied the selection, so a second one finds nothing to act on.
    commands.Delete();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件。");

    // Bind: the first key slot without a key gets F6 and the recording.
    commands.Bind();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件，再点绑定。");
    view.rec.selected = "a.txt";
    // The first three slots belong to the mouse and have no key of their own, so their empty texts
    // do not make them free. Slot 3 has A, which leaves slot 4 as the first key slot to fill.
    view.slots.keys = {"", "", "", "A", "不执行", "不执行"};
    commands.Bind();
    EXPECT_EQ(view.slots.keys[4], "F6");
    EXPECT_EQ(view.slots.files[4], "a.txt");
    EXPECT_EQ(view.LastBox(), "已在「键鼠宏」中绑定：按 F6 执行 a.txt\n可切换到键鼠宏页修改触发键。");
    // The binding is written to the settings file by the command itself, without a separate save.
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"F6\""), std::string::npos);
    view.slots.keys = {"", "", "", "A", "B", "C"};
    commands.Bind();
    EXPECT_EQ(view.LastBox(), "键鼠宏的按键槽已满，请先清空一个。");
}

// The macro page's slots follow a rename and are cleared by a delete, which asks first; the
// settings file says so at once.
TEST_F(RecordingFilesTest, AMacrosRecordingFollowsItsRenameAndItsDeleteAsksAndClearsTheSlot) {
    AddRecording("a.txt", kKeyB);
    AddRecording("other.txt", kKeyB);
    view.RefreshRecordingLists();
    // Slots 0, 4 and 5 hold the recording, one of them as "A.TXT": names are matched without
    // regard to case, so all three follow the rename.
    view.slots.files = {"a.txt", "other.txt", "什么都不执行", "什么都不执行", "A.TXT", "a.txt"};
    view.slots.keys = {"", "", "", "不执行", "F6", "不执行"};
    view.rec.selected = "a.txt";
    view.typed = {std::string("b")};
    commands.Rename();
    EXPECT_EQ(view.slots.files, (std::array<std::string, kMacroSlotCount>{
                                    "b.txt", "other.txt", "什么都不执行", "什么都不执行", "b.txt", "b.txt"}));
    EXPECT_EQ(view.slots.keys[4], "F6");
    const std::string afterRename = files.files[folder.GetConfigPath()];
    EXPECT_NE(afterRename.find("\"b.txt\""), std::string::npos);
    EXPECT_EQ(afterRename.find("\"a.txt\""), std::string::npos);

    // The No comes first, because the Yes deletes the file and clears the slots. The question
    // lists the bound slots, and slot 5, which has no key, appears simply as 键盘.
    const struct {
        const char* what;
        bool yes;
        std::string question;
    } answers[] = {
        {"no", false, "b.txt 已绑定到宏（鼠标左键、键盘 F6、键盘），删除后该宏将被清空。确定删除吗？"},
        {"yes", true, "b.txt 已绑定到宏（鼠标左键、键盘 F6、键盘），删除后该宏将被清空。确定删除吗？"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        view.rec.selected = "b.txt";
        view.answerYes = a.yes;
        commands.Delete();
        EXPECT_EQ(view.boxes.back().kind, BoxKind::Question);
        EXPECT_EQ(view.LastBox(), a.question);
        EXPECT_EQ(files.files.count(kFolder + std::string("b.txt")), a.yes ? 0u : 1u);
        // A confirmed delete clears the slot's recording and its key together, so that F6 is not
        // left bound to nothing. After a No both stay.
        EXPECT_EQ(view.slots.files[0], a.yes ? "什么都不执行" : "b.txt");
        EXPECT_EQ(view.slots.keys[4], a.yes ? "不执行" : "F6");
    }
    EXPECT_EQ(view.slots.files[1], "other.txt");
    const std::string afterDelete = files.files[folder.GetConfigPath()];
    EXPECT_EQ(afterDelete.find("\"b.txt\""), std::string::npos);
    EXPECT_NE(afterDelete.find("\"other.txt\""), std::string::npos);
}

// The previous version kept by a save comes back, and a second restore takes it away again;
// it follows the recording's rename and goes with its delete.
TEST_F(RecordingFilesTest, ThePreviousVersionIsRestoredByASwapAndFollowsTheRecording) {
    const std::string live = kFolder + std::string("a.txt"), kept = live + ".bak";
    AddRecording("a.txt", "old\n");
    // Saving an empty list over a.txt moves "old\n" to the .bak file and leaves the recording
    // empty, which is the starting point for the swaps below.
    ASSERT_EQ(recordings.SaveSomewhere(EventList{}, "a.txt", {}, {}).where,
              RecordingsLibrary::Saved::Where::AsNamed);
    ASSERT_EQ(files.files[kept], "old\n");
    view.RefreshRecordingLists();
    view.rec.selected = "a.txt";
    const std::string restored = "已恢复 a.txt 的上一版本，再点恢复可换回";
    // The live and previous texts after each of three restores. Every restore swaps the two, so
    // the second undoes the first, and an odd number leaves "old\n" live.
    const struct { std::string live, kept; } after[] = {{"old\n", ""}, {"", "old\n"}, {"old\n", ""}};
    for (const auto& a : after) {
        commands.Restore();
        EXPECT_EQ(view.LastStatus().text, restored);
        EXPECT_EQ(files.files[live], a.live);
        EXPECT_EQ(files.files[kept], a.kept);
    }
    // A restore that cannot write changes nothing.
    files.lockedFiles.insert(live);
    commands.Restore();
    EXPECT_EQ(view.LastBox(), "恢复失败，a.txt 没有改变。");
    EXPECT_EQ(files.files[live], "old\n");
    EXPECT_EQ(files.files[kept], "");
    files.lockedFiles.clear();

    view.typed = {std::string("b")};
    // The previous version moves along to b.txt.bak, and none stays under the old name.
    commands.Rename();
    EXPECT_EQ(files.files.count(kept), 0u);
    EXPECT_EQ(files.files[kFolder + std::string("b.txt.bak")], "");
    view.answerYes = true;
    commands.Delete();
    // If the delete left it behind, the new b.txt made next would be offered the previous version
    // of a recording it has nothing to do with.
    EXPECT_EQ(files.files.count(kFolder + std::string("b.txt.bak")), 0u);
    AddRecording("b.txt", "new\n");
    view.RefreshRecordingLists();
    view.rec.selected = "b.txt";
    commands.Restore();
    EXPECT_EQ(view.LastBox(), "b.txt 没有可恢复的上一版本。");
    view.rec.selected = "";
    commands.Restore();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件。");
}

}  // namespace
}  // namespace klikzo

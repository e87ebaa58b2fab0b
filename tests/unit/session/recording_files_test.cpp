#include "session/recording_files.h"

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace klikzo {
namespace {

using namespace testing;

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
    commands.New();
    EXPECT_EQ(view.rec.selected, "demo.txt");
    EXPECT_EQ(Recording("demo.txt"), "");
    commands.New();
    EXPECT_EQ(view.LastBox(), "文件 a.txt 已存在。");
    commands.New();
    EXPECT_EQ(view.LastBox().rfind("文件名无效", 0), 0u);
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
    EXPECT_EQ(files.files.count(kFolder + std::string("renamed.txt")), 1u);
    view.answerYes = true;
    commands.Delete();
    EXPECT_EQ(files.files.count(kFolder + std::string("renamed.txt")), 0u);
    EXPECT_EQ(view.rec.selected, "");
    commands.Delete();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件。");

    // Bind: the first key slot without a key gets F6 and the recording.
    commands.Bind();
    EXPECT_EQ(view.LastBox(), "请先选择一个录制文件，再点绑定。");
    view.rec.selected = "a.txt";
    view.slots.keys = {"", "", "", "A", "不执行", "不执行"};
    commands.Bind();
    EXPECT_EQ(view.slots.keys[4], "F6");
    EXPECT_EQ(view.slots.files[4], "a.txt");
    EXPECT_EQ(view.LastBox(), "已在「键鼠宏」中绑定：按 F6 执行 a.txt\n可切换到键鼠宏页修改触发键。");
    EXPECT_NE(files.files[folder.GetConfigPath()].find("\"F6\""), std::string::npos);
    view.slots.keys = {"", "", "", "A", "B", "C"};
    commands.Bind();
    EXPECT_EQ(view.LastBox(), "键鼠宏的按键槽已满，请先清空一个。");
}

}  // namespace
}  // namespace klikzo

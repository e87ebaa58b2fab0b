// The recordings library through the real Win32 file functions, run under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "capture/recording_format.h"
#include "capture/recordings_library.h"
#include "platform/path.h"
#include "platform/win32/win32_file_system.h"
#include "storage/data_folder.h"
#include "platform/utf.h"

namespace klikzo {
namespace {

using platform::JoinPath;

// The program seems to live in a fresh folder with a Chinese name beside the
// test program, so the data folder and its recordings are that test's own.
struct FreshExecutableFolder : platform::Win32FileSystem {
    std::string folder;
    std::string ExecutablePath() override { return JoinPath(folder, "klikzo.exe"); }
};

struct Win32Recordings : ::testing::Test {
    FreshExecutableFolder fs;
    DataFolder dataFolder{fs};
    RecordingsLibrary library{fs, dataFolder};
    std::string recordings;

    void SetUp() override {
        const std::string name =
            std::string("测试_录制_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs.folder = JoinPath(platform::ParentFolder(fs.Win32FileSystem::ExecutablePath()), name);
        ASSERT_TRUE(fs.CreateFolder(fs.folder));
        recordings = JoinPath(fs.folder, "recordings");
    }
};

TEST_F(Win32Recordings, WriteListReadAndRenameAChineseName) {
    const std::string text =
        "{\"t\": 0.1234, \"k\": \"key\", \"v\": \"DOWN\", \"vk\": 65, \"s\": 30}\n"
        "{\"t\": 1.5, \"k\": \"mouse\", \"v\": \"WHEEL\", \"d\": -120, \"x\": 640, \"y\": 360}\n";
    EXPECT_EQ(library.RecordingPath("录制_093005"), recordings + "\\录制_093005.txt");
    ASSERT_TRUE(library.WriteRecording(ParseRecording(text), "录制_093005.txt"));
    EXPECT_EQ(library.ListRecordings(), std::vector<std::string>{"录制_093005.txt"});

    // Found under its UTF-16 name written out, not through our own conversion.
    const std::wstring onDisk = platform::Utf8ToWide(recordings) + L"\\\u5f55\u5236_093005.txt";
    ASSERT_NE(GetFileAttributesW(onDisk.c_str()), INVALID_FILE_ATTRIBUTES);
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(platform::WideToUtf8(onDisk), SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, text);

    EventList events;
    ASSERT_TRUE(library.ReadRecording("录制_093005.txt", events));
    EXPECT_EQ(FormatRecording(events), text);

    ASSERT_TRUE(library.WriteRecording({}, "测试.txt"));
    EXPECT_FALSE(library.RenameRecording("录制_093005.txt", "测试"));
    EXPECT_TRUE(library.ReadRecording("录制_093005.txt", events));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(library.RenameRecording("录制_093005.txt", "我的录制"));
    EXPECT_EQ(library.ListRecordings(), (std::vector<std::string>{"测试.txt", "我的录制.txt"}));
    EXPECT_TRUE(library.ReadRecording("我的录制", events));
    EXPECT_EQ(FormatRecording(events), text);
    EXPECT_FALSE(library.ReadRecording("录制_093005.txt", events));
}

TEST_F(Win32Recordings, ListsFilesOnlyInCodePage936Order) {
    for (const char* name : {"录制_093005.txt", "b.txt", "测试.txt", "A.TXT", "阿.txt"}) {
        ASSERT_TRUE(library.WriteRecording({}, name)) << name;
    }
    ASSERT_TRUE(fs.WriteFileAtomic(JoinPath(recordings, "notes.md"), ""));
    ASSERT_TRUE(fs.CreateFolder(JoinPath(recordings, "c.txt")));
    EXPECT_TRUE(library.RecordingExists("c.txt"));
    EXPECT_EQ(library.ListRecordings(),
              (std::vector<std::string>{"A.TXT", "b.txt", "阿.txt", "测试.txt", "录制_093005.txt"}));
}

}  // namespace
}  // namespace klikzo

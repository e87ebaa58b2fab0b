// The storage layer through the real Win32 file and path functions, run under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"
#include "platform/win32/win32_file_system.h"
#include "storage/data_folder.h"
#include "storage/log.h"
#include "platform/process.h"
#include "model/name_order.h"
#include "storage/stale_temporaries.h"
#include "platform/utf.h"

namespace klikzo {
namespace {

using platform::JoinPath;
using platform::Win32FileSystem;

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

// A fresh folder with a Chinese name beside the test program.
struct Win32Files : ::testing::Test {
    Win32FileSystem fs;
    std::string dir;
    void SetUp() override {
        const std::string name = std::string("测试_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = JoinPath(platform::ParentFolder(fs.ExecutablePath()), name);
        ASSERT_TRUE(fs.CreateFolder(dir));
    }
    std::string In(const std::string& name) const { return JoinPath(dir, name); }
    std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_EQ(fs.ReadWholeFile(path, SIZE_MAX, bytes), platform::ReadOutcome::Read) << path;
        return bytes;
    }
    std::vector<std::string> NamesOnDisk() {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW(W(In("*")).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(platform::WideToUtf8(name));
        } while (FindNextFileW(find, &found));
        FindClose(find);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A path that fits MAX_PATH, but not with the temporary name of a save, and
// one well past it: both save, read, list and go again.
TEST_F(Win32Files, LongPathsSaveAndReadLikeShortOnes) {
    for (const size_t length : {MAX_PATH - 10, MAX_PATH + 40}) {
        std::string path = In("");
        std::string name(length > path.size() + 4 ? length - path.size() - 4 : 1, 'n');
        name += ".txt";
        ASSERT_TRUE(fs.WriteFileAtomic(In(name), "long\n")) << length;
        EXPECT_EQ(Read(In(name)), "long\n");
        EXPECT_EQ(fs.ListFiles(dir, ".txt"), std::vector<std::string>{name});
        EXPECT_TRUE(fs.RemoveFile(In(name)));
    }
}

// The stale temporary files of a process that is gone are removed, a
// running process's are not.
TEST_F(Win32Files, StaleTemporaryFilesOfGoneProcessesAreRemoved) {
    const std::string ours = "a.txt.~" + std::to_string(GetCurrentProcessId()) + "_3.tmp";
    ASSERT_TRUE(fs.WriteFileAtomic(In(ours), "x"));
    ASSERT_TRUE(fs.WriteFileAtomic(In("a.txt.~4000000000_1.tmp"), "x"));
    EXPECT_EQ(RemoveStaleTemporaryFiles(fs, dir, platform::IsProcessRunning), 1u);
    EXPECT_EQ(NamesOnDisk(), std::vector<std::string>{ours});
}

TEST_F(Win32Files, ChineseNamesReachTheDiskAsUtf16) {
    ASSERT_TRUE(fs.WriteFileAtomic(In("录制_093005.txt"), "{}\n"));
    EXPECT_EQ(NamesOnDisk(), std::vector<std::string>{"录制_093005.txt"});
    // Looked up with the UTF-16 name written out, not through our own conversion.
    EXPECT_NE(GetFileAttributesW((W(dir) + L"\\\u5f55\u5236_093005.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(fs.ListFiles(dir, ".txt"), std::vector<std::string>{"录制_093005.txt"});
    EXPECT_TRUE(fs.Exists(In("录制_093005.txt")));
}

TEST_F(Win32Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    const std::string path = In("clicker_config.json");
    ASSERT_TRUE(fs.WriteFileAtomic(path, "a much longer first version"));
    ASSERT_TRUE(fs.WriteFileAtomic(path, "second"));
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(NamesOnDisk(), std::vector<std::string>{"clicker_config.json"});
}

TEST_F(Win32Files, AtomicWriteThatCannotReplaceKeepsTheOldFile) {
    const std::string path = In("clicker_config.json");
    ASSERT_TRUE(fs.WriteFileAtomic(path, "old"));
    // Another program holds the file open without delete sharing: the rename must fail.
    HANDLE holder = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(fs.WriteFileAtomic(path, "new"));
    CloseHandle(holder);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(NamesOnDisk(), std::vector<std::string>{"clicker_config.json"});
}

// A recording's save: its text in pieces, the file it replaces copied a block at a time (more than
// one block here); a copy from nothing leaves the target alone.
TEST_F(Win32Files, AtomicWritesInPiecesAndCopiesLeaveWholeFilesAndNoTemporaryOne) {
    const std::string path = In("录制.txt"), copy = In("录制.txt.bak");
    std::string big;
    for (int i = 0; big.size() < (3u << 20); ++i) big += "{\"t\": " + std::to_string(i) + "}\n";
    size_t at = 0;
    ASSERT_TRUE(fs.WriteFileAtomicInPieces(path, [&] {
        const std::string_view piece = std::string_view(big).substr(at, 100000);
        at += piece.size();
        return piece;
    }));
    EXPECT_TRUE(Read(path) == big);
    ASSERT_TRUE(fs.CopyFileAtomic(path, copy));
    EXPECT_TRUE(Read(copy) == big);
    EXPECT_FALSE(fs.CopyFileAtomic(In("missing.txt"), copy));
    EXPECT_TRUE(Read(copy) == big);
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"录制.txt", "录制.txt.bak"}));
}

// Another instance sharing the data folder may be appending to the log at the same moment.
TEST_F(Win32Files, LogAppendsShareReadingAndOtherAppenders) {
    const std::string path = In("clicker.log");
    ASSERT_TRUE(fs.AppendToFile(path, "one\r\n"));
    HANDLE reader = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs.AppendToFile(path, "two\r\n"));
    CloseHandle(reader);
    HANDLE appender = CreateFileW(W(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(appender, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs.AppendToFile(path, "three\r\n"));
    CloseHandle(appender);
    HANDLE writer = CreateFileW(W(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(fs.AppendToFile(path, "dropped\r\n"));
    CloseHandle(writer);
    EXPECT_EQ(Read(path), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(fs.FileSize(path), 17);
    EXPECT_EQ(fs.FileSize(In("none.log")), -1);
}

// The log's move to its .old file replaces the one before.
TEST_F(Win32Files, RenameReplacingReplaces) {
    ASSERT_TRUE(fs.WriteFileAtomic(In("clicker.log"), "new"));
    ASSERT_TRUE(fs.WriteFileAtomic(In("clicker.log.old"), "old"));
    EXPECT_TRUE(fs.RenameReplacing(In("clicker.log"), In("clicker.log.old")));
    EXPECT_EQ(NamesOnDisk(), std::vector<std::string>{"clicker.log.old"});
    EXPECT_EQ(Read(In("clicker.log.old")), "new");
}

TEST_F(Win32Files, RenameNeverReplacesAndDeleteRemoves) {
    ASSERT_TRUE(fs.WriteFileAtomic(In("甲.txt"), "A"));
    ASSERT_TRUE(fs.WriteFileAtomic(In("乙.txt"), "B"));
    EXPECT_FALSE(fs.RenameNoReplace(In("甲.txt"), In("乙.txt")));
    EXPECT_EQ(Read(In("乙.txt")), "B");
    EXPECT_TRUE(fs.RenameNoReplace(In("甲.txt"), In("丙.txt")));
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"丙.txt", "乙.txt"}));
    EXPECT_TRUE(fs.RemoveFile(In("丙.txt")));
    EXPECT_FALSE(fs.Exists(In("丙.txt")));
}

TEST_F(Win32Files, WritableProbeIsDeletedOnClose) {
    EXPECT_TRUE(fs.IsFolderWritable(dir));
    EXPECT_TRUE(NamesOnDisk().empty());
    EXPECT_FALSE(fs.IsFolderWritable(In("missing")));
}

TEST(Win32DataFolder, ExecutableFolderWhenWritable) {
    Win32FileSystem fs;
    DataFolder folder(fs);
    const std::string exeFolder = platform::ParentFolder(fs.ExecutablePath());
    EXPECT_EQ(folder.GetDataFolder(), exeFolder);
    EXPECT_EQ(folder.GetConfigPath(), exeFolder + "\\clicker_config.json");
    EXPECT_FALSE(fs.Exists(JoinPath(exeFolder, "Klikzo")));

    Log log(fs, folder);
    log.AppendToLog("安装全局钩子失败");
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(folder.GetLogPath(), SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, "安装全局钩子失败\r\n");
    fs.RemoveFile(folder.GetLogPath());
}

// An executable folder that cannot be written: the application-data folder's
// "Klikzo" is created and used.
TEST(Win32DataFolder, AppDataWhenTheExecutableFolderIsNotWritable) {
    struct UnwritableExeFolder : Win32FileSystem {
        std::string ExecutablePath() override { return "C:\\klikzo_no_such_folder\\klikzo.exe"; }
    } fs;
    const std::string appData = fs.AppDataFolder();
    ASSERT_FALSE(appData.empty());
    const std::string own = appData + "\\Klikzo";
    RemoveDirectoryW(W(own).c_str());
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), own);
    const DWORD attributes = GetFileAttributesW(W(own).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryW(W(own).c_str());
}

TEST(Win32NameOrder, UsesTheSystemCodePage936Converter) {
    std::vector<std::string> names = {"测试.txt", "b.txt", "录制_093005.txt", "A.txt", "阿.txt"};
    SortNamesCp936(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "b.txt", "阿.txt", "测试.txt", "录制_093005.txt"}));
}

}  // namespace
}  // namespace klikzo

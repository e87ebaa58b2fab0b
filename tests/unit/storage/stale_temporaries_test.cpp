#include "storage/stale_temporaries.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/fake/fake_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "platform/process.h"

namespace klikzo {
namespace {

TEST(StaleTemporaries, OnlyOurPatternOfAProcessThatIsGoneIsRemoved) {
    platform::FakeFileSystem fs;
    const std::pair<const char*, bool> cases[] = {
        {"clicker_config.json.~4242_0.tmp", true},
        {"录制_093005.txt.~4242_17.tmp", true},
        {"a.txt.~7_1.tmp", false},  // its writer still runs
        {"other.tmp", false},
        {"a.txt.~4242.tmp", false},
        {"a.txt.~x42_1.tmp", false},
        {"a.txt.~42_1x.tmp", false},
        {"a.txt.~9999999999_1.tmp", false},  // no process id that large
        {"a.txt.~4242_0.tmp.bak", false},
        {"clicker_config.json", false},
    };
    for (const auto& [name, stale] : cases) fs.files[std::string("/app/") + name] = "x";
    const size_t removed = RemoveStaleTemporaryFiles(fs, "/app", [](unsigned long pid) { return pid == 7; });
    EXPECT_EQ(removed, 2u);
    for (const auto& [name, stale] : cases) EXPECT_EQ(fs.files.count(std::string("/app/") + name), stale ? 0u : 1u) << name;
}

// Kills a process in the middle of its saves again and again, as a crash or the
// task manager would, then cleans up as the next start does: nothing is left
// but the whole file.
TEST(StaleTemporaries, NoneIsLeftAfterFiftyKillsDuringSaves) {
    char pattern[] = "/tmp/klikzo-kills-XXXXXX";
    const char* folderName = mkdtemp(pattern);
    ASSERT_NE(folderName, nullptr);
    const std::string folder = folderName;
    const std::string target = folder + "/clicker_config.json";
    const std::string text(4 << 20, 'k');  // long enough to write that most kills land inside a save
    ASSERT_TRUE(platform::PosixFileSystem().WriteFileAtomic(target, text));  // the file a save replaces
    int leftBehind = 0;
    for (int kill = 0; kill < 50; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::PosixFileSystem fs;
            for (;;) fs.WriteFileAtomic(target, text);
        }
        // A loaded machine may not run the child at once: the kill waits until its saves have begun.
        platform::PosixFileSystem watch;
        for (int look = 0; look < 2000 && watch.ListFiles(folder, ".tmp").empty(); ++look) usleep(1000);
        usleep(static_cast<useconds_t>((kill * 137) % 2000));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        platform::PosixFileSystem fs;
        leftBehind += fs.ListFiles(folder, ".tmp").empty() ? 0 : 1;
    }
    platform::PosixFileSystem fs;
    RemoveStaleTemporaryFiles(fs, folder, platform::IsProcessRunning);
    RecordProperty("kills_that_left_a_temporary", leftBehind);
    EXPECT_GT(leftBehind, 0);  // the kills did land in the middle of saves
    EXPECT_TRUE(fs.ListFiles(folder, ".tmp").empty());
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(target, SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, text);
    for (const std::string& name : fs.ListFiles(folder, "")) fs.RemoveFile(folder + "/" + name);
    rmdir(folder.c_str());
}

}  // namespace
}  // namespace klikzo

/*
 * Checks the bytes Log puts in its file, using a fake file system whose files a test can seed and
 * compare whole. Most tests share a fixture that builds the file system, the data folder and the
 * log in turn, then append through the log and look in fs.files. The one for the entry header
 * needs no file at all.
 */
#include "storage/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/fake/fake_file_system.h"

namespace klikzo {
namespace {

using platform::FakeFileSystem;

// Members are built in this order and the later ones take the earlier, so fs must stay first and
// log after folder.
struct LogFixture : ::testing::Test {
    FakeFileSystem fs;
    DataFolder folder{fs};
    Log log{fs, folder};
    const std::string path = "/app/clicker.log";
};

TEST_F(LogFixture, PlainRecordsEndInCrLfEvenAfterCrLf) {
    log.AppendToLog("安装全局钩子失败");
    log.AppendToLog("");
    log.AppendToLog("EXIT 2024-03-05 07:08:09\r\n");
    EXPECT_EQ(fs.files[path], "安装全局钩子失败\r\n\r\nEXIT 2024-03-05 07:08:09\r\n\r\n");
}

TEST_F(LogFixture, ExistingLogGrowsAndIsNeverCut) {
    fs.files[path] = "older\r\n";
    log.AppendToLog("newer");
    EXPECT_EQ(fs.files[path], "older\r\nnewer\r\n");
}

// The log stays under its limit: an append that would pass it first moves the older
// records to one file beside it, which the next such move replaces.
TEST_F(LogFixture, ALogAboutToPassItsLimitMovesToTheOldFileAndStartsAnew) {
    const std::string old = path + ".old";
    fs.files[old] = "oldest\r\n";
    const std::string nearlyFull(Log::kMaxLogBytes - 8, 'a');
    fs.files[path] = nearlyFull;
    log.AppendToLog("12345");  // 7 bytes with its line end: exactly at the limit
    EXPECT_EQ(fs.files[path], nearlyFull + "12345\r\n");
    EXPECT_EQ(fs.files[old], "oldest\r\n");
    // These three bytes no longer fit, so the full log replaces the earlier .old file and the new
    // record starts the new log.
    log.AppendToLog("x");
    EXPECT_EQ(fs.files[path], "x\r\n");
    EXPECT_EQ(fs.files[old], nearlyFull + "12345\r\n");
}

TEST_F(LogFixture, InvalidUtf8IsReplacedBeforeItReachesTheFile) {
    log.AppendToLog("bad\xFF");
    EXPECT_EQ(fs.files[path], "bad\xEF\xBF\xBD\r\n");
}

TEST_F(LogFixture, UnwritableLogDropsTheRecordSilently) {
    fs.failWrites = true;
    log.AppendToLog("lost");
    log.WriteLogEntry("lost too");
    // Indexing adds an empty entry when there is none, so this holds whether the file is missing
    // or empty.
    EXPECT_EQ(fs.files[path], "");
}

TEST(LogEntry, HeaderCarriesTheLocalTime) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(Log::FormatEntry(t, "引擎线程异常"), "==== 2024-03-05 07:08:09 ====\r\n引擎线程异常");
}

TEST_F(LogFixture, TimeStampedEntryIsAHeaderLineThenTheText) {
    log.WriteLogEntry("x");
    const std::string& text = fs.files[path];
    // No time can be passed in here, so only the length and the fixed ends are compared. The
    // assertion also keeps the substr below from starting before the text.
    ASSERT_EQ(text.size(), std::string("==== 2024-03-05 07:08:09 ====\r\nx\r\n").size());
    EXPECT_EQ(text.substr(0, 5), "==== ");
    EXPECT_EQ(text.substr(text.size() - 10), " ====\r\nx\r\n");
}

TEST_F(LogFixture, AppendsFromManyThreadsAreNeverLostOrInterleaved) {
    constexpr int kThreads = 4, kRecords = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop changes it while earlier threads
        // still run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRecords; ++i) log.AppendToLog(std::string(20, static_cast<char>('a' + t)));
        });
    }
    for (auto& th : threads) th.join();
    const std::string& text = fs.files[path];
    ASSERT_EQ(text.size(), static_cast<size_t>(kThreads * kRecords * 22));
    // A record is 20 equal letters and a two-byte line end, 22 bytes. One torn by another thread
    // would mix letters or shift the line ends.
    for (size_t at = 0; at < text.size(); at += 22) {
        EXPECT_EQ(text.substr(at, 20), std::string(20, text[at]));
        EXPECT_EQ(text.substr(at + 20, 2), "\r\n");
    }
}

}  // namespace
}  // namespace klikzo

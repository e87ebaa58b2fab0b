/*
 * Runs the POSIX file system against a real temporary folder and checks what is left on disk after
 * both success and failure. Each fixture test gets its own folder, removed afterwards, and many
 * count its entries to catch leftover temporary files. Writes and copies have to be all or
 * nothing: the target holds either the old bytes or the new ones. The last two tests cover paths
 * and need no folder.
 */
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace klikzo::platform {
namespace {

namespace stdfs = std::filesystem;

struct PosixFiles : ::testing::Test {
    PosixFileSystem fs;
    std::string dir;
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/klikzo_fs_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { stdfs::remove_all(dir); }
    std::string In(const std::string& name) const { return JoinPath(dir, name); }
    // Counts entries of every kind, including hidden ones, so a stray temporary file raises the
    // number whatever its name.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(stdfs::directory_iterator(dir), stdfs::directory_iterator()));
    }
};

TEST_F(PosixFiles, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    const std::string path = In("录制.txt");
    ASSERT_TRUE(fs.WriteFileAtomic(path, "first"));
    ASSERT_TRUE(fs.WriteFileAtomic(path, "second, longer"));
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(path, SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, "second, longer");
    EXPECT_EQ(EntryCount(), 1u);
}

// Pieces go in one after the other, and the first empty one ends the file.
TEST_F(PosixFiles, AtomicWriteInPiecesJoinsThemUpToTheFirstEmptyOne) {
    const std::string path = In("a.txt");
    ASSERT_TRUE(fs.WriteFileAtomic(path, "old"));
    const std::vector<std::string> pieces = {"one\n", "two\n", "", "never\n"};
    size_t at = 0;
    // Each call hands out the next piece as a view into pieces, which outlives the write. The
    // third is empty and ends the file, so at stops at 3 and the last piece is not asked for.
    ASSERT_TRUE(fs.WriteFileAtomicInPieces(path, [&] { return std::string_view(pieces[at++]); }));
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(path, SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, "one\ntwo\n");
    EXPECT_EQ(at, 3u);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(PosixFiles, AtomicCopyCopiesWholeAndAMissingSourceLeavesTheTargetAlone) {
    std::string big(3 << 20, 'x');
    // Marks every 4099th byte, with 'a' at 0 and 'r' at 4099. The step is not a multiple of 4096,
    // so the marks drift through the blocks and a block lost or swapped in the copy would show.
    for (size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(fs.WriteFileAtomic(In("from.txt"), big));
    ASSERT_TRUE(fs.WriteFileAtomic(In("to.txt"), "old"));
    ASSERT_TRUE(fs.CopyFileAtomic(In("from.txt"), In("to.txt")));
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(In("to.txt"), SIZE_MAX, bytes), platform::ReadOutcome::Read);
    // Compared with == so that a failure does not print two strings of 3 MiB.
    EXPECT_TRUE(bytes == big);
    EXPECT_FALSE(fs.CopyFileAtomic(In("missing.txt"), In("to.txt")));
    ASSERT_EQ(fs.ReadWholeFile(In("to.txt"), SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_TRUE(bytes == big);
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(PosixFiles, FailedAtomicWriteKeepsTheOldFileWhole) {
    const std::string path = In("clicker_config.json");
    ASSERT_TRUE(fs.WriteFileAtomic(path, "old settings"));
    // A file size limit makes the write come up short, like a full disk.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers the soft limit alone, which lets the process raise it again afterwards. Writing past
    // it also raises SIGXFSZ, which ends the process by default; with the signal ignored, the
    // write reports an error instead.
    small.rlim_cur = 4;
    ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked once the limit is restored, because the limit covers the
    // whole process, including test output that goes to a file.
    const bool ok = fs.WriteFileAtomic(path, "new settings that do not fit");
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(ok);
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(path, SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, "old settings");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(PosixFiles, AtomicWriteOfABareNameUsesTheCurrentFolder) {
    const stdfs::path before = stdfs::current_path();
    // The current folder belongs to the whole process, so it is put back before the checks can
    // report anything.
    stdfs::current_path(dir);
    const bool ok = fs.WriteFileAtomic("bare.json", "x");
    stdfs::current_path(before);
    EXPECT_TRUE(ok);
    EXPECT_EQ(EntryCount(), 1u);
    EXPECT_TRUE(fs.Exists(In("bare.json")));
}

TEST_F(PosixFiles, AtomicWriteIntoMissingFolderFails) {
    EXPECT_FALSE(fs.WriteFileAtomic(In("missing/x.json"), "x"));
}

TEST_F(PosixFiles, AppendCreatesThenGrows) {
    const std::string path = In("clicker.log");
    // The first append has to create the file; the second must leave the first line in place.
    ASSERT_TRUE(fs.AppendToFile(path, "a\r\n"));
    ASSERT_TRUE(fs.AppendToFile(path, "b\r\n"));
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(path, SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, "a\r\nb\r\n");
}

TEST_F(PosixFiles, ListsRegularFilesBySuffixIgnoringCase) {
    for (const char* name : {"a.txt", "B.TXT", "c.json", "录制.txt"}) ASSERT_TRUE(fs.WriteFileAtomic(In(name), ""));
    ASSERT_TRUE(fs.CreateFolder(In("folder.txt")));
    auto names = fs.ListFiles(dir, ".txt");
    // Folder order is unspecified, so the names are sorted by bytes: 'B' (0x42), 'a' (0x61), then
    // the Chinese name. The folder named folder.txt is left out despite its suffix.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"B.TXT", "a.txt", "录制.txt"}));
    EXPECT_TRUE(fs.ListFiles(In("missing"), ".txt").empty());
}

TEST_F(PosixFiles, RenameNeverReplaces) {
    ASSERT_TRUE(fs.WriteFileAtomic(In("a.txt"), "A"));
    ASSERT_TRUE(fs.WriteFileAtomic(In("b.txt"), "B"));
    // A plain POSIX rename would replace b.txt here; the refusal must leave its bytes alone.
    EXPECT_FALSE(fs.RenameNoReplace(In("a.txt"), In("b.txt")));
    std::string bytes;
    ASSERT_EQ(fs.ReadWholeFile(In("b.txt"), SIZE_MAX, bytes), platform::ReadOutcome::Read);
    EXPECT_EQ(bytes, "B");
    EXPECT_TRUE(fs.RenameNoReplace(In("a.txt"), In("c.txt")));
    EXPECT_FALSE(fs.Exists(In("a.txt")));
    EXPECT_TRUE(fs.Exists(In("c.txt")));
    EXPECT_TRUE(fs.RemoveFile(In("c.txt")));
    EXPECT_FALSE(fs.RemoveFile(In("c.txt")));
}

TEST_F(PosixFiles, CreateFolderAcceptsAnExistingFolderOnly) {
    EXPECT_TRUE(fs.CreateFolder(In("recordings")));
    EXPECT_TRUE(fs.CreateFolder(In("recordings")));
    ASSERT_TRUE(fs.WriteFileAtomic(In("file"), ""));
    // mkdir fails with the same error for an existing file as for an existing folder, so the two
    // have to be told apart.
    EXPECT_FALSE(fs.CreateFolder(In("file")));
}

TEST_F(PosixFiles, WritableProbeLeavesNothingBehind) {
    EXPECT_TRUE(fs.IsFolderWritable(dir));
    EXPECT_EQ(EntryCount(), 0u);
    EXPECT_FALSE(fs.IsFolderWritable(In("missing")));
}

TEST(PosixPaths, ExecutableFolderIsKnown) {
    PosixFileSystem fs;
    const std::string exe = fs.ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(stdfs::exists(exe));
    EXPECT_EQ(ParentFolder(exe), stdfs::path(exe).parent_path().string());
}

TEST(Paths, JoinAndParent) {
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    // An empty folder adds no slash, since "/b" would point at the root.
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(ParentFolder("/a/b/c.exe"), "/a/b");
    // A bare name comes back unchanged, whereas a file directly under the root gives an empty
    // string.
    EXPECT_EQ(ParentFolder("c.exe"), "c.exe");
    EXPECT_EQ(ParentFolder("/c.exe"), "");
}

}  // namespace
}  // namespace klikzo::platform

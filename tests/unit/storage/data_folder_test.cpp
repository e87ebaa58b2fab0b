/*
 * Checks where DataFolder puts the program's files, with a fake file system in place of the disk.
 * A writable executable folder is taken as it is; otherwise a Klikzo folder under the app data
 * folder is used, or one beside the executable if there is no app data. Each test arranges the
 * fake before building the DataFolder, because the choice is made once and kept.
 */
#include "storage/data_folder.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_file_system.h"

namespace klikzo {
namespace {

using platform::FakeFileSystem;

TEST(DataFolder, WritableExecutableFolderHoldsEverything) {
    FakeFileSystem fs;
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), "/app");
    EXPECT_EQ(folder.GetConfigPath(), "/app/clicker_config.json");
    EXPECT_EQ(folder.GetLogPath(), "/app/clicker.log");
    EXPECT_EQ(folder.GetRecordingsFolder(), "/app/recordings");
    EXPECT_EQ(folder.GetProfilesFolder(), "/app/profiles");
    EXPECT_EQ(fs.CountCalls("CreateFolder"), 0u);  // no folder of our own name in the exe folder
}

TEST(DataFolder, ReadOnlyExecutableFolderFallsBackToAppData) {
    FakeFileSystem fs;
    fs.readOnlyFolders.insert("/app");
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), "/home/user/AppData/Klikzo");
    EXPECT_EQ(fs.folders.count("/home/user/AppData/Klikzo"), 1u);
    EXPECT_EQ(folder.GetConfigPath(), "/home/user/AppData/Klikzo/clicker_config.json");
}

TEST(DataFolder, ExistingAppDataFolderIsUsedAsItIs) {
    FakeFileSystem fs;
    fs.readOnlyFolders.insert("/app");
    fs.folders.insert("/home/user/AppData/Klikzo");
    // The marker content shows that an existing folder is neither emptied nor rebuilt. If the file
    // were gone, the lookup with [] below would give an empty string and the comparison would
    // fail.
    fs.files["/home/user/AppData/Klikzo/clicker.log"] = "old";
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), "/home/user/AppData/Klikzo");
    EXPECT_EQ(fs.files["/home/user/AppData/Klikzo/clicker.log"], "old");
}

TEST(DataFolder, NoAppDataFolderUsesOwnFolderBesideTheExecutable) {
    FakeFileSystem fs;
    fs.readOnlyFolders.insert("/app");
    fs.appData.clear();
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), "/app/Klikzo");
}

TEST(DataFolder, DecidesOnceAndNeverProbesAgain) {
    FakeFileSystem fs;
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), "/app");
    // A second probe would now find the folder read-only and move to app data, so unchanged paths
    // and call counts of 1 prove the answer is remembered.
    fs.readOnlyFolders.insert("/app");  // the folder changes after the decision
    EXPECT_EQ(folder.GetDataFolder(), "/app");
    EXPECT_EQ(folder.GetLogPath(), "/app/clicker.log");
    EXPECT_EQ(fs.CountCalls("IsFolderWritable"), 1u);
    EXPECT_EQ(fs.CountCalls("ExecutablePath"), 1u);
}

TEST(DataFolder, ChineseFolderNamesAreCutAtTheLastSeparator) {
    FakeFileSystem fs;
    fs.exePath = "/工具/点击器/klikzo.exe";
    fs.folders.insert("/工具/点击器");
    DataFolder folder(fs);
    EXPECT_EQ(folder.GetDataFolder(), "/工具/点击器");
}

}  // namespace
}  // namespace klikzo

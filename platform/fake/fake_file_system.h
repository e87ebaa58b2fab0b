#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace klikzo::platform {

// An in-memory file system for tests. Every call is recorded in `calls` as
// "Name path"; switches make writes fail the way a full disk would.
class FakeFileSystem : public FileSystem {
public:
    std::string exePath = "/app/klikzo.exe";
    std::string appData = "/home/user/AppData";
    std::string temp = "/tmp";
    std::map<std::string, std::string> files;
    std::set<std::string> folders{"/", "/app", "/home/user/AppData", "/tmp"};
    std::set<std::string> readOnlyFolders;
    std::set<std::string> lockedFiles;  // open in another program: they cannot be moved or removed
    std::set<std::string> unreadableFiles;  // there, but every read of them fails
    bool readsRunOutOfMemory = false;       // a read in pieces throws std::bad_alloc
    bool failWrites = false;       // opens succeed, writes come up short
    size_t readPieceSize = 7;      // small, so that readers meet lines split between pieces
    int failReads = 0;             // this many reads fail first, as while another program holds a file
    std::vector<std::string> calls;

    std::string ExecutablePath() override;
    std::string AppDataFolder() override;
    std::string TempFolder() override;
    ReadOutcome ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) override;
    bool ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece) override;
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
    bool WriteFileAtomicInPieces(const std::string& path, const std::function<std::string_view()>& next) override;
    bool CopyFileAtomic(const std::string& from, const std::string& to) override;
    bool AppendToFile(const std::string& path, const std::string& bytes) override;
    std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) override;
    bool CreateFolder(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool RenameNoReplace(const std::string& from, const std::string& to) override;
    bool RenameReplacing(const std::string& from, const std::string& to) override;
    long long FileSize(const std::string& path) override;
    std::string FileStamp(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsFolderWritable(const std::string& folder) override;

    size_t CountCalls(const std::string& name) const;

private:
    bool CanWriteIn(const std::string& folder) const;
};

}  // namespace klikzo::platform

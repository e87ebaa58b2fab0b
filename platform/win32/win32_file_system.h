/*
 * Declares the Win32 side of the FileSystem interface: folder lookup, whole and piecewise reads,
 * atomic writes, listing and renaming. The class has no data members of its own, so its calls are
 * not tied together by state kept in it. The private helper hands the file to its callback as
 * `void*`, which lets this header do without Windows types.
 */
#pragma once

#include "platform/file_system.h"

namespace klikzo::platform {

class Win32FileSystem : public FileSystem {
public:
    std::string ExecutablePath() override;
    std::string AppDataFolder() override;
    std::string TempFolder() override;
    ReadOutcome ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) override;
    bool ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece) override;
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
    // The view that `next` returns owns nothing, so the bytes behind it must outlive the return
    // from `next`; a view of a local string would dangle.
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

private:
    // Writes a temporary file in the same folder through `fill`, flushes it and renames it over
    // `path`; on any failure the old file stays whole.
    bool WriteAtomically(const std::string& path, const std::function<bool(void* file)>& fill);
};

}  // namespace klikzo::platform

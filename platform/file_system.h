#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klikzo::platform {

enum class ReadOutcome {
    Read,      // the whole file
    Missing,   // no such file or folder
    TooLarge,  // longer than asked for; nothing was read
    Failed,    // it exists, but could not be opened or read to its end (locked, no access, I/O error)
};

// Files and folders as the program needs them. Paths and names are UTF-8.
// Windows implements this with the W functions; POSIX and the fake for tests
// implement the same contract.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Full path of the running executable; empty when it cannot be found.
    virtual std::string ExecutablePath() = 0;
    // The per-user application-data folder; empty when there is none.
    virtual std::string AppDataFolder() = 0;
    // The user's folder for temporary files; empty when there is none.
    virtual std::string TempFolder() = 0;

    // Reads the whole file, at most `maxBytes`, or nothing: a read that fails
    // part-way is a failure, not a shorter text. Others may read, write or
    // delete the file meanwhile.
    virtual ReadOutcome ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) = 0;
    // Reads the file block by block, handing each block to `piece`, so that a big
    // file never has to be held whole. Others may read, write or delete the file
    // meanwhile. False when it cannot be opened, when a read fails, or when
    // `piece` returns false to stop.
    virtual bool ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece) = 0;
    // Writes the bytes to a temporary file in the same folder, flushes it and
    // renames it over `path`. On any failure, including a short write, the old
    // file stays whole and the result is false.
    [[nodiscard]] virtual bool WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;
    // The same with the bytes in pieces, each what `next` gives until it gives an empty one (valid
    // until the next call), so that a big file never has to be held whole.
    [[nodiscard]] virtual bool WriteFileAtomicInPieces(const std::string& path,
                                                       const std::function<std::string_view()>& next) = 0;
    // Copies `from` to `to` a block at a time, as WriteFileAtomic writes: whole or not at all.
    // False, `to` untouched, when `from` cannot be read.
    [[nodiscard]] virtual bool CopyFileAtomic(const std::string& from, const std::string& to) = 0;
    // Appends the bytes to the end of the file, creating it when missing. Others
    // may read and append to the file meanwhile. False when it could not be
    // opened or not all bytes were written.
    [[nodiscard]] virtual bool AppendToFile(const std::string& path, const std::string& bytes) = 0;

    // Names (not paths) of the regular files in `folder` whose names end in
    // `suffix`, compared ignoring ASCII case; in no particular order.
    virtual std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) = 0;
    // Creates one folder level. True when it was created or already exists.
    virtual bool CreateFolder(const std::string& path) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // Renames a file; fails when `to` exists already.
    virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;
    // Renames a file over `to`, which is replaced when it exists.
    [[nodiscard]] virtual bool RenameReplacing(const std::string& from, const std::string& to) = 0;
    // The file's length in bytes; -1 when it cannot be found.
    virtual long long FileSize(const std::string& path) = 0;
    // Changes whenever the file is written (its length and last write time); empty when the
    // file cannot be found.
    virtual std::string FileStamp(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // True when a file can be created in `folder`; the probe file is removed
    // by the system when it is closed.
    virtual bool IsFolderWritable(const std::string& folder) = 0;
};

}  // namespace klikzo::platform

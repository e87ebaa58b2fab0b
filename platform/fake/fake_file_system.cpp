/*
 * Answers file operations from in-memory containers keyed by full path, with sets and switches
 * that make chosen operations fail. Operations that log do so before any check, so refused ones
 * appear in the log too. Writes and renames need the target's parent folder to be listed and not
 * read-only. Copying and writing in pieces are built on the whole-file methods, so they are logged
 * under those names and obey the same switches.
 */
#include "platform/fake/fake_file_system.h"

#include <functional>
#include <new>

#include "platform/path.h"
#include "platform/ascii.h"

namespace klikzo::platform {

bool FakeFileSystem::CanWriteIn(const std::string& folder) const {
    // Only this folder itself is looked up: a read-only folder further up does not count.
    return folders.count(folder) > 0 && readOnlyFolders.count(folder) == 0;
}

std::string FakeFileSystem::ExecutablePath() {
    calls.push_back("ExecutablePath");
    return exePath;
}

std::string FakeFileSystem::AppDataFolder() {
    calls.push_back("AppDataFolder");
    return appData;
}

std::string FakeFileSystem::TempFolder() { return temp; }

ReadOutcome FakeFileSystem::ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    calls.push_back("ReadWholeFile " + path);
    bytes.clear();
    const auto it = files.find(path);
    // A path must be in the file map before the other switches matter: one that is only marked
    // unreadable is reported as missing.
    if (it == files.end()) return ReadOutcome::Missing;
    if (unreadableFiles.count(path)) return ReadOutcome::Failed;
    // Used up only by reads of files that are present and readable: with 2, two such reads fail
    // and the third goes through.
    if (failReads > 0) {
        --failReads;
        return ReadOutcome::Failed;
    }
    // A file of exactly maxBytes is still read; a larger one leaves the output empty.
    if (it->second.size() > maxBytes) return ReadOutcome::TooLarge;
    bytes = it->second;
    return ReadOutcome::Read;
}

bool FakeFileSystem::ReadFileInPieces(const std::string& path,
                                      const std::function<bool(std::string_view)>& piece) {
    calls.push_back("ReadFileInPieces " + path);
    // Thrown before the lookup, so a missing file throws as well.
    if (readsRunOutOfMemory) throw std::bad_alloc();
    const auto it = files.find(path);
    if (it == files.end() || unreadableFiles.count(path)) return false;
    const std::string_view bytes = it->second;
    // The last piece is cut to what is left: 16 bytes in steps of 7 arrive as 7, 7 and 2. The step
    // must be above 0 for the loop to advance. An empty file succeeds without a call.
    for (size_t at = 0; at < bytes.size(); at += readPieceSize) {
        if (!piece(bytes.substr(at, readPieceSize))) return false;
    }
    return true;
}

bool FakeFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    calls.push_back("WriteFileAtomic " + path);
    // A refused write leaves the former content as it was.
    if (failWrites || !CanWriteIn(ParentFolder(path)) || lockedFiles.count(path)) return false;
    files[path] = bytes;
    return true;
}

bool FakeFileSystem::CopyFileAtomic(const std::string& from, const std::string& to) {
    std::string bytes;
    return ReadWholeFile(from, SIZE_MAX, bytes) == ReadOutcome::Read && WriteFileAtomic(to, bytes);
}

bool FakeFileSystem::WriteFileAtomicInPieces(const std::string& path, const std::function<std::string_view()>& next) {
    std::string bytes;
    // An empty piece ends the input. All pieces are drawn before the write is checked, so the
    // source is used up even when the write is then refused.
    for (std::string_view piece = next(); !piece.empty(); piece = next()) bytes.append(piece);
    return WriteFileAtomic(path, bytes);
}

bool FakeFileSystem::AppendToFile(const std::string& path, const std::string& bytes) {
    calls.push_back("AppendToFile " + path);
    if (!CanWriteIn(ParentFolder(path))) return false;
    if (failWrites) {
        files[path];  // the open creates the file; the write fails
        return false;
    }
    files[path] += bytes;
    return true;
}

std::vector<std::string> FakeFileSystem::ListFiles(const std::string& folder, const std::string& suffix) {
    calls.push_back("ListFiles " + folder);
    std::vector<std::string> names;
    // The map is sorted by path, so the names come out in that order; files in subfolders are left
    // out.
    for (const auto& [path, bytes] : files) {
        if (ParentFolder(path) != folder) continue;
        std::string name = path.substr(folder.size() + 1);
        if (EndsWithIgnoringAsciiCase(name, suffix)) names.push_back(name);
    }
    return names;
}

bool FakeFileSystem::CreateFolder(const std::string& path) {
    calls.push_back("CreateFolder " + path);
    // A folder that is already there counts as success, even under a read-only parent. Otherwise
    // the parent must be there: one call makes one level.
    if (folders.count(path)) return true;
    if (!CanWriteIn(ParentFolder(path))) return false;
    folders.insert(path);
    return true;
}

bool FakeFileSystem::RemoveFile(const std::string& path) {
    calls.push_back("RemoveFile " + path);
    return files.erase(path) > 0;
}

bool FakeFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
    calls.push_back("RenameNoReplace " + from + " " + to);
    const auto it = files.find(from);
    // An occupied target refuses the move, and so does renaming a file to its own name.
    if (it == files.end() || files.count(to) || !CanWriteIn(ParentFolder(to)) || lockedFiles.count(from)) return false;
    // The content is moved out first, because erasing the entry destroys it.
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
}

bool FakeFileSystem::RenameReplacing(const std::string& from, const std::string& to) {
    calls.push_back("RenameReplacing " + from + " " + to);
    const auto it = files.find(from);
    if (it == files.end() || !CanWriteIn(ParentFolder(to)) || lockedFiles.count(from) || lockedFiles.count(to)) {
        return false;
    }
    std::string bytes = std::move(it->second);
    files.erase(it);
    // Inserting after the erase keeps the content even when both names are the same.
    files[to] = std::move(bytes);
    return true;
}

std::string FakeFileSystem::FileStamp(const std::string& path) {
    const auto it = files.find(path);
    // The stamp comes from the content alone, so writing the same bytes again does not change it.
    return it == files.end() ? std::string() : std::to_string(std::hash<std::string>{}(it->second));
}

long long FakeFileSystem::FileSize(const std::string& path) {
    const auto it = files.find(path);
    return it == files.end() ? -1 : static_cast<long long>(it->second.size());
}

bool FakeFileSystem::Exists(const std::string& path) {
    calls.push_back("Exists " + path);
    return files.count(path) > 0 || folders.count(path) > 0;
}

bool FakeFileSystem::IsFolderWritable(const std::string& folder) {
    calls.push_back("IsFolderWritable " + folder);
    return CanWriteIn(folder);
}

size_t FakeFileSystem::CountCalls(const std::string& name) const {
    size_t n = 0;
    for (const auto& call : calls) {
        // The space keeps longer names apart: "ReadFile" does not count "ReadFileInPieces /a". A
        // name with its path, such as "Exists /a", matches too.
        if (call == name || call.rfind(name + " ", 0) == 0) ++n;
    }
    return n;
}

}  // namespace klikzo::platform

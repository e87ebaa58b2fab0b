/*
 * Carries out the file operations with POSIX calls on paths and descriptors. The whole-file
 * writers all end in WriteAtomically, which owns the temporary file and the rename; they differ
 * only in the callback that fills it. Reads and writes interrupted by a signal are tried again.
 * The only state kept here between calls is the counter that makes temporary names differ.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/path.h"
#include "platform/ascii.h"

namespace klikzo::platform {

namespace {

// A single write may take fewer bytes than offered, so each round goes on where the last one
// stopped. A result of 0 counts as failure, or the loop could spin forever.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The process id keeps programs apart and the atomic counter keeps threads and calls apart:
// process 4242 gets 4242_0, then 4242_1.
std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    char text[64];
    std::snprintf(text, sizeof text, "%ld_%u", static_cast<long>(::getpid()), counter++);
    return text;
}

}  // namespace

std::string PosixFileSystem::ExecutablePath() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // counts as not found.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<size_t>(n));
}

std::string PosixFileSystem::AppDataFolder() {
    // A variable that is set but empty counts as unset, here and in TempFolder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return JoinPath(home, ".local/share");
    return {};
}

std::string PosixFileSystem::TempFolder() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
    return "/tmp";
}

ReadOutcome PosixFileSystem::ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // ENOTDIR means that a part of the path is a file, so nothing can exist below it.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed;
    ReadOutcome outcome = ReadOutcome::Read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) outcome = ReadOutcome::Failed;
    // Refused before anything is read; a file of exactly `maxBytes` still passes.
    if (outcome == ReadOutcome::Read && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        outcome = ReadOutcome::TooLarge;
    }
    // One allocation: a string grown block by block copies a big file over and over.
    if (outcome == ReadOutcome::Read) bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    while (outcome == ReadOutcome::Read) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) outcome = ReadOutcome::Failed;
        if (n <= 0) break;
        // With a limit of 100, a file of 90 bytes at fstat that has grown to 120 ends here. The
        // chunk is still appended, but the loop stops and the text is cleared below.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) outcome = ReadOutcome::TooLarge;  // it grew meanwhile
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    // The caller gets the whole file or an empty string, not a part.
    if (outcome != ReadOutcome::Read) bytes.clear();
    return outcome;
}

bool PosixFileSystem::ReadFileInPieces(const std::string& path,
                                       const std::function<bool(std::string_view)>& piece) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One block is used for every read, so a view handed to `piece` holds only during that call.
    // An empty file gives true without calling it.
    std::string block(1 << 20, '\0');
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!piece(std::string_view(block.data(), static_cast<size_t>(n)))) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

bool PosixFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    // Hands over all the bytes on the first call and an empty piece on the second, which ends the
    // writing. Empty `bytes` end it at once and leave an empty file.
    return WriteFileAtomicInPieces(path, [&bytes, given = false]() mutable {
        const std::string_view piece = given ? std::string_view() : std::string_view(bytes);
        given = true;
        return piece;
    });
}

bool PosixFileSystem::WriteFileAtomicInPieces(const std::string& path, const std::function<std::string_view()>& next) {
    return WriteAtomically(path, [&next](int fd) {
        // Each piece is written in full before `next` is called again, since that call may
        // invalidate it.
        for (std::string_view piece = next(); !piece.empty(); piece = next()) {
            if (!WriteAll(fd, piece)) return false;
        }
        return true;
    });
}

bool PosixFileSystem::CopyFileAtomic(const std::string& from, const std::string& to) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    // Opened before any temporary file is made, so a source that cannot be opened leaves no trace
    // at the target.
    if (source < 0) return false;
    const bool ok = WriteAtomically(to, [source](int fd) {
        std::string block(1 << 20, '\0');
        for (;;) {
            const ssize_t n = ::read(source, block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;
            if (!WriteAll(fd, std::string_view(block.data(), static_cast<size_t>(n)))) return false;
        }
    });
    ::close(source);
    return ok;
}

bool PosixFileSystem::WriteAtomically(const std::string& path, const std::function<bool(int fd)>& fill) {
    // In the target's own folder, because rename cannot cross file systems: notes.txt is first
    // written as notes.txt.~4242_0.tmp.
    const std::string temp = path + ".~" + UniqueSuffix() + ".tmp";
    // O_EXCL refuses a name already in use instead of writing into someone else's file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = fill(fd) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failure; it can also report a late
    // write error.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    // Also reached when the rename fails, so no failed step leaves the temporary file in place on
    // purpose.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// O_APPEND moves to the end at each write, so others appending meanwhile are not overwritten.
// Unlike the atomic writers, a failure may leave part of the bytes in the file.
bool PosixFileSystem::AppendToFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!EndsWithIgnoringAsciiCase(name, suffix)) continue;
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file is listed too. A folder that
        // cannot be opened gives an empty list.
        if (::stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool PosixFileSystem::CreateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st {};
    // errno is tested first because stat may change it. A plain file of that name is a failure,
    // not an existing folder.
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
    // link + unlink refuses an existing target without a race.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool PosixFileSystem::RenameReplacing(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Size, seconds and nanoseconds, as in 120:50:7; a rewrite of the same length still shows in the
// time.
std::string PosixFileSystem::FileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + ":" +
           std::to_string(st.st_mtim.tv_nsec);
}

long long PosixFileSystem::FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// True for folders as well as files; a symbolic link counts only when its target exists.
bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Creates a real file, since permission bits alone would not reveal a read-only file system. The
// probe is unlinked by name here.
bool PosixFileSystem::IsFolderWritable(const std::string& folder) {
    char name[32];
    const auto ticks = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::snprintf(name, sizeof name, "_w_%08X.tmp", ticks);
    const std::string probe = JoinPath(folder, name);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace klikzo::platform

/*
 * Does the program's file work through Win32 calls; UTF-8 paths pass through W just before use.
 * The saving methods all end in WriteAtomically, which fills a temporary file beside the target,
 * flushes and closes it, then renames it over the target, so a failed save leaves the old content
 * in place. Handles sit in UniqueFile or UniqueFind and close on whichever return is taken.
 * Failures come back as return values, and the saves also hand the system's error code to
 * NoteFailureCode.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/failure_code.h"
#include "platform/path.h"
#include "platform/ascii.h"
#include "platform/utf.h"
#include "platform/win32/system_function.h"
#include "platform/win32/unique_handle.h"

namespace klikzo::platform {

namespace {

constexpr size_t kReadBlock = 1 << 20;

// Long absolute paths get the "\\?\" form, which lifts the MAX_PATH limit on
// systems without long-path awareness; the temporary name of a save is 20
// characters longer than its file, so the limit is kept well below.
std::wstring W(const std::string& utf8) {
    std::wstring path = Utf8ToWide(utf8);
    constexpr size_t kRoomForTemporaryName = 32;
    // With MAX_PATH at 260, a path of 227 units stays as it is and one of 228 goes on to the long
    // form.
    if (path.size() + kRoomForTemporaryName < MAX_PATH) return path;
    // Behind the "\\?\" prefix Windows no longer turns slashes into backslashes, so it is done
    // here.
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    const bool drive = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    const bool share = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?';
    if (drive) return L"\\\\?\\" + path;
    // The two leading backslashes give way to the prefix: "\\server\share\a" becomes
    // "\\?\UNC\server\share\a".
    if (share) return L"\\\\?\\UNC\\" + path.substr(2);
    // A relative path, or one that already has the prefix, gets no prefix here.
    return path;
}

// One WriteFile call may write fewer bytes than asked; anything short is a failure.
bool WriteAll(HANDLE file, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit length, so larger data goes out in chunks of at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

std::string UniqueSuffix() {
    // The process id keeps two running programs apart, and the atomic counter keeps apart the
    // saves and threads of one, as in "4321_0" and "4321_1".
    static std::atomic<unsigned> counter{0};
    char text[64];
    std::snprintf(text, sizeof text, "%lu_%u", GetCurrentProcessId(), counter++);
    return text;
}

}  // namespace

std::string Win32FileSystem::ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A path that does not fit returns the full buffer size, so only a smaller count means a
        // complete one.
        if (n < buffer.size()) return WideToUtf8(buffer.substr(0, n));
        // The buffer doubles from 260 units; the last try has 33280, beyond the longest path
        // Windows allows.
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string Win32FileSystem::AppDataFolder() {
    // Only needed where the program's own folder is not writable.
    using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
    static const GetFolderPath get = SystemFunction<GetFolderPath>(L"shell32.dll", "SHGetFolderPathW");
    wchar_t path[MAX_PATH] = {};
    if (!get || FAILED(get(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return WideToUtf8(path);
}

std::string Win32FileSystem::TempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, path);
    // When the buffer is too small the call returns the size it needs, which is above MAX_PATH,
    // and the path is not filled in.
    if (n == 0 || n > MAX_PATH) return {};
    // The loop below drops trailing separators but stops at three characters, so that "C:\" stays
    // a root and does not become "C:".
    std::wstring folder(path, n);
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return WideToUtf8(folder);
}

ReadOutcome Win32FileSystem::ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    // Emptied here and again on the later failures, so the caller finds content only with the
    // outcome Read.
    bytes.clear();
    // The wide sharing lets the file be read while others write, rename or delete it; that is why
    // its size is checked again during the reading.
    UniqueFile file(CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadOutcome::Missing
                                                                              : ReadOutcome::Failed;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return ReadOutcome::Failed;
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) return ReadOutcome::TooLarge;
    // One allocation, and blocks as ReadFileInPieces reads them: a string grown as it goes copies
    // a big file over and over, and small reads cost Wine a round trip each.
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    // The extra byte keeps the block from being empty for an empty file: 0 bytes give a block of
    // 1, 100 give 101, and big files get 1 MiB.
    std::string block(std::min(kReadBlock, static_cast<size_t>(size.QuadPart) + 1), '\0');
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
            bytes.clear();
            return ReadOutcome::Failed;
        }
        if (got == 0) return ReadOutcome::Read;
        // The size taken at the start is only a snapshot, so the limit is applied to the bytes
        // that really arrive.
        if (bytes.size() + got > maxBytes) {  // it grew meanwhile
            bytes.clear();
            return ReadOutcome::TooLarge;
        }
        bytes.append(block.data(), got);
    }
}

bool Win32FileSystem::ReadFileInPieces(const std::string& path,
                                       const std::function<bool(std::string_view)>& piece) {
    UniqueFile file(CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid()) return false;
    std::string block(kReadBlock, '\0');
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) return false;
        if (got == 0) return true;
        // The view points into the block that the next read overwrites, so the receiver must copy
        // what it keeps. Its false stops the reading and is returned just like a read error.
        if (!piece(std::string_view(block.data(), got))) return false;
    }
}

bool Win32FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    // Hands over the whole content at the first call and an empty piece at the second, which ends
    // the writing. Empty content therefore makes an empty file.
    return WriteFileAtomicInPieces(path, [&bytes, given = false]() mutable {
        const std::string_view piece = given ? std::string_view() : std::string_view(bytes);
        given = true;
        return piece;
    });
}

bool Win32FileSystem::WriteFileAtomicInPieces(const std::string& path, const std::function<std::string_view()>& next) {
    return WriteAtomically(path, [&next](HANDLE file) {
        // An empty piece means the end, so a source must not return one in the middle of its data.
        for (std::string_view piece = next(); !piece.empty(); piece = next()) {
            if (!WriteAll(file, piece)) return false;
        }
        return true;
    });
}

bool Win32FileSystem::CopyFileAtomic(const std::string& from, const std::string& to) {
    // The source is opened before anything is created, so a missing one leaves no temporary file
    // and the target untouched.
    UniqueFile source(CreateFileW(W(from).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source.Valid()) {
        NoteFailureCode(GetLastError());
        return false;
    }
    return WriteAtomically(to, [&source](HANDLE file) {
        std::string block(kReadBlock, '\0');
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(source.Get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) return false;
            if (got == 0) return true;
            if (!WriteAll(file, std::string_view(block.data(), got))) return false;
        }
    });
}

bool Win32FileSystem::WriteAtomically(const std::string& path, const std::function<bool(HANDLE)>& fill) {
    // Windows refuses to replace a read-only file by renaming; say so before
    // writing anything, the same on every system (Wine would replace it).
    const DWORD existing = GetFileAttributesW(W(path).c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) {
        NoteFailureCode(ERROR_ACCESS_DENIED);
        return false;
    }
    // The temporary file lies in the target's folder because the rename below cannot cross
    // volumes: "a.txt" is first written as, say, "a.txt.~4321_0.tmp".
    const std::wstring temp = W(path + ".~" + UniqueSuffix() + ".tmp");
    // CREATE_NEW refuses a name that is already taken, and the sharing mode of 0 keeps others out
    // until the content is complete.
    UniqueFile file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.Valid()) {
        NoteFailureCode(GetLastError());
        return false;
    }
    // The data is flushed before the rename; otherwise a power failure could leave the target's
    // name on a file whose content never reached the disk.
    bool ok = fill(file.Get()) && FlushFileBuffers(file.Get());
    // The handle must be closed before the rename, since it shares nothing and would block it.
    // Reset stands first so that it runs even when the filling failed.
    ok = file.Reset() && ok;
    if (ok) {
        ok = MoveFileExW(temp.c_str(), W(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!ok) {
        // The code is read before DeleteFileW, which may overwrite it.
        NoteFailureCode(GetLastError());
        DeleteFileW(temp.c_str());
    }
    return ok;
}

bool Win32FileSystem::AppendToFile(const std::string& path, const std::string& bytes) {
    // With append access alone, Windows puts each write at the current end of the file, even when
    // another program appends too. A missing file is created.
    UniqueFile file(CreateFileW(W(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    const bool ok = WriteAll(file.Get(), bytes);
    // Reset comes first so that the file is closed after a failed write as well, and an error that
    // shows only on closing counts.
    return file.Reset() && ok;
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    UniqueFind find(FindFirstFileW(W(JoinPath(folder, "*")).c_str(), &found));
    // A folder that cannot be searched gives the same empty list as one without matching files.
    if (!find.Valid()) return names;
    do {
        // This also leaves out the entries "." and "..".
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = WideToUtf8(found.cFileName);
        if (EndsWithIgnoringAsciiCase(name, suffix)) names.push_back(std::move(name));
    } while (FindNextFileW(find.Get(), &found));
    return names;
}

bool Win32FileSystem::CreateFolder(const std::string& path) {
    if (CreateDirectoryW(W(path).c_str(), nullptr)) return true;
    // Creating fails when the folder is already there, which counts as success; a file of that
    // name does not. Missing parent folders are not created.
    const DWORD attributes = GetFileAttributesW(W(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::RemoveFile(const std::string& path) { return DeleteFileW(W(path).c_str()) != 0; }

bool Win32FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
    // MoveFileW fails when the target exists, so nothing is overwritten.
    return MoveFileW(W(from).c_str(), W(to).c_str()) != 0;
}

bool Win32FileSystem::RenameReplacing(const std::string& from, const std::string& to) {
    // Unlike the rename that ends a save, this one does not ask to wait until the move is on the
    // disk.
    return MoveFileExW(W(from).c_str(), W(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

std::string Win32FileSystem::FileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(W(path).c_str(), GetFileExInfoStandard, &data)) return {};
    // Size and last write time, meant for comparing as a whole. The colons keep the numbers apart:
    // 1 and 23 would otherwise read like 12 and 3.
    return std::to_string(data.nFileSizeHigh) + ":" + std::to_string(data.nFileSizeLow) + ":" +
           std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" + std::to_string(data.ftLastWriteTime.dwLowDateTime);
}

long long Win32FileSystem::FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    // -1 tells a failure from an empty file, whose size is 0.
    if (!GetFileAttributesExW(W(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    // The size comes in two halves: 5 GiB is a high part of 1 and a low part of 0x40000000.
    return static_cast<long long>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

bool Win32FileSystem::Exists(const std::string& path) {
    // True for folders as well as files.
    return GetFileAttributesW(W(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::IsFolderWritable(const std::string& folder) {
    // A new file only: an existing file of the name (another instance's probe,
    // or anyone's file) is never opened, let alone cut short; another name is tried.
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        char name[48];
        // The attempt number gives each try a new name even when the tick count has not moved on.
        std::snprintf(name, sizeof name, "_w_%08lX_%lu_%u.tmp", GetTickCount(), GetCurrentProcessId(), attempt);
        // Closing the handle makes the system delete the probe.
        UniqueFile probe(CreateFileW(W(JoinPath(folder, name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (probe.Valid()) return true;
        // Only a taken name is worth another try; an error such as a denied access would come back
        // under any name.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

}  // namespace klikzo::platform

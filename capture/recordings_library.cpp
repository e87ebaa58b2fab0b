#include "capture/recordings_library.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/path.h"
#include "platform/process.h"
#include "platform/ascii.h"
#include "model/name_order.h"

namespace klikzo {

namespace {

constexpr char kExtension[] = ".txt";

// COM0 to COM9 and LPT0 to LPT9; Windows also takes the superscript digits one
// to three (UTF-8) for device numbers.
bool IsPortName(const std::string& base, const char* prefix) {
    if (base.size() < 4 || !platform::EqualsIgnoringAsciiCase(base.substr(0, 3), prefix)) return false;
    const std::string number = base.substr(3);
    if (number.size() == 1) return number[0] >= '0' && number[0] <= '9';
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

// Windows opens the device whatever follows the first dot, and ignores the
// spaces before that dot.
bool IsDeviceName(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (platform::EqualsIgnoringAsciiCase(base, device)) return true;
    }
    return IsPortName(base, "COM") || IsPortName(base, "LPT");
}

}  // namespace

std::string RecordingsLibrary::RecordingPath(const std::string& name) {
    // UTF-8 has no ASCII bytes inside its characters, so folding ASCII alone is
    // the lower-casing a code page 936 name would get.
    const std::string file = platform::EndsWithIgnoringAsciiCase(name, kExtension) ? name : name + kExtension;
    return platform::JoinPath(dataFolder_.GetRecordingsFolder(), file);
}

std::vector<std::string> RecordingsLibrary::ListRecordings() {
    const std::string folder = dataFolder_.GetRecordingsFolder();
    fs_.CreateFolder(folder);  // a failure shows as an empty list
    std::vector<std::string> names = fs_.ListFiles(folder, kExtension);
    SortNamesCp936(names);
    return names;
}

RecordingsLibrary::ReadResult RecordingsLibrary::ReadRecording(const std::string& name, EventList& events) {
    using Outcome = ReadResult::Outcome;
    events.Clear();
    RecordingParser parser(kMaxRecordedEvents);
    size_t bytes = 0;
    const std::string path = RecordingPath(name);
    const bool read = fs_.ReadFileInPieces(path, [&](std::string_view piece) {
        bytes += piece.size();
        if (bytes > kMaxRecordingBytes) return false;
        parser.Feed(piece);
        return !parser.TooManyEvents();
    });
    // The last line may come without a line feed.
    EventList parsed = read ? parser.Finish() : EventList{};
    ReadResult result;
    if (bytes > kMaxRecordingBytes || parser.TooManyEvents()) {
        result.outcome = Outcome::TooLarge;
    } else if (read) {
        result.outcome = Outcome::Read;
    } else {
        result.outcome = fs_.Exists(path) ? Outcome::Failed : Outcome::Missing;
    }
    if (result.outcome != Outcome::Read) return result;
    events = std::move(parsed);
    result.longLines = parser.LongLines();
    return result;
}

bool RecordingsLibrary::WriteRecording(const EventList& events, const std::string& name, EventFilter filter) {
    return WriteText(FormatRecording(events, filter), name);
}

bool RecordingsLibrary::SaveKeepingPrevious(const EventList& events, const std::string& name) {
    RecordingTextPieces text(events);
    return WriteKeepingPrevious([&text] { return text.Next(); }, name);
}

bool RecordingsLibrary::WriteText(const std::string& text, const std::string& name) {
    fs_.CreateFolder(dataFolder_.GetRecordingsFolder());  // a failure shows in the write
    return fs_.WriteFileAtomic(RecordingPath(name), text);
}

bool RecordingsLibrary::WritePieces(const std::function<std::string_view()>& next, const std::string& name) {
    fs_.CreateFolder(dataFolder_.GetRecordingsFolder());  // a failure shows in the write
    return fs_.WriteFileAtomicInPieces(RecordingPath(name), next);
}

bool RecordingsLibrary::WriteKeepingPrevious(const std::function<std::string_view()>& next, const std::string& name) {
    const std::string path = RecordingPath(name), previousPath = PreviousVersionPath(name);
    if (fs_.FileSize(path) <= 0) return WritePieces(next, name);
    // The version before is set aside, not read (a recording may be 50 MB): a save that does not
    // happen puts it back as it was. Named as an atomic write's leftovers are, so that a save cut
    // short leaves nothing behind after the next start.
    static std::atomic<unsigned> asides{0};
    const std::string aside = previousPath + ".old.~" + std::to_string(platform::CurrentProcessId()) + "_" +
                              std::to_string(asides++) + ".tmp";
    const bool hadPrevious = fs_.Exists(previousPath);
    if (hadPrevious && !fs_.RenameReplacing(previousPath, aside)) return false;
    // Copied, not moved: the recording stays whole until the new text replaces it.
    if (fs_.CopyFileAtomic(path, previousPath) && WritePieces(next, name)) {
        if (hadPrevious) fs_.RemoveFile(aside);
        return true;
    }
    if (hadPrevious) {
        (void)fs_.RenameReplacing(aside, previousPath);
    } else {
        fs_.RemoveFile(previousPath);
    }
    return false;
}

bool RecordingsLibrary::DeleteRecording(const std::string& name) {
    if (!fs_.RemoveFile(RecordingPath(name))) return false;
    if (HasPreviousVersion(name)) fs_.RemoveFile(PreviousVersionPath(name));
    return true;
}

bool RecordingsLibrary::RenameRecording(const std::string& oldName, const std::string& newName) {
    if (!fs_.RenameNoReplace(RecordingPath(oldName), RecordingPath(newName))) return false;
    // One left by a deleted recording of the new name is no version of this one.
    if (HasPreviousVersion(oldName) &&
        !fs_.RenameReplacing(PreviousVersionPath(oldName), PreviousVersionPath(newName))) {
        fs_.RemoveFile(PreviousVersionPath(oldName));
    }
    return true;
}

bool RecordingsLibrary::RecordingExists(const std::string& name) { return fs_.Exists(RecordingPath(name)); }

bool RecordingsLibrary::HasContent(const std::string& name) { return fs_.FileSize(RecordingPath(name)) > 0; }

std::string RecordingsLibrary::PreviousVersionPath(const std::string& name) {
    return RecordingPath(name) + ".bak";
}

bool RecordingsLibrary::HasPreviousVersion(const std::string& name) {
    return fs_.Exists(PreviousVersionPath(name));
}

bool RecordingsLibrary::RestorePreviousVersion(const std::string& name) {
    using platform::ReadOutcome;
    const std::string previousPath = PreviousVersionPath(name);
    std::string previous, current;
    if (fs_.ReadWholeFile(previousPath, kMaxRecordingBytes, previous) != ReadOutcome::Read) return false;
    const ReadOutcome read = fs_.ReadWholeFile(RecordingPath(name), kMaxRecordingBytes, current);
    if (read != ReadOutcome::Read && read != ReadOutcome::Missing) return false;
    if (!fs_.WriteFileAtomic(previousPath, current)) return false;
    if (WriteText(previous, name)) return true;
    // Put back as it was; the version restored over is still whole in the recording.
    (void)fs_.WriteFileAtomic(previousPath, previous);
    return false;
}

std::vector<std::string> RecordingsLibrary::FallbackFolders() {
    std::vector<std::string> folders;
    const std::string appData = fs_.AppDataFolder();
    if (!appData.empty()) {
        const std::string ours = platform::JoinPath(platform::JoinPath(appData, "Klikzo"), "recordings");
        if (ours != dataFolder_.GetRecordingsFolder()) folders.push_back(ours);
    }
    const std::string temp = fs_.TempFolder();
    if (!temp.empty()) folders.push_back(platform::JoinPath(temp, "Klikzo"));
    return folders;
}

RecordingsLibrary::Saved RecordingsLibrary::SaveSomewhere(const EventList& events, const std::string& name,
                                                           EventFilter filter, const std::tm& now) {
    using Where = Saved::Where;
    // Formatted once for every place tried: a million events make some 80 MB of text.
    const std::string text = FormatRecording(events, filter);
    const auto whole = [&text, given = false]() mutable {
        const std::string_view piece = given ? std::string_view() : std::string_view(text);
        given = true;
        return piece;
    };
    if (WriteKeepingPrevious(whole, name)) return {Where::AsNamed, name, RecordingPath(name)};
    return SaveTextUnderFreshName(text, now);
}

RecordingsLibrary::Saved RecordingsLibrary::SaveUnderFreshName(const EventList& events, EventFilter filter,
                                                                const std::tm& now) {
    return SaveTextUnderFreshName(FormatRecording(events, filter), now);
}

RecordingsLibrary::Saved RecordingsLibrary::SaveTextUnderFreshName(const std::string& text, const std::tm& now) {
    using Where = Saved::Where;
    const auto taken = [this](const std::string& n) { return RecordingExists(n); };
    const std::string fresh = GeneratedRecordingName(now, taken);
    if (WriteText(text, fresh)) return {Where::NewName, fresh, RecordingPath(fresh)};
    for (const std::string& folder : FallbackFolders()) {
        fs_.CreateFolder(platform::ParentFolder(folder));  // failures show in the write
        fs_.CreateFolder(folder);
        const std::string file = GeneratedRecordingName(
            now, [this, &folder](const std::string& n) { return fs_.Exists(platform::JoinPath(folder, n)); });
        const std::string path = platform::JoinPath(folder, file);
        if (fs_.WriteFileAtomic(path, text)) return {Where::Elsewhere, file, path};
    }
    return {};
}

bool IsSafeRecordingName(const std::string& name) {
    if (name.find_first_not_of(' ') == std::string::npos) return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
    }
    // Windows strips a trailing space or dot, so the file would get another
    // name; this also refuses "." and "..".
    if (name.back() == ' ' || name.back() == '.') return false;
    return !IsDeviceName(name);
}

std::string GeneratedRecordingName(const std::tm& local, const std::function<bool(const std::string&)>& taken) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
    const std::string base = std::string("录制_") + stamp;
    std::string name = base + ".txt";
    for (int suffix = 2; taken(name); ++suffix) name = base + "_" + std::to_string(suffix) + ".txt";
    return name;
}

}  // namespace klikzo

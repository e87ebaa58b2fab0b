#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/recording_format.h"
#include "platform/file_system.h"
#include "storage/data_folder.h"
#include "model/event_list.h"

namespace klikzo {

// The recording files in the recordings folder, one recording per file. Names
// are file names, normally with their ".txt"; a name without it gets it in its
// path. Names are used as given: whoever takes a name from the user checks it
// with IsSafeRecordingName first. Failures show only in the results.
class RecordingsLibrary {
public:
    RecordingsLibrary(platform::FileSystem& fs, DataFolder& dataFolder) : fs_(fs), dataFolder_(dataFolder) {}

    std::string RecordingPath(const std::string& name);
    // The names of the recording files, in the order a Chinese Windows sorts them.
    std::vector<std::string> ListRecordings();
    // Recordings are read whole into memory (32 bytes an event): a limit keeps a
    // stray huge file from taking the program with it. 256 MB is about 2.5
    // million events of the longest lines we write, 3 to 4 million of typical
    // ones: at the 50 moves a second the recorder keeps at most, over ten hours.
    static constexpr size_t kMaxRecordingBytes = 256u << 20;
    // Never more events than fit in kMaxRecordingBytes with the longest lines the
    // recorder writes; the recorder keeps no more, and a file with more is refused.
    static constexpr size_t kMaxRecordedEvents = 2500000;

    struct ReadResult {
        // TooLarge: more bytes or more events than a recording may hold.
        enum class Outcome { Read, Missing, Failed, TooLarge } outcome = Outcome::Failed;
        size_t longLines = 0;  // skipped for being longer than RecordingParser::kMaxLineBytes
        explicit operator bool() const { return outcome == Outcome::Read; }
    };
    // Fails when the file is missing, cannot be opened or read, or is over a limit;
    // unusable lines are skipped.
    ReadResult ReadRecording(const std::string& name, EventList& events);
    // Replaces the file whole or not at all, with the events `filter` keeps.
    [[nodiscard]] bool WriteRecording(const EventList& events, const std::string& name,
                                      EventFilter filter = {});
    // Replaces the file whole or not at all, what it held kept as its previous version.
    [[nodiscard]] bool SaveKeepingPrevious(const EventList& events, const std::string& name);
    // Its previous version goes with it.
    bool DeleteRecording(const std::string& name);
    // Fails when a recording of the new name exists already. Its previous version goes with it.
    bool RenameRecording(const std::string& oldName, const std::string& newName);
    // A folder of that name counts too: a file could not be made there.
    bool RecordingExists(const std::string& name);
    // The file has anything in it.
    bool HasContent(const std::string& name);

    // A save over a file with content keeps what it held as the recording's previous
    // version, beside it as "NAME.txt.bak", which the list of recordings (*.txt) leaves out.
    std::string PreviousVersionPath(const std::string& name);
    bool HasPreviousVersion(const std::string& name);
    // Swaps the recording and its previous version, so that a second restore undoes
    // the first. On failure both files stay as they were.
    bool RestorePreviousVersion(const std::string& name);

    // Where SaveSomewhere put a recording.
    struct Saved {
        enum class Where { AsNamed, NewName, Elsewhere, Nowhere } where = Where::Nowhere;
        std::string name;  // AsNamed, NewName: the recording's name
        std::string path;  // the file written, for every place but Nowhere
    };
    // Saves under `name`, keeping the previous version; when that file (or the
    // previous version) cannot be written, under a fresh
    // generated name in the recordings folder; when that folder cannot be
    // written either, in the first writable of FallbackFolders. A recording is
    // never dropped for one file that could not be written.
    Saved SaveSomewhere(const EventList& events, const std::string& name, EventFilter filter, const std::tm& now);
    // The same without the try under its own name: a fresh generated name in the
    // recordings folder, else in a fallback folder. No file of another name changes.
    Saved SaveUnderFreshName(const EventList& events, EventFilter filter, const std::tm& now);
    // "Klikzo\recordings" in the per-user application-data folder (unless that
    // is where recordings go anyway), then "Klikzo" in the temporary folder.
    std::vector<std::string> FallbackFolders();

private:
    Saved SaveTextUnderFreshName(const std::string& text, const std::tm& now);
    // Replaces the file of `name` whole or not at all with `text`.
    bool WriteText(const std::string& text, const std::string& name);
    // The same with the text in pieces, as FileSystem::WriteFileAtomicInPieces takes them.
    bool WritePieces(const std::function<std::string_view()>& next, const std::string& name);
    // The same, once what the file held is its previous version.
    bool WriteKeepingPrevious(const std::function<std::string_view()>& next, const std::string& name);

    platform::FileSystem& fs_;
    DataFolder& dataFolder_;
};

// False for a name that would leave the recordings folder or that Windows
// would refuse, alter or take for a device: empty or blank names, path
// separators and the characters file names may not hold, "." and "..", a
// trailing space or dot, and device names such as CON or nul.txt.
bool IsSafeRecordingName(const std::string& name);

// "录制_093005.txt" from the local time; when that name is taken,
// "录制_093005_2.txt", "_3" and so on, so that no recording is replaced.
std::string GeneratedRecordingName(const std::tm& local, const std::function<bool(const std::string&)>& taken);

}  // namespace klikzo

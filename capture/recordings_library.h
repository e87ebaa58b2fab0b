#pragma once

#include <string>
#include <vector>

#include "capture/recording_format.h"
#include "platform/file_system.h"
#include "storage/data_folder.h"
#include "storage/event_list.h"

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
    // False when the file cannot be opened or read; unusable lines are skipped.
    bool ReadRecording(const std::string& name, EventList& events);
    // Replaces the file whole or not at all, with the events `filter` keeps.
    bool WriteRecording(const EventList& events, const std::string& name, EventFilter filter = {});
    bool DeleteRecording(const std::string& name);
    // Fails when a recording of the new name exists already.
    bool RenameRecording(const std::string& oldName, const std::string& newName);
    // A folder of that name counts too: a file could not be made there.
    bool RecordingExists(const std::string& name);

private:
    platform::FileSystem& fs_;
    DataFolder& dataFolder_;
};

// False for a name that would leave the recordings folder or that Windows
// would refuse, alter or take for a device: empty or blank names, path
// separators and the characters file names may not hold, "." and "..", a
// trailing space or dot, and device names such as CON or nul.txt.
bool IsSafeRecordingName(const std::string& name);

}  // namespace klikzo

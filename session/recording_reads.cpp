#include "session/recording_reads.h"

namespace klikzo {

RecordingsLibrary::ReadResult ReadRecordingToPlay(RecordingsLibrary& recordings, Log& log, const std::string& name,
                                                  EventList& events) {
    const auto result = recordings.ReadRecording(name, events);
    if (result.longLines != 0) {
        log.AppendToLog("录制文件 " + name + " 有 " + std::to_string(result.longLines) + " 行超过 4 KB，已跳过");
    }
    return result;
}

}  // namespace klikzo

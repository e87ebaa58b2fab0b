#pragma once

#include <string>

#include "capture/recordings_library.h"
#include "storage/log.h"

namespace klikzo {

// Reads a recording to play it; the log notes the lines skipped for their length.
RecordingsLibrary::ReadResult ReadRecordingToPlay(RecordingsLibrary& recordings, Log& log, const std::string& name,
                                                  EventList& events);

// Why a read recording cannot be played, for a warning; empty when it can.
std::string WhyNotPlayable(const std::string& name, const RecordingsLibrary::ReadResult& result,
                           const EventList& events);

}  // namespace klikzo

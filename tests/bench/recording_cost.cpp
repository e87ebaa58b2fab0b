// klikzo-recording-cost: the time and memory of one big recording, for
// /usr/bin/time -v:
//   klikzo-recording-cost write N FILE   writes a recording of N events
//   klikzo-recording-cost load FILE      reads it as Klikzo does
//   klikzo-recording-cost save N FILE    records N events, then saves them
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "capture/recorder.h"
#include "capture/recordings_library.h"
#include "platform/path.h"
#include "platform/posix/posix_file_system.h"
#include "recording_fixture.h"

using namespace klikzo;

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    platform::PosixFileSystem fs;
    if (what == "write" && argc == 4) {
        std::ofstream(argv[3], std::ios::binary) << bench::RecordingText(std::stoul(argv[2]));
        return 0;
    }
    if (what == "load" && argc == 3) {
        const auto start = std::chrono::steady_clock::now();
        RecordingParser parser;
        if (!fs.ReadFileInPieces(argv[2], [&parser](std::string_view piece) {
                parser.Feed(piece);
                return true;
            })) {
            return 1;
        }
        const EventList events = parser.Finish();
        std::printf("loaded %zu events in %.3f s\n", events.size(), SecondsSince(start));
        return 0;
    }
    if (what == "save" && argc == 4) {
        double now = 0;
        Recorder recorder([&now] { return now; });
        bench::FillRecorder(recorder, now, std::stoul(argv[2]));
        const auto start = std::chrono::steady_clock::now();
        const EventList events = recorder.TakeEvents();
        const std::string text = FormatRecording(events, EventFilter{true, true});
        const bool saved = fs.WriteFileAtomic(argv[3], text);
        std::printf("saved %zu events (%zu bytes) in %.3f s\n", events.size(), text.size(), SecondsSince(start));
        return saved ? 0 : 1;
    }
    std::fprintf(stderr, "usage: klikzo-recording-cost write N FILE | load FILE | save N FILE\n");
    return 2;
}

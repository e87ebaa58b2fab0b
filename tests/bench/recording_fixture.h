/*
 * Makes synthetic input for the recording benchmark, either as file text to be parsed or as calls
 * on a live recorder. Both generators start from a fixed seed, so the same event count gives the
 * same events on each run and timings can be compared.
 */
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "capture/recorder.h"

namespace klikzo::bench {

// A recording as a user makes one: half moves, the rest keys and clicks, each
// event 1 to 21 ms after the one before (about 64 bytes a line).
inline std::string RecordingText(size_t events) {
    std::mt19937 random(7);
    std::string text;
    // Reserves more than the average line needs, so that appending does not keep copying a growing
    // string.
    text.reserve(events * 72);
    double t = 0;
    char line[160];
    for (size_t i = 0; i < events; ++i) {
        t += 0.001 + (random() % 200) / 10000.0;
        // Rounds to a tenth of a millisecond so that the stamp prints short: 0.01234 becomes
        // 123.9, is cut to 123 and gives 0.0123.
        const double stamp = static_cast<double>(static_cast<long long>(t * 10000 + 0.5)) / 10000;
        // Drawn for key events too, so each event takes three random numbers whatever its kind.
        const int x = static_cast<int>(random() % 1920), y = static_cast<int>(random() % 1080);
        const int vk = 65 + static_cast<int>(i % 26);
        switch (i % 8) {
            case 4:
            case 5:
                std::snprintf(line, sizeof line, "{\"t\": %.10g, \"k\": \"key\", \"v\": \"%s\", \"vk\": %d, \"s\": 30}\n",
                              stamp, i % 8 == 4 ? "DOWN" : "UP", vk);
                break;
            case 6:
            case 7:
                std::snprintf(line, sizeof line,
                              "{\"t\": %.10g, \"k\": \"mouse\", \"v\": \"%s\", \"b\": \"left\", \"x\": %d, \"y\": %d}\n",
                              stamp, i % 8 == 6 ? "DOWN" : "UP", x, y);
                break;
            // Remainders 0 to 3 land here, which makes half the events moves.
            default:
                std::snprintf(line, sizeof line, "{\"t\": %.10g, \"k\": \"mouse\", \"v\": \"MOVE\", \"x\": %d, \"y\": %d}\n",
                              stamp, x, y);
                break;
        }
        text += line;
    }
    return text;
}

// Feeds a recorder the same mix, on a clock that passes the move throttle.
inline void FillRecorder(Recorder& recorder, double& now, size_t events) {
    std::mt19937 random(3);
    for (size_t i = 0; i < events; ++i) {
        // The clock must advance before the event is added, and `now` must be the variable the
        // recorder's clock reads. Steps run from 21 to 40.9 ms.
        now += 0.021 + (random() % 200) / 10000.0;
        const int x = static_cast<int>(random() % 1920), y = static_cast<int>(random() % 1080);
        switch (i % 8) {
            case 4: recorder.AddKey(true, 65 + static_cast<unsigned>(i % 26), 30); break;
            case 5: recorder.AddKey(false, 65 + static_cast<unsigned>(i % 26), 30); break;
            case 6: recorder.AddButton(0, true, x, y); break;
            case 7: recorder.AddButton(0, false, x, y); break;
            default: recorder.AddMove(x, y); break;
        }
    }
}

}  // namespace klikzo::bench

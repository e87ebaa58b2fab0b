/*
 * Loads a recording for playback and words the reason when it cannot be played. WhyNotPlayable
 * judges the result and the event list that ReadRecordingToPlay gave back, so it runs after it
 * with the same two.
 */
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

std::string WhyNotPlayable(const std::string& name, const RecordingsLibrary::ReadResult& result,
                           const EventList& events) {
    using Outcome = RecordingsLibrary::ReadResult::Outcome;
    switch (result.outcome) {
        case Outcome::Missing:
            return "找不到录制文件 " + name + "。";
        case Outcome::Failed:
            return "无法读取录制文件 " + name + "（可能被别的程序占用，或没有权限）。";
        case Outcome::TooLarge:
            return "录制文件 " + name + " 太大（超过 256 MB 或 250 万条事件），不能播放。";
        case Outcome::Read:
            break;
    }
    // A read that worked may still give no events. With longLines at 3 the text blames the 3
    // skipped lines; at 0 it calls the file empty.
    if (!events.empty()) return {};
    if (result.longLines == 0) return "录制文件 " + name + " 里没有内容。";
    return "录制文件 " + name + " 里没有可用的内容（" + std::to_string(result.longLines) + " 行超过 4 KB，已跳过）。";
}

}  // namespace klikzo

#include "storage/log.h"

#include <cstdio>

#include "platform/local_time.h"
#include "platform/utf.h"

namespace klikzo {

void Log::AppendToLog(const std::string& text) {
    const std::string record = platform::SanitizeUtf8(text) + "\r\n";
    const std::string path = dataFolder_.GetLogPath();
    std::lock_guard<std::mutex> lock(mutex_);
    // Asked each time: another instance may share the data folder and its log.
    const long long size = fs_.FileSize(path);
    if (size > 0 && static_cast<unsigned long long>(size) + record.size() > kMaxLogBytes) {
        (void)fs_.RenameReplacing(path, path + ".old");  // failing that, the log grows on
    }
    (void)fs_.AppendToFile(path, record);  // nobody is there to tell of a failure
}

void Log::WriteLogEntry(const std::string& text) { AppendToLog(FormatEntry(platform::LocalTimeNow(), text)); }

std::string Log::FormatEntry(const std::tm& local, const std::string& text) {
    char header[96];
    std::snprintf(header, sizeof header, "==== %04d-%02d-%02d %02d:%02d:%02d ====\r\n", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return header + text;
}

}  // namespace klikzo

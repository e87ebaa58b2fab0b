#pragma once

#include <ctime>
#include <mutex>
#include <string>

#include "platform/file_system.h"
#include "storage/data_folder.h"

namespace klikzo {

// The failure log: UTF-8, CR LF, only ever appended to. Appends from the
// user-interface and engine threads are serialised, so no record is dropped.
// An append that would take it past kMaxLogBytes first moves it to
// "clicker.log.old", replacing the one before.
class Log {
public:
    static constexpr unsigned long long kMaxLogBytes = 1u << 20;

    Log(platform::FileSystem& fs, DataFolder& dataFolder) : fs_(fs), dataFolder_(dataFolder) {}

    // The text and CR LF, also after a text that ends in CR LF already.
    void AppendToLog(const std::string& text);
    // A "==== date time ====" line, then the text.
    void WriteLogEntry(const std::string& text);

    static std::string FormatEntry(const std::tm& local, const std::string& text);

private:
    platform::FileSystem& fs_;
    DataFolder& dataFolder_;
    std::mutex mutex_;
};

}  // namespace klikzo

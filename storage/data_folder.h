#pragma once

#include <mutex>
#include <string>

#include "platform/file_system.h"

namespace klikzo {

// Where everything the program stores lies: the executable's folder when a
// file can be created there, else "Klikzo" under the per-user application-data
// folder. Decided on the first call and kept; one instance serves the process.
class DataFolder {
public:
    explicit DataFolder(platform::FileSystem& fs) : fs_(fs) {}

    const std::string& GetDataFolder();
    std::string GetConfigPath();
    std::string GetLogPath();
    std::string GetRecordingsFolder();
    std::string GetProfilesFolder();

private:
    std::string Decide();

    platform::FileSystem& fs_;
    std::once_flag decided_;
    std::string folder_;
};

}  // namespace klikzo

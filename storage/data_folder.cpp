/*
 * Builds every stored path on one folder, chosen by Decide. Each getter goes through
 * GetDataFolder, whose call_once makes threads that ask at the same time wait for a single
 * decision and then read the same folder_.
 */
#include "storage/data_folder.h"

#include "platform/path.h"

namespace klikzo {

namespace {
constexpr char kOwnFolderName[] = "Klikzo";
}

const std::string& DataFolder::GetDataFolder() {
    std::call_once(decided_, [this] { folder_ = Decide(); });
    return folder_;
}

std::string DataFolder::Decide() {
    const std::string exeFolder = platform::ParentFolder(fs_.ExecutablePath());
    if (!exeFolder.empty() && fs_.IsFolderWritable(exeFolder)) return exeFolder;
    const std::string appData = fs_.AppDataFolder();
    // Without an application-data folder the subfolder goes beside the executable, though that
    // folder failed the write test.
    const std::string own = platform::JoinPath(appData.empty() ? exeFolder : appData, kOwnFolderName);
    // An existing folder is fine; a failure shows later as failed opens.
    fs_.CreateFolder(own);
    return own;
}

std::string DataFolder::GetConfigPath() { return platform::JoinPath(GetDataFolder(), "clicker_config.json"); }
std::string DataFolder::GetLogPath() { return platform::JoinPath(GetDataFolder(), "clicker.log"); }
std::string DataFolder::GetRecordingsFolder() { return platform::JoinPath(GetDataFolder(), "recordings"); }
std::string DataFolder::GetProfilesFolder() { return platform::JoinPath(GetDataFolder(), "profiles"); }

}  // namespace klikzo

#pragma once

#include <string>

#include "storage/config_document.h"

namespace klikzo {

// What the user is told, once, on the status line when the settings file could
// not be used at start; empty when there is nothing to say.
std::string SettingsNotice(const SettingsLoadReport& report);
// The same for the log, with the full paths.
std::string SettingsLogLine(const SettingsLoadReport& report, const std::string& configPath);

// The same for a profile's file, whenever it is read; empty when it was loaded.
std::string ProfileNotice(const std::string& profile, const SettingsLoadReport& report);
std::string ProfileLogLine(const std::string& profile, const SettingsLoadReport& report,
                           const std::string& profilePath);

}  // namespace klikzo

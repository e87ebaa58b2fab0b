#pragma once

#include <functional>
#include <string>

#include "platform/file_system.h"

namespace klikzo {

// An atomic save writes "<file>.~<process id>_<n>.tmp" first; a process killed
// in the middle leaves it behind. Removes those in `folder` whose process no
// longer runs, and gives how many were removed.
size_t RemoveStaleTemporaryFiles(platform::FileSystem& fs, const std::string& folder,
                                 const std::function<bool(unsigned long pid)>& processRunning);

}  // namespace klikzo

/*
 * Sweeps a folder for temporary files left by saves that never finished. The writer's process id
 * is read out of each name, and a file goes only when that id parses and its process no longer
 * runs.
 */
#include "storage/stale_temporaries.h"

#include "platform/path.h"

namespace klikzo {

namespace {

bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The process id in "<file>.~<pid>_<n>.tmp"; 0 for any other name.
unsigned long WriterOf(const std::string& name) {
    // In "a.json.~4321_7.tmp" the middle is "4321_7" and the id 4321. The last marker counts, as
    // the file's own name may contain one. ".tmp" has no '~', so the length below cannot go
    // negative.
    const size_t marker = name.rfind(".~");
    if (marker == std::string::npos || name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0) return 0;
    const std::string middle = name.substr(marker + 2, name.size() - 4 - (marker + 2));
    const size_t underscore = middle.find('_');
    if (underscore == std::string::npos) return 0;
    const std::string pid = middle.substr(0, underscore);
    if (!AllDigits(pid) || !AllDigits(middle.substr(underscore + 1))) return 0;
    const unsigned long long value = std::stoull(pid);  // ten digits at most: no overflow
    return value <= 0xFFFFFFFFull ? static_cast<unsigned long>(value) : 0;
}

}  // namespace

size_t RemoveStaleTemporaryFiles(platform::FileSystem& fs, const std::string& folder,
                                 const std::function<bool(unsigned long pid)>& processRunning) {
    size_t removed = 0;
    for (const std::string& name : fs.ListFiles(folder, ".tmp")) {
        const unsigned long pid = WriterOf(name);
        // A running writer may still be saving, so its file stays.
        if (pid == 0 || processRunning(pid)) continue;
        if (fs.RemoveFile(platform::JoinPath(folder, name))) ++removed;
    }
    return removed;
}

}  // namespace klikzo

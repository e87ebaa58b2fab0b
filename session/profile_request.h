#pragma once

#include <optional>
#include <string>

namespace klikzo {

// A profile to open with from the command line (--profile=NAME), as raw texts: judged
// as a name typed for a profile is, once the window shows.
struct ProfileRequest {
    std::string name;
    // --run: its page's job starts once the window shows, and the program ends with
    // the exit codes of --play, saving no setting.
    bool run = false;
    std::optional<std::string> count = {};  // --count= with --run: instead of the page's count
};

}  // namespace klikzo

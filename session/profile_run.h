#pragma once

#include <string>

#include "session/app_view.h"
#include "session/play_run.h"
#include "session/profile_request.h"
#include "session/run_control.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// --profile=NAME, with --run or without: the profile chosen as the window opens, and with
// --run its page's job started once the window shows, ending the program as --play does.
// What goes wrong goes to the status line, or with --run to the log and the console.
class ProfileRun {
public:
    ProfileRun(SessionServices& services, AppView& view, RunControl& runs, SettingsKeeper& settings,
               ProfileRequest request);

    bool Runs() const { return request_.run; }
    // The window exists: the profile chosen; what to say on the status line when it could not be.
    std::string Choose();
    // The window shows: the job starts; false when nothing could start.
    bool Start();
    int ExitCode(const RunControl& runs) const {
        return CommandLineRunExitCode(started_, outOfMemory_, runs);
    }
    void OnOutOfMemory();

private:
    void Say(const std::string& text);

    SessionServices& services_;
    AppView& view_;
    RunControl& runs_;
    SettingsKeeper& settings_;
    const ProfileRequest request_;
    std::string chooseFailure_;  // empty once the profile is chosen
    bool started_ = false;
    bool outOfMemory_ = false;
};

inline constexpr char kRunOfMacroPage[] = "方案的页面是宏页，--run 无法执行它";

}  // namespace klikzo

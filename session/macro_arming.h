#pragma once

#include "capture/hook_hub.h"
#include "capture/recordings_library.h"
#include "session/app_view.h"
#include "session/session_services.h"
#include "session/settings_keeper.h"

namespace klikzo {

// The macro triggers: the recordings bound on the macro page go into the hook
// hub's tables, which then report each press of a bound button or key.
class MacroArming {
public:
    MacroArming(SessionServices& services, AppView& view, RecordingsLibrary& recordings, HookHub& hookHub,
                SettingsKeeper& settings);

    bool IsArmed() const { return armed_; }
    // Arms every slot whose key and recording can be used; with none, says so
    // and leaves the tables as they were.
    void Arm();
    void Disarm();

private:
    SharedEventList ReadBound(const std::string& file);

    SessionServices& services_;
    AppView& view_;
    RecordingsLibrary& recordings_;
    HookHub& hookHub_;
    SettingsKeeper& settings_;
    bool armed_ = false;
};

}  // namespace klikzo

#pragma once

#include "capture/recordings_library.h"
#include "session/app_view.h"
#include "session/rules/recording_names.h"
#include "session/settings_keeper.h"

namespace klikzo {

// The recording page's commands on the files: new, rename, delete, and binding
// the chosen recording to a free macro key.
class RecordingFiles {
public:
    RecordingFiles(AppView& view, RecordingsLibrary& recordings, SettingsKeeper& settings);

    void New();
    void Rename();
    void Delete();
    void Bind();

private:
    // Tells why a typed name cannot be used (unsafe, or taken); true when it can.
    bool Accept(const TypedName& typed);

    AppView& view_;
    RecordingsLibrary& recordings_;
    SettingsKeeper& settings_;
};

}  // namespace klikzo

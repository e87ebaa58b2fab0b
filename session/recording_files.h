#pragma once

#include "capture/recordings_library.h"
#include "session/app_view.h"
#include "session/rules/recording_names.h"
#include "session/settings_keeper.h"

namespace klikzo {

// The recording page's commands on the files: new, rename, delete, restoring the
// previous version, and binding the chosen recording to a free macro key. A macro
// slot's recording follows its rename, and its delete clears the slot.
class RecordingFiles {
public:
    RecordingFiles(AppView& view, RecordingsLibrary& recordings, SettingsKeeper& settings);

    void New();
    void Rename();
    void Delete();
    void Restore();
    void Bind();

private:
    // Tells why a typed name cannot be used (unsafe, or taken); true when it can.
    bool Accept(const TypedName& typed);
    // The macro slots changed: saved at once, as the binding is, so that the file
    // never names a recording that is gone.
    void SaveSlots();

    AppView& view_;
    RecordingsLibrary& recordings_;
    SettingsKeeper& settings_;
};

}  // namespace klikzo

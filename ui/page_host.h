#pragma once

#include <string>

#include "capture/recordings_library.h"
#include "storage/config_document.h"

namespace klikzo::ui {

class CPageMacro;

// What the pages use of the main window: its settings, the recordings, and
// the operations behind their buttons.
class PageHost {
public:
    virtual ~PageHost() = default;
    virtual ConfigDocument& Settings() = 0;
    virtual RecordingsLibrary& Recordings() = 0;
    // Page names "mouse", "key", "rec", "macro".
    virtual void RequestStart(const std::string& pageName) = 0;
    virtual void RequestStop() = 0;
    virtual void StartMacros() = 0;
    virtual void StopMacros() = 0;
    virtual bool SaveAllSettings() = 0;
    virtual CPageMacro* MacroPage() = 0;
};

}  // namespace klikzo::ui

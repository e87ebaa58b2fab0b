#pragma once

#include <windows.h>

#include <vector>

#include "ui/forms/dialog_spec.h"

namespace klikzo::ui {

// An in-memory DLGTEMPLATEEX for a dialog spec, ready for the *Indirect* calls.
class DialogTemplate {
public:
    explicit DialogTemplate(const DialogSpec& spec);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    std::vector<WORD> words_;
};

}  // namespace klikzo::ui

#pragma once

#include <windows.h>

#include <vector>

#include "ui/forms/dialog_form.h"

namespace klikzo::ui {

// An in-memory DLGTEMPLATEEX for a dialog form, ready for the *Indirect* calls.
class DialogTemplate {
public:
    explicit DialogTemplate(const DialogForm& form);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    std::vector<WORD> words_;
};

}  // namespace klikzo::ui

#pragma once

#include "ui/forms/dialog_spec.h"

namespace klikzo::ui {

// The program's dialog templates, in dialog units.
const DialogSpec& MainDialogSpec();
const DialogSpec& MousePageSpec();
const DialogSpec& KeyPageSpec();
const DialogSpec& RecPageSpec();
const DialogSpec& MacroPageSpec();
const DialogSpec& TextInputDialogSpec();
const DialogSpec& AboutDialogSpec();

}  // namespace klikzo::ui

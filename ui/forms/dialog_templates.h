/*
 * Declares one accessor per dialog form; each gives a const reference, so callers read the form in
 * place and cannot change it through what they are handed here.
 */
#pragma once

#include "ui/forms/dialog_form.h"

namespace klikzo::ui {

// The program's dialog templates, in dialog units.
const DialogForm& MainDialogForm();
const DialogForm& MousePageForm();
const DialogForm& KeyPageForm();
const DialogForm& RecPageForm();
const DialogForm& MacroPageForm();
const DialogForm& SeqPageForm();
const DialogForm& StepDialogForm();
const DialogForm& TextInputDialogForm();
const DialogForm& AboutDialogForm();
const DialogForm& RunOptionsDialogForm();
const DialogForm& EditorWindowForm();
const DialogForm& TwoNumbersDialogForm();
const DialogForm& SaveQuestionDialogForm();

}  // namespace klikzo::ui

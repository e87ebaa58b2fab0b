/*
 * Two small modal dialogs that answer in different ways. TwoNumbersDialog keeps the typed texts in
 * the same Fields it was filled from, while SaveQuestionDialog stores nothing and answers through
 * the button id that DoModal returns.
 */
#include "ui/pages/two_numbers_dialog.h"

#include <utility>

#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

TwoNumbersDialog::TwoNumbersDialog(Fields fields, HWND parent)
    : Dialog(TwoNumbersDialogForm()), fields_(std::move(fields)), parent_(parent) {}

INT_PTR TwoNumbersDialog::DoModal() { return Dialog::DoModal(parent_ ? GetAncestor(parent_, GA_ROOT) : nullptr); }

bool TwoNumbersDialog::OnInitDialog() {
    SetWindowTextUtf8(Hwnd(), fields_.caption);
    SetItemText(Hwnd(), IDC_NUMBERS_PROMPT, fields_.prompt);
    SetItemText(Hwnd(), IDC_NUMBERS_FIRST_LABEL, fields_.firstLabel);
    SetItemText(Hwnd(), IDC_NUMBERS_FIRST, fields_.first);
    SetItemText(Hwnd(), IDC_NUMBERS_SECOND_LABEL, fields_.secondLabel);
    SetItemText(Hwnd(), IDC_NUMBERS_SECOND, fields_.second);
    // The first number is selected and focused, so that typing replaces it at once.
    SendDlgItemMessageW(Hwnd(), IDC_NUMBERS_FIRST, EM_SETSEL, 0, -1);
    SetFocus(Item(IDC_NUMBERS_FIRST));
    return false;  // the focus is set
}

void TwoNumbersDialog::OnOK() {
    // Both are taken as plain text without parsing: empty or non-numeric entries also confirm, and
    // the caller has to judge them.
    fields_.first = ItemText(Hwnd(), IDC_NUMBERS_FIRST);
    fields_.second = ItemText(Hwnd(), IDC_NUMBERS_SECOND);
    EndDialog(IDOK);
}

SaveQuestionDialog::SaveQuestionDialog(std::string question, HWND parent)
    : Dialog(SaveQuestionDialogForm()), question_(std::move(question)), parent_(parent) {}

INT_PTR SaveQuestionDialog::DoModal() { return Dialog::DoModal(parent_ ? GetAncestor(parent_, GA_ROOT) : nullptr); }

bool SaveQuestionDialog::OnInitDialog() {
    SetItemText(Hwnd(), IDC_SAVE_QUESTION_TEXT, question_);
    // The save button starts with the focus, so Enter or Space saves. Returning false stops
    // Windows from moving the focus elsewhere.
    SetFocus(Item(IDC_SAVE_QUESTION_SAVE));
    return false;
}

void SaveQuestionDialog::OnCommand(int id, int code) {
    // The id of the button becomes the dialog's result; other ids are not answered here.
    if (code == BN_CLICKED && (id == IDYES || id == IDNO)) EndDialog(id);
}

}  // namespace klikzo::ui

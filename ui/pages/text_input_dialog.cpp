/*
 * Shows a prompt with a single text field, filled from text_ and read back into it on OK. The text
 * is not checked here, so the caller must be ready for an empty one.
 */
#include "ui/pages/text_input_dialog.h"

#include <utility>

#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

TextInputDialog::TextInputDialog(std::string caption, std::string prompt, std::string text, HWND parent)
    : Dialog(TextInputDialogForm()),
      text_(std::move(text)),
      caption_(std::move(caption)),
      prompt_(std::move(prompt)),
      parent_(parent) {}

INT_PTR TextInputDialog::DoModal() {
    // A page is a child window: disabling it alone would leave the main window usable.
    HWND owner = parent_ ? GetAncestor(parent_, GA_ROOT) : nullptr;
    return Dialog::DoModal(owner);
}

bool TextInputDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    SetWindowTextUtf8(Hwnd(), caption_);
    SetItemText(Hwnd(), IDC_TEXT_PROMPT, prompt_);
    SetItemText(Hwnd(), IDC_TEXT_FIELD, text_);
    // 0 to -1 selects the whole text, so that typing replaces it; the next message scrolls the
    // caret into view when the text is longer than the field.
    SendDlgItemMessageW(Hwnd(), IDC_TEXT_FIELD, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(Hwnd(), IDC_TEXT_FIELD, EM_SCROLLCARET, 0, 0);
    SetFocus(Item(IDC_TEXT_FIELD));
    return false;  // the focus is set
}

void TextInputDialog::OnOK() {
    // Has to be read while the dialog's controls still exist, before the modal call returns.
    text_ = ItemText(Hwnd(), IDC_TEXT_FIELD);
    EndDialog(IDOK);
}

}  // namespace klikzo::ui

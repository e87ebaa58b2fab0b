#include "ui/pages/text_input_dialog.h"

#include <utility>

#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

CTextInputDlg::CTextInputDlg(std::string caption, std::string prompt, std::string text, HWND parent)
    : CDialog(TextInputDialogForm()),
      m_text(std::move(text)),
      m_caption(std::move(caption)),
      m_prompt(std::move(prompt)),
      parent_(parent) {}

INT_PTR CTextInputDlg::DoModal() {
    // A page is a child window: disabling it alone would leave the main window usable.
    HWND owner = parent_ ? GetAncestor(parent_, GA_ROOT) : nullptr;
    return CDialog::DoModal(owner);
}

bool CTextInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowTextUtf8(Hwnd(), m_caption);
    SetItemText(Hwnd(), IDC_TEXT_PROMPT, m_prompt);
    SetItemText(Hwnd(), IDC_TEXT_FIELD, m_text);
    SendDlgItemMessageW(Hwnd(), IDC_TEXT_FIELD, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(Hwnd(), IDC_TEXT_FIELD, EM_SCROLLCARET, 0, 0);
    SetFocus(Item(IDC_TEXT_FIELD));
    return false;  // the focus is set
}

void CTextInputDlg::OnOK() {
    m_text = ItemText(Hwnd(), IDC_TEXT_FIELD);
    EndDialog(IDOK);
}

}  // namespace klikzo::ui

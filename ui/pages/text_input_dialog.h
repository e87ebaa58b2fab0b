#pragma once

#include <windows.h>

#include <string>

#include "ui/framework/dialog.h"

namespace klikzo::ui {

// Asks for one line of text, such as a recording's name. Modal; after OK,
// m_text holds what was entered; after cancel, the initial text.
class CTextInputDlg : public CDialog {
public:
    CTextInputDlg(std::string caption, std::string prompt, std::string text, HWND parent);

    // Modal over the window that holds `parent`, which is disabled meanwhile.
    // IDOK when confirmed.
    INT_PTR DoModal();
    using CDialog::DoModal;

    std::string m_text;
    std::string m_caption;
    std::string m_prompt;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    HWND parent_;
};

}  // namespace klikzo::ui

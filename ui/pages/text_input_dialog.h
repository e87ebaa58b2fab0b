#pragma once

#include <windows.h>

#include <string>

#include "ui/framework/dialog.h"

namespace klikzo::ui {

// Asks for one line of text, such as a recording's name. Modal; after OK,
// Text() is what was entered; after cancel, the initial text.
class TextInputDialog : public Dialog {
public:
    TextInputDialog(std::string caption, std::string prompt, std::string text, HWND parent);

    // Modal over the window that holds `parent`, which is disabled meanwhile.
    // IDOK when confirmed.
    INT_PTR DoModal();
    using Dialog::DoModal;

    const std::string& Text() const { return text_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string text_;
    std::string caption_;
    std::string prompt_;
    HWND parent_;
};

}  // namespace klikzo::ui

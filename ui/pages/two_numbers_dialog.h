#pragma once

#include <windows.h>

#include <string>

#include "ui/framework/dialog.h"

namespace klikzo::ui {

// Asks for two numbers side by side (dx and dy, x and y, pixels and milliseconds), each
// under its label. Modal; after OK, First() and Second() are what was typed.
class TwoNumbersDialog : public Dialog {
public:
    struct Fields {
        std::string caption, prompt;
        std::string firstLabel, first;
        std::string secondLabel, second;
    };
    TwoNumbersDialog(Fields fields, HWND parent);

    // Modal over the window that holds `parent`. IDOK when confirmed.
    INT_PTR DoModal();
    using Dialog::DoModal;

    const std::string& First() const { return fields_.first; }
    const std::string& Second() const { return fields_.second; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    Fields fields_;
    HWND parent_;
};

// "保存 / 不保存 / 取消" before a window with unsaved changes closes: IDYES, IDNO or IDCANCEL.
class SaveQuestionDialog : public Dialog {
public:
    SaveQuestionDialog(std::string question, HWND parent);
    INT_PTR DoModal();
    using Dialog::DoModal;

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    std::string question_;
    HWND parent_;
};

}  // namespace klikzo::ui

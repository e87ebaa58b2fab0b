#pragma once

#include <windows.h>

#include "model/sequence_step.h"
#include "ui/framework/dialog.h"

namespace klikzo::ui {

// Every field of one step of the sequence: its kind, its action, key or text, where it
// acts, its hold, its wait and how often. Modal; after OK, Step() is the step as changed.
class StepDialog : public Dialog {
public:
    StepDialog(SequenceStep step, HWND parent);

    // Modal over the window that holds `parent`. IDOK when confirmed.
    INT_PTR DoModal();
    using Dialog::DoModal;

    const SequenceStep& Step() const { return step_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id, int code) override;
    bool PreTranslateMessage(MSG& msg) override;

private:
    StepKind ChosenKind() const;
    // Only the fields of the chosen kind can be typed into.
    void EnableFields();

    SequenceStep step_;
    HWND parent_;
};

}  // namespace klikzo::ui

#pragma once

#include <windows.h>

#include "ui/framework/dialog.h"
#include "ui/page_host.h"

namespace klikzo::ui {

// A tab page: a child dialog with a white background that copies values
// between its controls and the settings, and hands its buttons to the host.
class CPageBase : public CDialog {
public:
    CPageBase(const DialogForm& form, PageHost& host) : CDialog(form), host_(host) {}

    virtual void LoadFromSettings() = 0;
    virtual void SaveToSettings() = 0;

protected:
    // Enter and Esc in a page's fields must never end anything: the page lives
    // as long as the main window.
    void OnOK() override {}
    void OnCancel() override {}
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    PageHost& host_;
};

}  // namespace klikzo::ui

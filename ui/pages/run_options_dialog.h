#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "session/app_view.h"
#include "ui/framework/dialog.h"

namespace klikzo::ui {

// "运行选项": what watches over every run (the user's mouse, a time limit, a delayed
// start), the start at a set time and the tray. Its fields are judged at 确定: the first
// that cannot be used is named with what it may hold, and the dialog stays open on it.
class RunOptionsDialog : public Dialog {
public:
    RunOptionsDialog(RunOptionFields fields, std::vector<std::string> profiles, HWND parent);

    // Modal over the window that holds `parent`. IDOK when confirmed.
    INT_PTR DoModal();
    using Dialog::DoModal;

    // After OK: the fields as confirmed.
    const RunOptionFields& Fields() const { return fields_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id, int code) override;

private:
    RunOptionFields Read() const;
    // A distance or a time can be typed only while its box is ticked.
    void EnableFields();

    RunOptionFields fields_;
    std::vector<std::string> profiles_;
    HWND parent_;
};

}  // namespace klikzo::ui

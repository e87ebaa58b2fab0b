#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/forms/dialog_form.h"

namespace klikzo::ui {

// Where a user looks for a small window: over the window it came from, and on its screen.
void CentreOver(HWND window, HWND owner);

// A dialog built from an in-memory template, either modal with our own message
// loop (so that PreTranslateMessage runs, outermost window last) or as a child
// page. One switch routes the messages to the virtual handlers; nothing thrown
// in a handler crosses into the system's frames.
class Dialog {
public:
    explicit Dialog(const DialogForm& form) : form_(form) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog modally; its owner is disabled meanwhile. -1 when it
    // could not be created.
    INT_PTR DoModal(HWND owner);
    // Shown without taking the foreground from the window the user is in.
    void ShowWithoutActivating() { showCommand_ = SW_SHOWNOACTIVATE; }
    // Creates the dialog as a child window of `parent`.
    bool Create(HWND parent);
    void EndDialog(INT_PTR result);

    HWND Hwnd() const { return hwnd_; }
    // Looked up once and kept, as the controls live as long as the dialog:
    // under Wine each GetDlgItem asks the server, and a start reads several.
    HWND Item(int id) const;
    const DialogForm& Form() const { return form_; }

    // The dialog object behind a window of ours, or nullptr.
    static Dialog* FromHandle(HWND window);
    // Where a handler's failure is reported (true: an allocation failed); the program sends it to the log.
    static void SetErrorReporter(std::function<void(const std::string& what, bool outOfMemory)> report);

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnCommand(int /*id*/, int /*code*/) {}
    // True when handled; `result` goes back as the notification's result.
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // Every other message; true when handled, `result` is the dialog procedure's answer.
    virtual bool OnMessage(UINT /*message*/, WPARAM, LPARAM, INT_PTR& /*result*/) { return false; }
    virtual void OnDestroy() {}
    // Offered each queued message before it is dispatched; true consumes it.
    virtual bool PreTranslateMessage(MSG& /*msg*/) { return false; }
    // The control's own messages, sent ones included, go to OnControlMessage first for as
    // long as it lives: for keys and clicks that the dialog handles in the control's stead.
    void WatchControl(int id);
    // True when handled: the control never sees the message, and `result` is its answer.
    virtual bool OnControlMessage(int /*id*/, UINT /*message*/, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR dialog);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool Route(MSG& msg);

    const DialogForm& form_;
    HWND hwnd_ = nullptr;
    mutable std::vector<std::pair<int, HWND>> items_;
    bool ended_ = false;
    INT_PTR result_ = IDCANCEL;
    int showCommand_ = SW_SHOW;
};

}  // namespace klikzo::ui

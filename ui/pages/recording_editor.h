#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/row_chooser.h"
#include "session/recording_edit.h"
#include "session/session.h"
#include "ui/framework/dialog.h"

namespace klikzo::ui {

// The recording editor (编辑 on the recording page): a window of its own beside the
// main one, which keeps working meanwhile. A virtual list of the events, their
// selection held as ranges, the edits of the core (each undoable), the summary line,
// 保存, 另存为…, 试放, and a question before unsaved changes are closed.
class RecordingEditor : public Dialog {
public:
    // `size`: its last size at 96 DPI, {0, 0} for the template's; `sizeLeft` hears the
    // size it is left at, and `saved` the name of a recording it wrote.
    RecordingEditor(Session& session, SIZE size, std::function<void(SIZE)> sizeLeft,
                    std::function<void(const std::string&)> saved);

    // Opens the recording in a new window owned by `owner`; false, after a box, when it could not be read.
    bool Open(const std::string& name, HWND owner);
    bool IsShown() const { return Hwnd() != nullptr; }
    const std::string& Name() const { return edit_.Name(); }
    void BringToFront();
    // The session is ending: nothing may be asked, so unsaved edits go under a fresh name, logged.
    void KeepUnsavedAside();
    // Closes the window, first asking about unsaved changes; false when the user chose to stay.
    bool Close();

protected:
    bool OnInitDialog() override;
    void OnOK() override {}  // Enter acts on the list, never closes
    void OnCancel() override { Close(); }
    void OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    bool PreTranslateMessage(MSG& msg) override;
    bool OnControlMessage(int id, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void BuildMenu();
    void AddColumns();
    void Layout();
    void FillRow(NMLVDISPINFOW& info);
    // The list's keys and clicks that choose rows, handled here: the list control keeps no
    // selection of its own (LVM_SETCALLBACKMASK), so that choosing a row costs the same on a
    // million rows as on ten. False for the ones the control handles itself.
    bool OnListInput(UINT message, WPARAM wParam, LPARAM lParam);
    // The row under a point of the list's client area; none below the last.
    std::optional<size_t> RowAt(LPARAM point) const;
    // Which of the shown rows are chosen, so that only those that change are drawn again.
    struct ShownChoice {
        ShownRows rows;
        std::vector<bool> chosen;  // from rows.top on
    };
    ShownChoice ShownChoiceNow() const;
    // After the chooser changed the selection or the caret: the focus, and the rows shown
    // that `before` held otherwise (every row shown, without it).
    void ShowChoice(const ShownChoice* before = nullptr);
    void OnSelectionChanged();
    // After any change of the list: its length, the title, the summary.
    void ShowList(size_t firstRemoved);
    void Apply(const EventEdit& edit);
    void Undo();
    void Redo();
    void SelectAll();
    void FindNext();
    bool Save();
    void SaveAs();
    void TryOut();
    // One number asked for (设置间隔, 插入等待); none when cancelled or refused.
    std::optional<std::int32_t> AskNumber(const std::string& caption, const std::string& label,
                                          const std::string& initial);
    struct TwoNumbers {
        std::int32_t first, second;
    };
    std::optional<TwoNumbers> AskTwoNumbers(const std::string& caption, const std::string& prompt,
                                            const std::string& firstLabel, const std::string& secondLabel,
                                            bool negative, const std::string& first, const std::string& second);
    void Warn(const std::string& text);
    void ShowTitle();
    HWND List() const;

    Session& session_;
    RecordingEdit edit_;
    SIZE size_;
    std::function<void(SIZE)> sizeLeft_;
    std::function<void(const std::string&)> saved_;
    HMENU menu_ = nullptr;
    RowChooser chooser_;
    // The last row asked for: the list asks once a column.
    size_t cachedRow_ = SIZE_MAX;
    std::array<std::wstring, 5> cachedTexts_;
    std::wstring columnText_;
};

}  // namespace klikzo::ui

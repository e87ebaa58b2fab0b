#pragma once

#include <string>

#include "ui/pages/page_base.h"
#include "ui/rules/recording_names.h"

namespace klikzo::ui {

// The recordings: list, create, rename, delete, play or record, bind to a
// macro key; and the recording and replay options.
class CPageRec : public CPageBase {
public:
    explicit CPageRec(PageHost& host);

    void LoadFromSettings() override;
    void SaveToSettings() override;

    // Refills the list from the library, keeping the selected name.
    void RefreshList();
    // Empty when nothing is selected.
    std::string GetSelectedName() const;
    // Selects the first entry equal to `name` ignoring ASCII case; none, nothing.
    void SelectByName(const std::string& name);

    // Raw texts as shown; the run control judges them.
    std::string GetLoopText() const;
    std::string GetGapText() const;

    // Check boxes; exactly checked, not indeterminate. Record mode is no setting.
    bool IsRecordMode() const;
    bool IsHideWhileRecording() const;
    bool IsRecordMouse() const;
    bool IsRecordKeyboard() const;
    bool IsTurbo() const;

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    // Shows why a typed name cannot be used (unsafe, or taken); true when it can.
    bool AcceptTypedName(const TypedName& typed);
    void OnNewRecording();
    void OnRename();
    void OnDelete();
    void OnBind();
    // Message boxes and the name dialog belong to the main window, not the page.
    HWND TopWindow() const;
};

}  // namespace klikzo::ui

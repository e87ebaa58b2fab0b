#pragma once

#include <memory>
#include <string>

#include "ui/pages/page.h"

namespace klikzo::ui {

class RecordingEditor;

// The recordings: list, create, rename, delete, play or record, bind to a
// macro key; and the recording and replay options.
class RecordingPage : public Page {
public:
    explicit RecordingPage(Session& session);
    ~RecordingPage() override;

    // Refills the list from the library, keeping the chosen name.
    void RefreshList();
    // Empty when nothing is chosen.
    std::string GetSelectedName() const;
    // Chooses the first entry equal to `name` ignoring ASCII case; with none, or
    // for an empty name, nothing is chosen.
    void SelectByName(const std::string& name);

    RecordingFields ReadFields() const;

    // The editor's size is the program's, kept with the page that opens it.
    void LoadFromSettings(const ConfigDocument& settings) override;
    void SaveToSettings(ConfigDocument& settings) const override;
    // Closes the editor window, asking about unsaved changes; false when the user chose to stay.
    bool CloseEditor();
    // A logoff: the editor's unsaved edits are kept under a fresh name, nothing asked.
    void KeepEditorEditsAside();

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    // 编辑: the chosen recording in the editor; one editor at a time.
    void EditSelected();

    std::unique_ptr<RecordingEditor> editor_;
    SIZE editorSize_{0, 0};  // at 96 DPI; {0, 0}: the template's
};

}  // namespace klikzo::ui

#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "session/session.h"
#include "storage/config_document.h"
#include "ui/framework/dialog.h"

namespace klikzo::ui {

// A setting shown in a control: the text of a field, the state of a check box
// or the chosen entry of a drop-down list (of one macro slot's, for the tables).
struct FieldBinding {
    enum class Kind { Text, Check, Choice };
    Setting setting;
    int control;
    Kind kind;
    int slot = -1;
};

// A tab page: a child dialog with a white background whose fields copy to and
// from the settings through its table of bindings, and whose buttons go to the session.
class Page : public Dialog {
public:
    Page(const DialogForm& form, Session& session) : Dialog(form), session_(session) {}

    virtual void LoadFromSettings(const ConfigDocument& settings);
    virtual void SaveToSettings(ConfigDocument& settings) const;

protected:
    virtual const std::vector<FieldBinding>& Bindings() const = 0;

    // Replaces a drop-down list's entries (in the given order) and chooses the first
    // equal to `current` ignoring ASCII case, or entry 0. The page keeps the entries,
    // so that choosing by text never reads them back from the list.
    void FillChoices(int id, const std::vector<std::string>& entries, const std::string& current);
    // Chooses the first entry equal to `text` ignoring ASCII case; with none, the
    // choice stays as it was. True when one was chosen.
    bool ChooseMatching(int id, const std::string& text);
    // The chosen entry's text; empty when the list does not exist or nothing is chosen.
    std::string ChoiceText(int id) const;

    // Enter and Esc in a page's fields must never end anything: the page lives
    // as long as the main window.
    void OnOK() override {}
    void OnCancel() override {}
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    Session& session_;

private:
    std::unordered_map<int, std::vector<std::string>> choices_;
};

}  // namespace klikzo::ui

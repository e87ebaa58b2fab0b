#pragma once

#include <string>

#include "ui/pages/page.h"

namespace klikzo::ui {

// The recordings: list, create, rename, delete, play or record, bind to a
// macro key; and the recording and replay options.
class RecordingPage : public Page {
public:
    explicit RecordingPage(Session& session);

    // Refills the list from the library, keeping the chosen name.
    void RefreshList();
    // Empty when nothing is chosen.
    std::string GetSelectedName() const;
    // Chooses the first entry equal to `name` ignoring ASCII case; with none, or
    // for an empty name, nothing is chosen.
    void SelectByName(const std::string& name);

    RecordingFields ReadFields() const;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

}  // namespace klikzo::ui

#pragma once

#include <string>

#include "ui/pages/page.h"

namespace klikzo::ui {

// Which recording each mouse button and each of three keys plays once the
// macros are started. The choices live in the nine drop-down lists; slots are
// numbered as in storage/settings_table.h.
class MacroPage : public Page {
public:
    explicit MacroPage(Session& session);

    // Refills the six recording lists from the library, keeping each choice
    // that is still listed (entry 0 otherwise).
    void RefreshFileChoices();
    MacroSlotFields ReadSlots() const;
    // Chooses the entries equal to `key` (keyboard slots only) and `recording`,
    // ignoring ASCII case; a list without such an entry keeps its choice.
    void SetSlot(int slot, const std::string& key, const std::string& recording);

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

}  // namespace klikzo::ui

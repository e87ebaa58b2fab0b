#pragma once

#include <string>

#include "ui/pages/page_base.h"

namespace klikzo::ui {

// Which recording each mouse button and each of three keys plays once the
// macros are started. The choices live in the nine drop-down lists; slots are
// numbered as in ui/rules/macro_slots.h.
class CPageMacro : public CPageBase {
public:
    explicit CPageMacro(PageHost& host);

    void LoadFromSettings() override;
    void SaveToSettings() override;

    // Refills the six recording lists from the library, keeping each choice
    // that is still listed (entry 0 otherwise).
    void RefreshFileChoices();

    // The chosen key of slots 3 to 5; empty for any other number.
    std::string GetSlotKey(int slot) const;
    // The chosen recording list entry of slots 0 to 5; empty for any other number.
    std::string GetSlotFile(int slot) const;
    // Chooses the entries equal to `key` (keyboard slots only) and `recording`,
    // ignoring ASCII case; a list without such an entry keeps its choice.
    void SetSlot(int slot, const std::string& key, const std::string& recording);
    // Puts `recording` with the key F6 on the first keyboard slot without a
    // key. False, and nothing changed, when all three hold one.
    bool BindToFreeKeySlot(const std::string& recording);

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

}  // namespace klikzo::ui

#pragma once

#include "ui/pages/page.h"

namespace klikzo::ui {

// Key pressing: the key is captured by pressing it in the key field, which
// cannot be typed into; the rhythm and the hold, and what of them is on.
class KeyPage : public Page {
public:
    explicit KeyPage(Session& session);

    KeyFields ReadFields() const;

    // Called once the main window is up: from then on the key field empties when
    // it gets the focus, so start-up focus moves keep the loaded key.
    void ClearKeyOnFocus() { clearKeyOnFocus_ = true; }

    void LoadFromSettings(const ConfigDocument& settings) override;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    void OnCommand(int id, int code) override;
    bool PreTranslateMessage(MSG& msg) override;

private:
    void ShowExtras();

    bool clearKeyOnFocus_ = false;
};

}  // namespace klikzo::ui

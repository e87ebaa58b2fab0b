#pragma once

#include "ui/pages/page.h"

namespace klikzo::ui {

// Key pressing: the key is captured by pressing it in the key field, which
// cannot be typed into.
class KeyPage : public Page {
public:
    explicit KeyPage(Session& session);

    KeyFields ReadFields() const;

    // Set by the main window once it is up: from then on the key field empties
    // when it gets the focus, so start-up focus moves keep the loaded key.
    bool clearKeyOnFocus_ = false;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    void OnCommand(int id, int code) override;
    bool PreTranslateMessage(MSG& msg) override;
};

}  // namespace klikzo::ui

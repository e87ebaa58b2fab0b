#pragma once

#include "ui/pages/page.h"

namespace klikzo::ui {

// Mouse clicking: the action, count and delay, and the start and stop buttons.
class MousePage : public Page {
public:
    explicit MousePage(Session& session);

    MouseFields ReadFields() const;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

}  // namespace klikzo::ui

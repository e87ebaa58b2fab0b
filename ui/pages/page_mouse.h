#pragma once

#include "ui/pages/page_base.h"

namespace klikzo::ui {

// Mouse clicking: the action, count and delay, and the start and stop buttons.
class CPageMouse : public CPageBase {
public:
    explicit CPageMouse(Session& session);

    MouseFields ReadFields() const;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

}  // namespace klikzo::ui

#pragma once

#include "ui/pages/page.h"

namespace klikzo::ui {

// Mouse clicking: the action, count and delay, the rhythm and hold, where the
// clicks go (the pointer, or a fixed point that can be picked, with a random
// area around it), what of that is on, and the start and stop buttons.
class MousePage : public Page {
public:
    explicit MousePage(Session& session);

    MouseFields ReadFields() const;
    // The fixed point, ticked and filled in.
    void ShowPoint(platform::Point point);

    void LoadFromSettings(const ConfigDocument& settings) override;
    void SaveToSettings(ConfigDocument& settings) const override;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    void ShowExtras();
};

}  // namespace klikzo::ui

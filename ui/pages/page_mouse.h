#pragma once

#include <string>

#include "ui/pages/page_base.h"

namespace klikzo::ui {

// Mouse clicking: the action, count and delay, and the start and stop buttons.
class CPageMouse : public CPageBase {
public:
    explicit CPageMouse(PageHost& host);

    void LoadFromSettings() override;
    void SaveToSettings() override;

    // Raw texts as shown; the run control judges them.
    std::string GetActionName() const;
    std::string GetCountText() const;
    std::string GetDelayText() const;

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

}  // namespace klikzo::ui

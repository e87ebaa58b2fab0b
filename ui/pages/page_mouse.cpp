#include "ui/pages/page_mouse.h"

#include "storage/mouse_actions.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"
#include "ui/pages/choice_list.h"

namespace klikzo::ui {

CPageMouse::CPageMouse(PageHost& host) : CPageBase(MousePageForm(), host) {}

bool CPageMouse::OnInitDialog() {
    CPageBase::OnInitDialog();
    LoadFromSettings();
    return true;
}

void CPageMouse::LoadFromSettings() {
    const ConfigDocument& settings = host_.Settings();
    const auto& actions = mouse_action_names();
    FillChoiceList(Hwnd(), IDC_MOUSE_ACTION, actions, settings.GetString("mouse_action", actions.front()));
    SetItemText(Hwnd(), IDC_MOUSE_COUNT, settings.GetString("mouse_count", "1"));
    SetItemText(Hwnd(), IDC_MOUSE_DELAY, settings.GetString("mouse_delay", "1000"));
}

void CPageMouse::SaveToSettings() {
    ConfigDocument& settings = host_.Settings();
    settings.SetString("mouse_action", GetActionName());
    settings.SetString("mouse_count", GetCountText());
    settings.SetString("mouse_delay", GetDelayText());
}

std::string CPageMouse::GetActionName() const { return GetChoiceText(Hwnd(), IDC_MOUSE_ACTION); }
std::string CPageMouse::GetCountText() const { return ItemText(Hwnd(), IDC_MOUSE_COUNT); }
std::string CPageMouse::GetDelayText() const { return ItemText(Hwnd(), IDC_MOUSE_DELAY); }

void CPageMouse::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_MOUSE_START) {
        host_.RequestStart("mouse");
    } else if (id == IDC_MOUSE_STOP) {
        host_.RequestStop();
    }
}

}  // namespace klikzo::ui

#include "ui/pages/mouse_page.h"

#include "model/mouse_actions.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

MousePage::MousePage(Session& session) : Page(MousePageForm(), session) {}

const std::vector<FieldBinding>& MousePage::Bindings() const {
    static const std::vector<FieldBinding> bindings = {
        {Setting::MouseAction, IDC_MOUSE_ACTION, FieldBinding::Kind::Choice},
        {Setting::MouseCount, IDC_MOUSE_COUNT, FieldBinding::Kind::Text},
        {Setting::MouseDelay, IDC_MOUSE_DELAY, FieldBinding::Kind::Text},
    };
    return bindings;
}

bool MousePage::OnInitDialog() {
    Page::OnInitDialog();
    const auto& actions = MouseActionNames();
    FillChoices(IDC_MOUSE_ACTION, actions, actions.front());
    return true;
}

MouseFields MousePage::ReadFields() const {
    return {ChoiceText(IDC_MOUSE_ACTION), ItemText(Hwnd(), IDC_MOUSE_COUNT), ItemText(Hwnd(), IDC_MOUSE_DELAY)};
}

void MousePage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_MOUSE_START) {
        session_.RequestStart("mouse");
    } else if (id == IDC_MOUSE_STOP) {
        session_.RequestStop();
    }
}

}  // namespace klikzo::ui

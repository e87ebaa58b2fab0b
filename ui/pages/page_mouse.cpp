/*
 * Ties three settings to the mouse page's action, count and delay controls through one binding
 * table, fills the action list when the dialog starts, and passes the two buttons' clicks to the
 * session as start and stop requests.
 */
#include "ui/pages/page_mouse.h"

#include "storage/mouse_actions.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

CPageMouse::CPageMouse(Session& session) : CPageBase(MousePageForm(), session) {}

const std::vector<FieldBinding>& CPageMouse::Bindings() const {
    static const std::vector<FieldBinding> bindings = {
        {Setting::MouseAction, IDC_MOUSE_ACTION, FieldBinding::Kind::Choice},
        {Setting::MouseCount, IDC_MOUSE_COUNT, FieldBinding::Kind::Text},
        {Setting::MouseDelay, IDC_MOUSE_DELAY, FieldBinding::Kind::Text},
    };
    return bindings;
}

bool CPageMouse::OnInitDialog() {
    CPageBase::OnInitDialog();
    const auto& actions = mouse_action_names();
    // front() needs at least one action name, so the list of names must not be empty.
    FillChoices(IDC_MOUSE_ACTION, actions, actions.front());
    return true;
}

MouseFields CPageMouse::ReadFields() const {
    // The texts go out as shown; nothing is parsed here.
    return {ChoiceText(IDC_MOUSE_ACTION), ItemText(Hwnd(), IDC_MOUSE_COUNT), ItemText(Hwnd(), IDC_MOUSE_DELAY)};
}

void CPageMouse::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_MOUSE_START) {
        session_.RequestStart("mouse");
    } else if (id == IDC_MOUSE_STOP) {
        session_.RequestStop();
    }
}

}  // namespace klikzo::ui

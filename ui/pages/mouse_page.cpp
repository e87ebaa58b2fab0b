/*
 * Edits the settings for mouse clicking and hands start, stop and point picking to the session.
 * Most fields travel through the bindings of the base page; the fixed point does not, because one
 * setting stands for a tick and two fields, so loading and saving are extended for it. ReadFields
 * gathers the current state of the controls for both saving and the extras summary.
 */
#include "ui/pages/mouse_page.h"

#include "model/mouse_actions.h"
#include "session/rules/extras_rules.h"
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
        {Setting::MouseJitter, IDC_MOUSE_JITTER, FieldBinding::Kind::Text},
        {Setting::MouseHold, IDC_MOUSE_HOLD, FieldBinding::Kind::Text},
        {Setting::MouseArea, IDC_MOUSE_AREA, FieldBinding::Kind::Text},
    };
    return bindings;
}

bool MousePage::OnInitDialog() {
    Page::OnInitDialog();
    const auto& actions = MouseActionNames();
    // The first action is the starting choice, so the list of names must not be empty.
    FillChoices(IDC_MOUSE_ACTION, actions, actions.front());
    return true;
}

// The point is one setting, "X,Y", or empty for the pointer.
void MousePage::LoadFromSettings(const ConfigDocument& settings) {
    Page::LoadFromSettings(settings);
    const std::string point = settings.GetString(Setting::MousePoint);
    // "120,45" has its comma at index 3 and gives X "120" and Y "45". "120" has none and gives X
    // "120" and an empty Y. An empty setting clears the tick and both fields.
    const size_t comma = point.find(',');
    SetItemChecked(Hwnd(), IDC_MOUSE_FIXED_POINT, !point.empty());
    SetItemText(Hwnd(), IDC_MOUSE_X, comma == std::string::npos ? point : point.substr(0, comma));
    SetItemText(Hwnd(), IDC_MOUSE_Y, comma == std::string::npos ? std::string() : point.substr(comma + 1));
    ShowExtras();
}

void MousePage::SaveToSettings(ConfigDocument& settings) const {
    Page::SaveToSettings(settings);
    const MouseFields fields = ReadFields();
    // Without the tick the setting becomes empty, so numbers left in X and Y are not kept. With
    // the tick and two empty fields it becomes ",", which loads again as a ticked box with empty
    // fields.
    settings.SetString(Setting::MousePoint, fields.fixedPoint ? fields.x + "," + fields.y : std::string());
}

MouseFields MousePage::ReadFields() const {
    MouseFields fields;
    fields.action = ChoiceText(IDC_MOUSE_ACTION);
    fields.count = ItemText(Hwnd(), IDC_MOUSE_COUNT);
    fields.delay = ItemText(Hwnd(), IDC_MOUSE_DELAY);
    fields.jitter = ItemText(Hwnd(), IDC_MOUSE_JITTER);
    fields.hold = ItemText(Hwnd(), IDC_MOUSE_HOLD);
    fields.fixedPoint = IsItemChecked(Hwnd(), IDC_MOUSE_FIXED_POINT);
    fields.x = ItemText(Hwnd(), IDC_MOUSE_X);
    fields.y = ItemText(Hwnd(), IDC_MOUSE_Y);
    fields.area = ItemText(Hwnd(), IDC_MOUSE_AREA);
    return fields;
}

// Changes the controls only; the point reaches the settings with the next SaveToSettings.
void MousePage::ShowPoint(platform::Point point) {
    SetItemChecked(Hwnd(), IDC_MOUSE_FIXED_POINT, true);
    SetItemText(Hwnd(), IDC_MOUSE_X, std::to_string(point.x));
    SetItemText(Hwnd(), IDC_MOUSE_Y, std::to_string(point.y));
    ShowExtras();
}

void MousePage::ShowExtras() { SetItemText(Hwnd(), IDC_MOUSE_EXTRAS, MouseExtrasSummary(ReadFields())); }

void MousePage::OnCommand(int id, int code) {
    // Taken from whichever field sends it, without looking at the id.
    if (code == EN_CHANGE) {
        ShowExtras();
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_MOUSE_START: session_.RequestStart(PageId::Mouse); break;
        case IDC_MOUSE_STOP: session_.RequestStop(); break;
        case IDC_MOUSE_PICK: session_.PickPoint(); break;
        // A click on the check box sends no EN_CHANGE, so the summary is refreshed here.
        case IDC_MOUSE_FIXED_POINT: ShowExtras(); break;
        default: break;
    }
}

}  // namespace klikzo::ui

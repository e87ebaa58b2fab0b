/*
 * Captures a key and its press settings in edit fields and passes start and stop to the session.
 * The bindings let the base page copy the fields to and from the settings, while ReadFields takes
 * them straight from the controls. The extras line is worked out from those same fields, so it has
 * to be refreshed after they change.
 */
#include "ui/pages/key_page.h"

#include "model/key_names.h"
#include "session/rules/extras_rules.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

KeyPage::KeyPage(Session& session) : Page(KeyPageForm(), session) {}

const std::vector<FieldBinding>& KeyPage::Bindings() const {
    // Built on the first call and then reused, so the returned reference stays valid.
    static const std::vector<FieldBinding> bindings = {
        {Setting::KeyKey, IDC_KEY_NAME, FieldBinding::Kind::Text},
        {Setting::KeyCount, IDC_KEY_COUNT, FieldBinding::Kind::Text},
        {Setting::KeyDelay, IDC_KEY_DELAY, FieldBinding::Kind::Text},
        {Setting::KeyJitter, IDC_KEY_JITTER, FieldBinding::Kind::Text},
        {Setting::KeyHold, IDC_KEY_HOLD, FieldBinding::Kind::Text},
    };
    return bindings;
}

void KeyPage::LoadFromSettings(const ConfigDocument& settings) {
    // The base fills the fields first, because ShowExtras reads them back from the controls.
    Page::LoadFromSettings(settings);
    ShowExtras();
}

void KeyPage::ShowExtras() { SetItemText(Hwnd(), IDC_KEY_EXTRAS, KeyExtrasSummary(ReadFields())); }

KeyFields KeyPage::ReadFields() const {
    KeyFields fields;
    fields.key = ItemText(Hwnd(), IDC_KEY_NAME);
    fields.count = ItemText(Hwnd(), IDC_KEY_COUNT);
    fields.delay = ItemText(Hwnd(), IDC_KEY_DELAY);
    fields.jitter = ItemText(Hwnd(), IDC_KEY_JITTER);
    fields.hold = ItemText(Hwnd(), IDC_KEY_HOLD);
    return fields;
}

void KeyPage::OnCommand(int id, int code) {
    if (id == IDC_KEY_NAME && code == EN_SETFOCUS) {
        // If the focus then leaves without a named key being pressed, the field stays empty and
        // ReadFields returns an empty key.
        if (clearKeyOnFocus_) SetItemText(Hwnd(), IDC_KEY_NAME, "");
        return;
    }
    // Of the fields here, only these two refresh the summary when edited.
    if ((id == IDC_KEY_JITTER || id == IDC_KEY_HOLD) && code == EN_CHANGE) {
        ShowExtras();
        return;
    }
    if (code != BN_CLICKED) return;
    if (id == IDC_KEY_START) {
        session_.RequestStart(PageId::Key);
    } else if (id == IDC_KEY_STOP) {
        session_.RequestStop();
    }
}

// Key-downs in the key field name the key instead of typing; Windows reports
// the generic Shift, Ctrl and Alt codes here, so those come out without a side.
bool KeyPage::PreTranslateMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    HWND field = Item(IDC_KEY_NAME);
    if (!field || msg.hwnd != field) return false;
    // Tab moves on and Alt+F4 closes the program, as everywhere; every other key is captured.
    if (msg.wParam == VK_TAB || (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4)) return false;
    const std::string name = KeyNameOrEmpty(static_cast<int>(msg.wParam));
    // A key without a name leaves the field as it was, but the message is still swallowed.
    if (!name.empty()) SetWindowTextUtf8(field, name);
    return true;
}

}  // namespace klikzo::ui

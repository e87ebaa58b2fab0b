/*
 * Lets the user capture a key and set a count and delay, and asks the host to start or stop. The
 * fields hold the working values: they are loaded from the host's settings when the dialog is
 * created and copied back by SaveToSettings. The getters read the controls directly, so they also
 * return edits not yet stored.
 */
#include "ui/pages/page_key.h"

#include "storage/key_names.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

CPageKey::CPageKey(PageHost& host) : CPageBase(KeyPageForm(), host) {}

bool CPageKey::OnInitDialog() {
    CPageBase::OnInitDialog();
    // The controls exist by now, so they can be filled.
    LoadFromSettings();
    return true;
}

void CPageKey::LoadFromSettings() {
    const ConfigDocument& settings = host_.Settings();
    SetItemText(Hwnd(), IDC_KEY_NAME, settings.GetString("key_key", "D"));
    SetItemText(Hwnd(), IDC_KEY_COUNT, settings.GetString("key_count", "5"));
    SetItemText(Hwnd(), IDC_KEY_DELAY, settings.GetString("key_delay", "100"));
}

void CPageKey::SaveToSettings() {
    ConfigDocument& settings = host_.Settings();
    // The texts are stored as they stand in the fields, without a check or conversion, under the
    // names that LoadFromSettings reads.
    settings.SetString("key_key", GetKeyText());
    settings.SetString("key_count", GetCountText());
    settings.SetString("key_delay", GetDelayText());
}

std::string CPageKey::GetKeyText() const { return ItemText(Hwnd(), IDC_KEY_NAME); }
std::string CPageKey::GetCountText() const { return ItemText(Hwnd(), IDC_KEY_COUNT); }
std::string CPageKey::GetDelayText() const { return ItemText(Hwnd(), IDC_KEY_DELAY); }

void CPageKey::OnCommand(int id, int code) {
    if (id == IDC_KEY_NAME && code == EN_SETFOCUS) {
        // Until m_clearKeyOnFocus is set, gaining the focus leaves the loaded key alone.
        if (m_clearKeyOnFocus) SetItemText(Hwnd(), IDC_KEY_NAME, "");
        return;
    }
    // Edit controls send their notifications here too; only clicks go on to the buttons.
    if (code != BN_CLICKED) return;
    if (id == IDC_KEY_START) {
        host_.RequestStart("key");
    } else if (id == IDC_KEY_STOP) {
        host_.RequestStop();
    }
}

// Key-downs in the key field name the key instead of typing; Windows reports
// the generic Shift, Ctrl and Alt codes here, so those come out without a side.
bool CPageKey::PreTranslateMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    HWND field = Item(IDC_KEY_NAME);
    if (!field || msg.hwnd != field) return false;
    // Left to the normal handling, so that Tab still moves the focus out of the field.
    if (msg.wParam == VK_TAB) return false;
    const std::string name = vk_name_or_empty(static_cast<int>(msg.wParam));
    // A key without a name changes nothing in the field, yet it is swallowed as well.
    if (!name.empty()) SetWindowTextUtf8(field, name);
    return true;
}

}  // namespace klikzo::ui

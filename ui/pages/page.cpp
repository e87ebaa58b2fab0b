/*
 * Copies values between controls and settings by walking the table of bindings that a derived page
 * supplies, and paints the page white. Drop-down lists need one more piece of state: the entries
 * last put into each list are kept in choices_, and texts are matched against those. A list must
 * therefore be filled through FillChoices before settings are loaded or a text is chosen, or there
 * is nothing to match.
 */
#include "ui/pages/page.h"

#include "session/rules/choice_rules.h"
#include "session/rules/macro_slots.h"
#include "ui/forms/control_ids.h"
#include "ui/framework/controls.h"

namespace klikzo::ui {

namespace {

// Controls without a case of their own, including labels that share one id, get black.
COLORREF TextColourOf(int id) {
    switch (id) {
        case IDC_MOUSE_HINT:
        case IDC_KEY_HINT:
        case IDC_REC_HINT:
        case IDC_MACRO_HINT:
        case IDC_SEQ_HINT:
            return RGB(64, 64, 64);
        case IDC_KEY_PROMPT:
            return RGB(96, 96, 96);
        case IDC_MOUSE_EXTRAS:
        case IDC_KEY_EXTRAS:
            return RGB(0, 85, 164);  // the extras that are on, in the completed status's blue
        default:
            return RGB(0, 0, 0);
    }
}

std::string StoredText(const ConfigDocument& settings, const FieldBinding& b) {
    // A negative slot, the default of a binding, means a plain setting. With a slot, Macros reads
    // the key table and any other setting reads the file table, so a binding with a slot must be
    // for one of these two.
    if (b.slot < 0) return settings.GetString(b.setting);
    return b.setting == Setting::Macros ? settings.GetMacroKey(b.slot) : settings.GetMacroFile(b.slot);
}

}  // namespace

void Page::LoadFromSettings(const ConfigDocument& settings) {
    HWND page = Hwnd();
    for (const FieldBinding& b : Bindings()) {
        switch (b.kind) {
            case FieldBinding::Kind::Text:
                SetItemText(page, b.control, StoredText(settings, b));
                break;
            case FieldBinding::Kind::Check:
                SetItemChecked(page, b.control, settings.GetBool(b.setting));
                break;
            // For a list that was never filled, choices_[...] adds an empty set of entries, so the
            // stored text cannot be found.
            case FieldBinding::Kind::Choice:
                // A stored text that no entry equals chooses entry 0.
                SelectEntry(page, b.control, ListKind::DropDown,
                            StoredChoiceIndex(choices_[b.control], StoredText(settings, b)));
                break;
        }
    }
}

void Page::SaveToSettings(ConfigDocument& settings) const {
    HWND page = Hwnd();
    for (const FieldBinding& b : Bindings()) {
        if (b.kind == FieldBinding::Kind::Check) {
            settings.SetBool(b.setting, IsItemChecked(page, b.control));
            continue;
        }
        // Check boxes are done by now, so what is not a text field is a drop-down list and gives
        // its chosen entry.
        const std::string text =
            b.kind == FieldBinding::Kind::Text ? ItemText(page, b.control) : ChoiceText(b.control);
        if (b.slot < 0) {
            settings.SetString(b.setting, text);
        } else if (b.setting == Setting::Macros) {
            // The same split by slot and setting as in StoredText, so that a value is saved to the
            // table it was loaded from.
            settings.SetMacroKey(b.slot, text);
        } else {
            settings.SetMacroFile(b.slot, text);
        }
    }
}

void Page::FillChoices(int id, const std::vector<std::string>& entries, const std::string& current) {
    ResetEntries(Hwnd(), id, ListKind::DropDown, entries);
    SelectEntry(Hwnd(), id, ListKind::DropDown, ChoiceIndexOrFirst(entries, current));
    // Kept in the same order as in the list, so an index found here is valid in the control. With
    // entries A, B, C, the text "b" is found at index 1.
    choices_[id] = entries;
}

bool Page::ChooseMatching(int id, const std::string& text) {
    // An id that was never filled gets an empty set of entries here, and the answer is false.
    const int index = FindIgnoringAsciiCase(choices_[id], text);
    if (index < 0) return false;
    SelectEntry(Hwnd(), id, ListKind::DropDown, index);
    return true;
}

std::string Page::ChoiceText(int id) const {
    // Messages to a missing control answer 0, which would read as entry 0.
    if (!Item(id)) return {};
    const int index = SelectedEntry(Hwnd(), id, ListKind::DropDown);
    // A negative index means that nothing is chosen.
    return index < 0 ? std::string() : EntryText(Hwnd(), id, ListKind::DropDown, index);
}

bool Page::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // Read-only and disabled edits also ask through WM_CTLCOLORSTATIC; they keep the default.
            HWND control = reinterpret_cast<HWND>(lParam);
            // Room for 15 characters and the terminator. A longer class name is cut off and then
            // matches neither name below.
            wchar_t className[16] = {};
            GetClassNameW(control, className, 16);
            if (lstrcmpiW(className, L"Static") != 0 && lstrcmpiW(className, L"Button") != 0) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, TextColourOf(GetDlgCtrlID(control)));
            // Windows paints the control's background with this brush. A stock object is not owned
            // by the page and needs no deletion.
            result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
            return true;
        }
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(Hwnd(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            // Tells Windows that the background is done, so it does not erase it again in the
            // dialog colour.
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace klikzo::ui

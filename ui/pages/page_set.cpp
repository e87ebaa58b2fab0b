/*
 * Creates the tab pages on demand and keeps them in step with shared state: hint font, start
 * button state, hotkey names and the focus rule of the key field. The setters store the new value
 * first and then apply it to the pages that exist; Build applies the stored values to a page made
 * later. Loading and storing fields skip pages without a window.
 */
#include "ui/pages/page_set.h"

#include "session/rules/hotkey_rules.h"
#include "ui/forms/control_ids.h"
#include "ui/forms/dialog_templates.h"
#include "ui/framework/controls.h"
#include "ui/pages/key_page.h"
#include "ui/pages/macro_page.h"
#include "ui/pages/mouse_page.h"
#include "ui/pages/recording_page.h"
#include "ui/pages/sequence_page.h"

namespace klikzo::ui {

namespace {

// Indexed like pages_: mouse, key, recordings, macros, sequence. The 0 marks the macro page, which
// has no start button to switch.
constexpr int kStartButtons[PageSet::kCount] = {IDC_MOUSE_START, IDC_KEY_START, IDC_REC_START, 0,
                                                    IDC_SEQ_START};
constexpr int kHintLabels[] = {IDC_MOUSE_HINT, IDC_KEY_HINT, IDC_REC_HINT, IDC_MACRO_HINT, IDC_SEQ_HINT, IDC_KEY_PROMPT};

// The order of the cases must agree with FormOf, kStartButtons and the casts in Mouse() to Seq();
// a static_cast to the wrong page type is not caught at run time.
std::unique_ptr<Page> MakePage(size_t index, Session& session) {
    switch (index) {
        case 0: return std::make_unique<MousePage>(session);
        case 1: return std::make_unique<KeyPage>(session);
        case 2: return std::make_unique<RecordingPage>(session);
        case 3: return std::make_unique<MacroPage>(session);
        default: return std::make_unique<SequencePage>(session);
    }
}

}  // namespace

PageSet::PageSet(Session& session) : session_(session) {}

PageSet::~PageSet() = default;

const DialogForm& PageSet::FormOf(size_t index) {
    switch (index) {
        case 0: return MousePageForm();
        case 1: return KeyPageForm();
        case 2: return RecPageForm();
        case 3: return MacroPageForm();
        default: return SeqPageForm();
    }
}

Page& PageSet::Get(size_t index) const {
    if (!pages_[index]) Build(index);
    return *pages_[index];
}

MousePage& PageSet::Mouse() const { return static_cast<MousePage&>(Get(0)); }
KeyPage& PageSet::Key() const { return static_cast<KeyPage&>(Get(1)); }
RecordingPage& PageSet::Rec() const { return static_cast<RecordingPage&>(Get(2)); }
MacroPage& PageSet::Macro() const { return static_cast<MacroPage&>(Get(3)); }
SequencePage& PageSet::Seq() const { return static_cast<SequencePage&>(Get(4)); }

void PageSet::Build(size_t index) const {
    std::unique_ptr<Page> page = MakePage(index, session_);
    // A page that could not be created stays an object without a window: its
    // fields read empty and the rest of the window goes on working.
    if (parent_) page->Create(parent_);
    // Stored before the steps below, because they reach the page through pages_; Key(), Rec() and
    // Macro() would otherwise find the slot empty and build again without end.
    pages_[index] = std::move(page);
    Page& built = *pages_[index];
    if (!built.Hwnd()) return;
    ApplyHintFont(built);
    ApplyStartButton(index);
    if (startName_ != "F8" || stopName_ != "F9") ApplyHotkeyNames(index);  // else as the form has them
    if (index == 1 && clearKeyOnFocus_) Key().ClearKeyOnFocus();
    if (index == 2) Rec().RefreshList();
    if (index == 3) Macro().RefreshFileChoices();
    built.LoadFromSettings(session_.Settings());
}

void PageSet::ApplyHintFont(Page& page) const {
    if (!hintFont_) return;
    for (const int id : kHintLabels) {
        // Each label id is tried on the page; those the page does not have give null and are
        // passed over.
        if (HWND label = page.Item(id)) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(hintFont_), TRUE);
    }
}

void PageSet::ApplyStartButton(size_t index) const {
    if (kStartButtons[index] != 0 && pages_[index]->Hwnd()) {
        EnableItem(pages_[index]->Hwnd(), kStartButtons[index], startEnabled_);
    }
}

void PageSet::ApplyHotkeyNames(size_t index) const {
    // Starts from the form's text, not from the button's present one: once F8 has been replaced by
    // F6, say, a second change would find no F8 left to replace.
    for (const ControlForm& control : FormOf(index).controls) {
        const bool namesAHotkey = control.text.find("F8") != std::string::npos ||
                                  control.text.find("F9") != std::string::npos;
        if (control.kind != ControlKind::PushButton || !namesAHotkey) continue;
        std::string named = NameHotkeys(control.text, startName_, stopName_);
        // A long key name leaves the button its action alone; the hint line names the key.
        const size_t key = named.find(" (");
        // If the full text does not fit, it is cut at the bracket: "Start (Ctrl+Shift+F8)" becomes
        // "Start".
        if (key != std::string::npos && !ButtonTextFits(pages_[index]->Item(control.id), named)) named.erase(key);
        SetItemText(pages_[index]->Hwnd(), control.id, named);
    }
}

void PageSet::SetHotkeyNames(const std::string& start, const std::string& stop) {
    if (start == startName_ && stop == stopName_) return;
    startName_ = start;
    stopName_ = stop;
    for (size_t i = 0; i < kCount; ++i) {
        if (pages_[i] && pages_[i]->Hwnd()) ApplyHotkeyNames(i);
    }
}

void PageSet::SetHintFont(HFONT font) {
    hintFont_ = font;
    for (const auto& page : pages_) {
        if (page && page->Hwnd()) ApplyHintFont(*page);
    }
}

void PageSet::EnableStartButtons(bool enable) {
    startEnabled_ = enable;
    for (size_t i = 0; i < kCount; ++i) {
        if (pages_[i]) ApplyStartButton(i);
    }
}

void PageSet::ClearKeyFieldOnFocus() {
    clearKeyOnFocus_ = true;
    // Tested first because Key() would build the page; a later build reads the flag.
    if (pages_[1]) Key().ClearKeyOnFocus();
}

void PageSet::RefreshRecordingLists() {
    if (pages_[2]) Rec().RefreshList();
    if (pages_[3]) Macro().RefreshFileChoices();
}

void PageSet::ShowFields(const ConfigDocument& settings) {
    for (const auto& page : pages_) {
        if (page && page->Hwnd()) page->LoadFromSettings(settings);
    }
}

void PageSet::StoreFields(ConfigDocument& settings) const {
    for (const auto& page : pages_) {
        // A page without a window reads as empty fields, and storing those would overwrite the
        // settings with nothing.
        if (page && page->Hwnd()) page->SaveToSettings(settings);
    }
}

void PageSet::DestroyAll() {
    for (const auto& page : pages_) {
        // The page objects stay in pages_; just their windows go.
        if (page && page->Hwnd()) DestroyWindow(page->Hwnd());
    }
}

}  // namespace klikzo::ui

/*
 * Writes a dialog form as the binary extended template that Windows' indirect dialog calls read.
 * ClassOf and DialogStyleBits turn the form's kinds into window classes and styles, and Writer
 * appends the fields as 16-bit words to the vector that DialogTemplate owns. The order of the
 * writes is the format itself: Windows finds a field by what precedes it, so one left out, added
 * or moved shifts what follows.
 */
#include "ui/framework/dialog_template_builder.h"

#include <commctrl.h>

#include "platform/utf.h"

namespace klikzo::ui {

namespace {

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassOf(ControlKind kind) {
    switch (kind) {
        // SS_NOPREFIX shows an ampersand in the text as it is, instead of underlining the letter
        // after it.
        case ControlKind::LabelLeft: return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
        case ControlKind::LabelRight: return {L"STATIC", SS_RIGHT | SS_NOPREFIX, 0};
        case ControlKind::LabelCentre: return {L"STATIC", SS_CENTER | SS_NOPREFIX, 0};
        case ControlKind::RadioButton: return {L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
        case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case ControlKind::PushButton: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::DefaultPushButton: return {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::TextField: return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::DigitsField: return {L"EDIT", ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::DropDownList: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case ControlKind::DropDownField:
            return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
        case ControlKind::ListBox:
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::ListView:
            return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case ControlKind::VirtualListView:
            // With LVS_OWNERDATA the list stores no rows and asks its parent for their text by
            // notification. Without LVS_SINGLESEL, unlike the plain list view above, several rows
            // can be selected.
            return {WC_LISTVIEWW,
                    LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::Icon: return {L"STATIC", SS_ICON | SS_REALSIZEIMAGE, 0};
        // Its pages are its children; it paints around them.
        case ControlKind::TabControl: return {WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0};
    }
    return {L"STATIC", 0, 0};
}

class Writer {
public:
    explicit Writer(std::vector<WORD>& words) : words_(words) {}
    void Word(WORD w) { words_.push_back(w); }
    // The low word goes first, as a DWORD lies in memory: 0x50010000 is written as 0x0000, then
    // 0x5001.
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Short(int v) { Word(static_cast<WORD>(static_cast<short>(v))); }
    void String(const std::wstring& s) {
        for (const wchar_t c : s) Word(static_cast<WORD>(c));
        Word(0);
    }
    void AlignDword() {
        // An even count of words is a multiple of four bytes: 33 words are padded to 34, while 34
        // stay as they are.
        if (words_.size() % 2 != 0) Word(0);
    }

private:
    std::vector<WORD>& words_;
};

// Each style here has DS_SETFONT, because the constructor always writes the font fields; without
// the bit Windows would take them for the start of the first control.
DWORD DialogStyleBits(DialogStyle style) {
    switch (style) {
        case DialogStyle::MainWindow:
            return DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        case DialogStyle::Popup: return DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        case DialogStyle::Resizable:
            return DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                   WS_CLIPCHILDREN;
        case DialogStyle::ChildPage: return DS_CONTROL | DS_SETFONT | WS_CHILD | WS_CLIPSIBLINGS;
    }
    return 0;
}

}  // namespace

DialogTemplate::DialogTemplate(const DialogForm& form) {
    Writer w(words_);
    w.Word(1);       // dlgVer
    w.Word(0xFFFF);  // signature: extended template
    w.Dword(0);      // helpID
    // Lets the parent dialog's Tab navigation step into the page's own controls.
    w.Dword(form.style == DialogStyle::ChildPage ? WS_EX_CONTROLPARENT : 0);
    w.Dword(DialogStyleBits(form.style));
    // Windows reads exactly this many items, so the count must match the loop below.
    w.Word(static_cast<WORD>(form.controls.size()));
    w.Short(0);
    w.Short(0);
    w.Short(form.cx);
    w.Short(form.cy);
    w.Word(0);  // no menu
    w.Word(0);  // the standard dialog class
    w.String(platform::Utf8ToWide(form.caption));
    w.Word(static_cast<WORD>(form.pointSize));
    w.Word(FW_NORMAL);
    w.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, charset
    w.String(platform::Utf8ToWide(form.fontFace));
    for (const ControlForm& control : form.controls) {
        const ControlClass cls = ClassOf(control.kind);
        // Each item must start on a DWORD boundary, and the strings before it can end on an odd
        // word.
        w.AlignDword();
        w.Dword(0);  // helpID
        w.Dword(cls.exStyle);
        w.Dword(WS_CHILD | WS_VISIBLE | cls.style | (control.groupStart ? WS_GROUP : 0));
        w.Short(control.x);
        w.Short(control.y);
        w.Short(control.cx);
        w.Short(control.cy);
        // The extended template holds the id as a DWORD, where the plain one has a WORD.
        w.Dword(static_cast<DWORD>(control.id));
        w.String(cls.name);
        w.String(platform::Utf8ToWide(control.text));
        w.Word(0);  // no creation data
    }
}

}  // namespace klikzo::ui

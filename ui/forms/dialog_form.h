#pragma once

#include <string>
#include <vector>

namespace klikzo::ui {

// What a control is, in the words of the window it sits in; the Win32 builder
// turns each kind into its class and styles.
enum class ControlKind {
    LabelLeft,
    LabelRight,
    LabelCentre,
    RadioButton,       // automatic; the first of a group starts the group
    CheckBox,          // automatic
    PushButton,
    DefaultPushButton,
    TextField,         // scrolls horizontally
    DigitsField,       // refuses typed characters other than digits
    DropDownList,      // choose only, no typing
    DropDownField,     // choose or type
    ListBox,           // unsorted, reports double clicks
    ListView,          // report view with column headers, one row chosen at a time
    VirtualListView,   // the same with many rows chosen, each row's text asked for as it shows
    TabControl,
    Icon,              // shows the icon its window gives it
};

// One control of a dialog template, in dialog units.
struct ControlForm {
    int id;  // -1: a label without behaviour
    ControlKind kind;
    std::string text;
    int x, y, cx, cy;
    bool groupStart = false;
};

enum class DialogStyle {
    MainWindow,  // caption, system menu, minimise box, modal frame
    Popup,       // caption, system menu, modal frame
    Resizable,   // a window of its own beside the main one: caption, sizing frame, minimise and maximise
    ChildPage,   // no caption, clipped against its siblings
};

// A dialog template as data: the tests read it without opening a window.
struct DialogForm {
    int id;
    DialogStyle style;
    std::string caption;
    int cx, cy;
    std::string fontFace;
    int pointSize;
    std::vector<ControlForm> controls;

    const ControlForm* Find(int controlId) const {
        for (const auto& c : controls) {
            if (c.id == controlId) return &c;
        }
        return nullptr;
    }
};

}  // namespace klikzo::ui

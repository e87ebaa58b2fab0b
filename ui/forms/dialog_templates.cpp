/*
 * Describes Klikzo's main window, tab pages and dialogs as plain data, without touching Win32.
 * Each function builds its form on the first call and afterwards returns a reference to the same
 * constant object, so callers may keep the pointer or reference while the program runs. Controls
 * are listed as id, kind, text, x, y, width and height, in dialog units, with an optional mark for
 * the start of a group. The order of the list matters as well: in a Win32 dialog it is the order
 * in which Tab moves.
 */
#include "ui/forms/dialog_templates.h"

#include "ui/forms/control_ids.h"

namespace klikzo::ui {

namespace {

using K = ControlKind;
// Dialog units are derived from the font, so another face or point size rescales all of these
// windows, not just their text.
constexpr char kFont[] = "微软雅黑";
// The same line stands on all five tab pages: a count of 0 means no limit, and 1 second is 1000
// milliseconds.
constexpr char kCountHint[] = "次数填0表示无限次，1秒=1000毫秒";
// Used by the mouse, key, recording and sequence pages. The label boxes are 50 to 62 units wide,
// so a longer text has to fit the 50 of the sequence page.
constexpr char kJitterLabel[] = "随机浮动 ±:";

}  // namespace

// The frame around the tab pages: mode and profile on top, tabs in the middle, status, hint and
// hotkeys below. Empty texts are places for the window code to fill.
const DialogForm& MainDialogForm() {
    // The first radio starts a group and the profile list starts the next, which closes the radio
    // group after three buttons; without the second mark the group would run on into the controls
    // that follow. The bottom row is tight: fields and buttons from x 128 on end at 160, 208 and
    // 254, with 2 to 4 units between them, so a wider control there pushes the rest. A drop-down's
    // height covers its opened list: 120 for the profiles, not the closed box.
    static const DialogForm form{
        IDD_MAIN, DialogStyle::MainWindow, "Klikzo", 264, 261, kFont, 9,
        {
            {IDC_BANNER, K::LabelCentre, "点击没有反应就用游戏模式", 8, 7, 202, 13},
            {IDC_RUN_OPTIONS, K::PushButton, "选项…", 214, 6, 42, 15},
            {IDC_MODE_OFFICE, K::RadioButton, "办公模式", 18, 26, 52, 10, true},
            {IDC_MODE_GAME, K::RadioButton, "游戏模式", 76, 26, 52, 10},
            {IDC_MODE_POST, K::RadioButton, "游戏模式2", 134, 26, 52, 10},
            // The profiles sit beside the radios, where the window has room to spare.
            {IDC_PROFILE, K::DropDownList, "", 190, 25, 44, 120, true},
            {IDC_PROFILE_MENU, K::PushButton, "…", 236, 25, 16, 12},
            {IDC_MODE_DESCRIPTION, K::LabelLeft, "", 12, 40, 240, 9, true},
            {IDC_TABS, K::TabControl, "", 6, 54, 252, 150, true},
            {IDC_STATUS, K::LabelCentre, "未执行", 8, 208, 248, 13},
            {IDC_HINT, K::LabelCentre, "按F8启动鼠标连点，按F9停止", 8, 224, 248, 13},
            {IDC_START_HOTKEY_LABEL, K::LabelLeft, "启动热键:", 10, 243, 36, 10},
            {IDC_START_HOTKEY, K::TextField, "", 48, 241, 32, 13},
            {IDC_STOP_HOTKEY_LABEL, K::LabelLeft, "停止热键:", 90, 243, 36, 10},
            {IDC_STOP_HOTKEY, K::TextField, "", 128, 241, 32, 13},
            {IDC_HOLD_TO_RUN, K::CheckBox, "按住运行", 164, 243, 44, 10},
            {IDC_SAVE_HOTKEYS, K::PushButton, "保存热键", 210, 240, 44, 15},
        }};
    return form;
}

// Settings for repeated clicks: type, count, delay, random spread, hold time and an optional fixed
// point with a radius around it.
const DialogForm& MousePageForm() {
    // Input rows are 17 units apart, at y 12, 29, 46, 63, 80 and 97. Labels sit 3 lower than a
    // field, so that their text lines up with the text inside it, except in the X and Y row, where
    // it is 2. Right-aligned labels end at x 64, 4 units before the fields at 68. X and Y are
    // TextFields because a DigitsField refuses the minus sign, and screen coordinates left of or
    // above the main monitor are negative.
    static const DialogForm form{IDD_PAGE_MOUSE, DialogStyle::ChildPage, "", 252, 160, kFont, 9,
                                 {
                                     {IDC_MOUSE_ACTION_LABEL, K::LabelRight, "点击类型:", 24, 15, 40, 10},
                                     {IDC_MOUSE_ACTION, K::DropDownList, "", 68, 12, 84, 120},
                                     {IDC_MOUSE_COUNT_LABEL, K::LabelRight, "点击:", 24, 32, 40, 10},
                                     {IDC_MOUSE_COUNT, K::DigitsField, "", 68, 29, 84, 13},
                                     {IDC_MOUSE_COUNT_UNIT, K::LabelLeft, "次", 156, 32, 24, 10},
                                     {IDC_MOUSE_DELAY_LABEL, K::LabelRight, "每次延迟:", 24, 49, 40, 10},
                                     {IDC_MOUSE_DELAY, K::DigitsField, "", 68, 46, 84, 13},
                                     {IDC_MOUSE_DELAY_UNIT, K::LabelLeft, "毫秒", 156, 49, 24, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, kJitterLabel, 4, 66, 60, 10},
                                     {IDC_MOUSE_JITTER, K::DigitsField, "", 68, 63, 44, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 116, 66, 24, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "按住:", 140, 66, 32, 10},
                                     {IDC_MOUSE_HOLD, K::DigitsField, "", 176, 63, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 216, 66, 24, 10},
                                     {IDC_MOUSE_FIXED_POINT, K::CheckBox, "固定位置", 20, 82, 48, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "X", 68, 82, 10, 10},
                                     {IDC_MOUSE_X, K::TextField, "", 80, 80, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelRight, "Y", 118, 82, 10, 10},
                                     {IDC_MOUSE_Y, K::TextField, "", 130, 80, 36, 13},
                                     {IDC_MOUSE_PICK, K::PushButton, "拾取", 172, 79, 40, 15},
                                     {IDC_STATIC_LABEL, K::LabelRight, "随机范围:", 4, 100, 60, 10},
                                     {IDC_MOUSE_AREA, K::DigitsField, "", 68, 97, 44, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "像素（半径）", 116, 100, 60, 10},
                                     {IDC_MOUSE_EXTRAS, K::LabelCentre, "", 0, 115, 252, 10},
                                     {IDC_MOUSE_HINT, K::LabelCentre, kCountHint, 0, 128, 252, 10},
                                     {IDC_MOUSE_START, K::PushButton, "启动 (F8)", 62, 141, 54, 15},
                                     {IDC_MOUSE_STOP, K::PushButton, "停止 (F9)", 122, 141, 54, 15},
                                 }};
    return form;
}

// The mouse page's layout for a key, without the rows for the fixed point and the random area.
const DialogForm& KeyPageForm() {
    // Those two missing rows of 17 units are why everything from the extras line down stands 34
    // higher than on the mouse page: the hint is at 94 instead of 128, the buttons at 107 instead
    // of 141, and the page is 126 high instead of 160. A row added here has to move all of these
    // and the height.
    static const DialogForm form{IDD_PAGE_KEY, DialogStyle::ChildPage, "", 252, 126, kFont, 9,
                                 {
                                     {IDC_KEY_LABEL, K::LabelRight, "按键:", 24, 15, 40, 10},
                                     {IDC_KEY_NAME, K::TextField, "", 68, 12, 52, 13},
                                     {IDC_KEY_PROMPT, K::LabelLeft, "按下要按的键", 124, 15, 80, 10},
                                     {IDC_KEY_COUNT_LABEL, K::LabelRight, "点击:", 24, 32, 40, 10},
                                     {IDC_KEY_COUNT, K::DigitsField, "", 68, 29, 84, 13},
                                     {IDC_KEY_COUNT_UNIT, K::LabelLeft, "次", 156, 32, 24, 10},
                                     {IDC_KEY_DELAY_LABEL, K::LabelRight, "每次延迟:", 24, 49, 40, 10},
                                     {IDC_KEY_DELAY, K::DigitsField, "", 68, 46, 84, 13},
                                     {IDC_KEY_DELAY_UNIT, K::LabelLeft, "毫秒", 156, 49, 24, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, kJitterLabel, 4, 66, 60, 10},
                                     {IDC_KEY_JITTER, K::DigitsField, "", 68, 63, 44, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 116, 66, 24, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "按住:", 140, 66, 32, 10},
                                     {IDC_KEY_HOLD, K::DigitsField, "", 176, 63, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 216, 66, 24, 10},
                                     {IDC_KEY_EXTRAS, K::LabelCentre, "", 0, 81, 252, 10},
                                     {IDC_KEY_HINT, K::LabelCentre, kCountHint, 0, 94, 252, 10},
                                     {IDC_KEY_START, K::PushButton, "启动 (F8)", 62, 107, 54, 15},
                                     {IDC_KEY_STOP, K::PushButton, "停止 (F9)", 122, 107, 54, 15},
                                 }};
    // The same object at each call; initialising a local static is thread-safe, so the first call
    // may come from any thread.
    return form;
}

// The list of recordings with its switches on the right, the commands below it and the replay
// settings at the bottom. One tick box chooses between recording and playing.
const DialogForm& RecPageForm() {
    // The seven buttons at y 82 fill the row from x 10 to 246 with 3 units between neighbours: the
    // first ends at 54 and the next begins at 57. Widening one means moving those to its right,
    // and 6 units are left before the page ends. The speed is a DropDownField, so a factor can be
    // typed as well as chosen, and whoever reads it has to expect free text. The two gap fields
    // are the lower and upper end of a range.
    static const DialogForm form{IDD_PAGE_REC, DialogStyle::ChildPage, "", 252, 149, kFont, 9,
                                 {
                                     {IDC_REC_LIST, K::ListBox, "", 10, 8, 110, 68},
                                     {IDC_REC_RECORD_MODE, K::CheckBox, "勾上是录制，不勾是执行", 128, 8, 116, 10},
                                     {IDC_REC_HIDE, K::CheckBox, "录制时隐藏窗口", 128, 23, 116, 10},
                                     {IDC_REC_MOUSE, K::CheckBox, "录鼠标", 128, 38, 50, 10},
                                     {IDC_REC_KEYBOARD, K::CheckBox, "录键盘", 182, 38, 50, 10},
                                     {IDC_REC_TURBO, K::CheckBox, "超快速度执行", 128, 53, 116, 10},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "回放速度:", 128, 69, 38, 10},
                                     {IDC_REC_SPEED, K::DropDownField, "", 168, 66, 40, 80},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "倍", 212, 69, 14, 10},
                                     {IDC_REC_RENAME, K::PushButton, "重命名", 10, 82, 44, 15},
                                     {IDC_REC_EDIT, K::PushButton, "编辑", 57, 82, 26, 15},
                                     {IDC_REC_DELETE, K::PushButton, "删除", 86, 82, 26, 15},
                                     {IDC_REC_START, K::PushButton, "执行 (F8)", 115, 82, 50, 15},
                                     {IDC_REC_NEW, K::PushButton, "+", 168, 82, 16, 15},
                                     {IDC_REC_BIND, K::PushButton, "绑定", 187, 82, 28, 15},
                                     {IDC_REC_RESTORE, K::PushButton, "恢复", 218, 82, 28, 15},
                                     {IDC_REC_LOOP_LABEL, K::LabelLeft, "执行", 10, 104, 22, 10},
                                     {IDC_REC_LOOP, K::DigitsField, "", 34, 101, 32, 13},
                                     {IDC_REC_GAP_LABEL, K::LabelLeft, "次   每次间隔", 70, 104, 62, 10},
                                     {IDC_REC_GAP, K::DigitsField, "", 134, 101, 32, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "到", 170, 104, 10, 10},
                                     {IDC_REC_GAP_MAX, K::DigitsField, "", 182, 101, 32, 13},
                                     {IDC_REC_GAP_UNIT, K::LabelLeft, "毫秒", 218, 104, 26, 10},
                                     // Under the gap: both move the replay in time.
                                     {IDC_STATIC_LABEL, K::LabelRight, kJitterLabel, 70, 121, 62, 10},
                                     {IDC_REC_JITTER, K::DigitsField, "", 134, 118, 32, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 170, 121, 26, 10},
                                     {IDC_REC_HINT, K::LabelCentre, kCountHint, 0, 136, 252, 10},
                                 }};
    return form;
}

// Ties three mouse buttons and three chosen keys to recordings. Rows of one sort differ only in
// height, text and ids, so loops write them out.
const DialogForm& MacroPageForm() {
    // The lambda runs once, to fill the static; the form is constant from then on.
    static const DialogForm form = [] {
        // The control list starts empty and is filled below. The order of the push_back calls
        // becomes the order of the controls.
        DialogForm s{IDD_PAGE_MACRO, DialogStyle::ChildPage, "", 252, 142, kFont, 9, {}};
        // Rows are 16 units apart. The first number is the top of the row's drop-down.
        const struct {
            int y;
            const char* button;
            int list;
        } mouseRows[] = {{10, "鼠标左键", IDC_MACRO_FILE_LEFT},
                         {26, "鼠标右键", IDC_MACRO_FILE_RIGHT},
                         {42, "鼠标中键", IDC_MACRO_FILE_MIDDLE}};
        for (const auto& row : mouseRows) {
            // Labels go 3 units below the row's top to line up with the text of the drop-down: in
            // the first row 10 + 3 = 13.
            s.controls.push_back({IDC_STATIC_LABEL, K::LabelLeft, "按了", 16, row.y + 3, 20, 10});
            // The button's name is a label with the shared id -1, so code cannot look it up by id;
            // the row is known by its list.
            s.controls.push_back({IDC_STATIC_LABEL, K::LabelLeft, row.button, 38, row.y + 3, 44, 10});
            s.controls.push_back({IDC_STATIC_LABEL, K::LabelLeft, "后执行", 86, row.y + 3, 32, 10});
            // Ends at x 240, like the lists in the key rows. The 140 is the height of the opened
            // list.
            s.controls.push_back({row.list, K::DropDownList, "", 120, row.y, 120, 140});
        }
        // The key rows continue the 16-unit steps at 60, 76 and 92, after a slightly wider gap of
        // 18 below the last mouse row.
        const struct {
            int y, key, list;
        } keyRows[] = {{60, IDC_MACRO_KEY_1, IDC_MACRO_FILE_1},
                       {76, IDC_MACRO_KEY_2, IDC_MACRO_FILE_2},
                       {92, IDC_MACRO_KEY_3, IDC_MACRO_FILE_3}};
        for (const auto& row : keyRows) {
            s.controls.push_back({IDC_STATIC_LABEL, K::LabelLeft, "按键盘", 16, row.y + 3, 32, 10});
            // Here the key is chosen by the user, so the row has a second drop-down where the
            // mouse rows have a fixed name.
            s.controls.push_back({row.key, K::DropDownList, "", 50, row.y, 44, 140});
            s.controls.push_back({IDC_STATIC_LABEL, K::LabelLeft, "后执行", 98, row.y + 3, 32, 10});
            // Begins at 132 and is 108 wide, so it is 12 units narrower than the mouse rows' list
            // and ends at the same 240.
            s.controls.push_back({row.list, K::DropDownList, "", 132, row.y, 108, 140});
        }
        // The last key row starts at 92, so a fourth row at 108 would run into this line; the
        // hint, the buttons and the page height would have to move down by 16.
        s.controls.push_back({IDC_MACRO_HINT, K::LabelCentre, kCountHint, 0, 110, 252, 10});
        // F8 and F9 are plain text in these captions. Nothing in the template ties them to the
        // hotkey fields of the main window.
        s.controls.push_back({IDC_MACRO_START_ALL, K::PushButton, "启动所有宏 (F8)", 48, 124, 72, 15});
        s.controls.push_back({IDC_MACRO_STOP_ALL, K::PushButton, "停止所有宏 (F9)", 130, 124, 72, 15});
        return s;
    }();
    return form;
}

// The list of steps, two rows of buttons that change it, and the settings for running it through.
const DialogForm& SeqPageForm() {
    // The list is a ListView with column headers, but the template has no place for columns, so
    // the window code has to add them. The button rows at y 78 and 95 keep 3 units between
    // buttons. The jitter field shares the second row: the last button ends at x 135 and its label
    // begins at 138. The row below is just as full, with the label for the gap starting at 70, one
    // unit after the text before it.
    static const DialogForm form{IDD_PAGE_SEQ, DialogStyle::ChildPage, "", 252, 160, kFont, 9,
                                 {
                                     {IDC_SEQ_LIST, K::ListView, "", 6, 4, 240, 70},
                                     {IDC_SEQ_PICK, K::PushButton, "拾取添加", 6, 78, 44, 14},
                                     {IDC_SEQ_ADD_KEY, K::PushButton, "添加按键", 53, 78, 44, 14},
                                     {IDC_SEQ_ADD_TEXT, K::PushButton, "添加文字", 100, 78, 44, 14},
                                     {IDC_SEQ_EDIT, K::PushButton, "修改", 147, 78, 30, 14},
                                     {IDC_SEQ_COPY, K::PushButton, "复制", 180, 78, 30, 14},
                                     {IDC_SEQ_UP, K::PushButton, "上移", 6, 95, 30, 14},
                                     {IDC_SEQ_DOWN, K::PushButton, "下移", 39, 95, 30, 14},
                                     {IDC_SEQ_DELETE, K::PushButton, "删除", 72, 95, 30, 14},
                                     {IDC_SEQ_CLEAR, K::PushButton, "清空", 105, 95, 30, 14},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "执行", 6, 115, 18, 10},
                                     {IDC_SEQ_LOOP, K::DigitsField, "", 26, 113, 30, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "遍", 59, 115, 10, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "每遍间隔:", 70, 115, 40, 10},
                                     {IDC_SEQ_GAP, K::DigitsField, "", 112, 113, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 151, 115, 20, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, kJitterLabel, 138, 97, 50, 10},
                                     {IDC_SEQ_JITTER, K::DigitsField, "", 190, 95, 30, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 223, 97, 22, 10},
                                     {IDC_SEQ_HINT, K::LabelCentre, kCountHint, 0, 129, 252, 10},
                                     {IDC_SEQ_START, K::PushButton, "启动 (F8)", 62, 142, 54, 15},
                                     {IDC_SEQ_STOP, K::PushButton, "停止 (F9)", 122, 142, 54, 15},
                                 }};
    return form;
}

// Edits one step of a sequence. The template holds the fields for clicks, keys and text together;
// it does not say which of them apply to the chosen kind.
const DialogForm& StepDialogForm() {
    // Fields start at x 50, after right-aligned labels that end at 46. OK is the default button,
    // so Enter accepts the dialog from any of the text fields. The buttons end at y 147 of 150, so
    // another row needs a taller dialog.
    static const DialogForm form{IDD_STEP, DialogStyle::Popup, "步骤", 200, 150, kFont, 9,
                                 {
                                     {IDC_STATIC_LABEL, K::LabelRight, "类型:", 6, 10, 40, 10},
                                     {IDC_STEP_KIND, K::DropDownList, "", 50, 8, 60, 60},
                                     {IDC_STATIC_LABEL, K::LabelRight, "动作:", 6, 26, 40, 10},
                                     {IDC_STEP_ACTION, K::DropDownList, "", 50, 24, 90, 120},
                                     {IDC_STATIC_LABEL, K::LabelRight, "按键:", 6, 42, 40, 10},
                                     {IDC_STEP_KEY, K::TextField, "", 50, 40, 60, 13},
                                     {IDC_STATIC_LABEL, K::LabelRight, "文字:", 6, 58, 40, 10},
                                     {IDC_STEP_TEXT, K::TextField, "", 50, 56, 142, 13},
                                     {IDC_STATIC_LABEL, K::LabelRight, "X", 6, 74, 40, 10},
                                     {IDC_STEP_X, K::TextField, "", 50, 72, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelRight, "Y", 88, 74, 10, 10},
                                     {IDC_STEP_Y, K::TextField, "", 100, 72, 36, 13},
                                     {IDC_STEP_AT_POINTER, K::CheckBox, "在鼠标当前位置", 50, 88, 90, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "按住:", 6, 104, 40, 10},
                                     {IDC_STEP_HOLD, K::DigitsField, "", 50, 102, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelRight, "之后等待:", 88, 104, 40, 10},
                                     {IDC_STEP_WAIT, K::DigitsField, "", 130, 102, 40, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "毫秒", 172, 104, 22, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "次数:", 6, 120, 40, 10},
                                     {IDC_STEP_REPEAT, K::DigitsField, "", 50, 118, 36, 13},
                                     {IDC_OK, K::DefaultPushButton, "确定", 90, 132, 50, 15},
                                     {IDC_CANCEL, K::PushButton, "取消", 144, 132, 50, 15},
                                 }};
    return form;
}

// One line of text under a prompt. The prompt is empty here, so the same dialog can ask for
// different things once its caller has set it.
const DialogForm& TextInputDialogForm() {
    // Prompt and field span x 10 to 198, and Cancel ends at 198 too, which leaves the same margin
    // of 10 on both sides.
    static const DialogForm form{IDD_TEXT_INPUT, DialogStyle::Popup, "输入", 208, 62, kFont, 9,
                                 {
                                     {IDC_TEXT_PROMPT, K::LabelLeft, "", 10, 9, 188, 10},
                                     {IDC_TEXT_FIELD, K::TextField, "", 10, 24, 188, 13},
                                     {IDC_OK, K::DefaultPushButton, "确定", 96, 42, 50, 15},
                                     {IDC_CANCEL, K::PushButton, "取消", 150, 42, 48, 15},
                                 }};
    return form;
}

// Conditions for stopping and starting a run: a mouse movement limit, a time limit, a start delay
// and a schedule, together with the tray setting.
const DialogForm& RunOptionsDialogForm() {
    // The time limit is a TextField because its format of hours, minutes and seconds needs colons,
    // as in 1:30:00, which a DigitsField would refuse; the schedule's time is one as well. Pixels
    // and the delay in seconds are plain whole numbers and use DigitsField. That kind filters
    // typing alone, so ranges and empty fields still have to be checked when the values are read.
    static const DialogForm form{IDD_RUN_OPTIONS, DialogStyle::Popup, "运行选项", 232, 140, kFont, 9,
                                 {
                                     {IDC_OPT_MOUSE_STOP, K::CheckBox, "移动鼠标停止", 10, 10, 62, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "超过", 76, 10, 20, 10},
                                     {IDC_OPT_MOUSE_PX, K::DigitsField, "", 100, 8, 36, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "像素", 140, 10, 24, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "运行时长:", 6, 29, 48, 10},
                                     {IDC_OPT_TIME_LIMIT, K::TextField, "", 58, 27, 48, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "（时:分:秒，0 为不限）", 110, 29, 116, 10},
                                     {IDC_STATIC_LABEL, K::LabelRight, "延迟启动:", 6, 47, 48, 10},
                                     {IDC_OPT_START_DELAY, K::DigitsField, "", 58, 45, 48, 13},
                                     {IDC_STATIC_LABEL, K::LabelLeft, "秒", 110, 47, 20, 10},
                                     {IDC_OPT_SCHEDULE, K::CheckBox, "定时启动", 10, 66, 48, 10},
                                     {IDC_OPT_SCHEDULE_TIME, K::TextField, "", 62, 64, 44, 13},
                                     {IDC_OPT_SCHEDULE_REPEAT, K::DropDownList, "", 110, 64, 112, 80},
                                     {IDC_STATIC_LABEL, K::LabelRight, "启动:", 6, 84, 52, 10},
                                     {IDC_OPT_SCHEDULE_PROFILE, K::DropDownList, "", 62, 82, 112, 120},
                                     {IDC_OPT_TRAY, K::CheckBox, "最小化到托盘", 10, 102, 80, 10},
                                     {IDC_OK, K::DefaultPushButton, "确定", 118, 120, 50, 15},
                                     {IDC_CANCEL, K::PushButton, "取消", 174, 120, 50, 15},
                                 }};
    return form;
}

// Shows the icon, the name and the version. The version text is empty here and has an id, so that
// it can be set at run time.
const DialogForm& AboutDialogForm() {
    // There is no Cancel button, yet the dialog manager still sends the Cancel id for Esc and the
    // close box, so the window code has to handle both numbers.
    static const DialogForm form{IDD_ABOUT, DialogStyle::Popup, "关于 Klikzo", 170, 66, kFont, 9,
                                 {
                                     {IDC_ABOUT_ICON, K::Icon, "", 10, 10, 21, 20},
                                     {IDC_ABOUT_NAME, K::LabelLeft, "Klikzo 连点器", 40, 10, 120, 10},
                                     {IDC_ABOUT_VERSION, K::LabelLeft, "", 40, 24, 120, 10},
                                     {IDC_OK, K::DefaultPushButton, "确定", 110, 44, 50, 15},
                                 }};
    return form;
}

// The recording editor, a resizable window rather than a popup. The positions here are those of
// its opening size, 360 by 230. Its list is virtual: it asks for a row's text when the row shows,
// so a long recording need not be copied into the control. The buttons cover five commands; the
// others have ids but no control in this form.
const DialogForm& EditorWindowForm() {
    // The list and the summary line grow with the window; the buttons keep to its bottom.
    static const DialogForm form{IDD_EDITOR, DialogStyle::Resizable, "编辑", 360, 230, kFont, 9,
                                 {
                                     {IDC_EDIT_LIST, K::VirtualListView, "", 6, 6, 348, 180},
                                     {IDC_EDIT_SUMMARY, K::LabelLeft, "", 6, 190, 348, 10},
                                     {IDC_EDIT_DELETE, K::PushButton, "删除", 6, 207, 40, 15},
                                     {IDC_EDIT_SET_INTERVAL, K::PushButton, "设置间隔…", 50, 207, 54, 15},
                                     {IDC_EDIT_INSERT_WAIT, K::PushButton, "插入等待…", 108, 207, 54, 15},
                                     {IDC_EDIT_TRY_OUT, K::PushButton, "试放", 166, 207, 40, 15},
                                     {IDC_EDIT_SAVE, K::PushButton, "保存", 210, 207, 40, 15},
                                 }};
    return form;
}

// Asks for two numbers at once. The prompt and both field labels are empty and have their own ids,
// so the caller names what it wants before the dialog shows.
const DialogForm& TwoNumbersDialogForm() {
    // Both inputs are TextFields, so a minus sign can be typed, and letters can be too: the caller
    // has to parse and check them. The pairs share one row, with the first field ending at x 98
    // and the second label starting at 100.
    static const DialogForm form{IDD_TWO_NUMBERS, DialogStyle::Popup, "输入", 208, 78, kFont, 9,
                                 {
                                     {IDC_NUMBERS_PROMPT, K::LabelLeft, "", 10, 9, 188, 10},
                                     {IDC_NUMBERS_FIRST_LABEL, K::LabelRight, "", 10, 27, 40, 10},
                                     {IDC_NUMBERS_FIRST, K::TextField, "", 54, 25, 44, 13},
                                     {IDC_NUMBERS_SECOND_LABEL, K::LabelRight, "", 100, 27, 40, 10},
                                     {IDC_NUMBERS_SECOND, K::TextField, "", 144, 25, 44, 13},
                                     {IDC_OK, K::DefaultPushButton, "确定", 96, 56, 50, 15},
                                     {IDC_CANCEL, K::PushButton, "取消", 150, 56, 48, 15},
                                 }};
    return form;
}

// The question before unsaved work is closed, with three answers: save, do not save, or go back.
const DialogForm& SaveQuestionDialogForm() {
    // Save is the default button, so a quick Enter keeps the work. Cancel has the id that Esc
    // sends, so Esc goes back and discards nothing. The text box is 20 units high, room for two
    // lines of the usual 10.
    static const DialogForm form{IDD_SAVE_QUESTION, DialogStyle::Popup, "Klikzo", 208, 58, kFont, 9,
                                 {
                                     {IDC_SAVE_QUESTION_TEXT, K::LabelLeft, "", 10, 9, 188, 20},
                                     {IDC_SAVE_QUESTION_SAVE, K::DefaultPushButton, "保存", 42, 36, 50, 15},
                                     {IDC_SAVE_QUESTION_DISCARD, K::PushButton, "不保存", 96, 36, 50, 15},
                                     {IDC_CANCEL, K::PushButton, "取消", 150, 36, 48, 15},
                                 }};
    return form;
}

}  // namespace klikzo::ui

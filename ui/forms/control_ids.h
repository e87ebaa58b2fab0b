/*
 * Gives dialogs, controls and menu commands the numbers by which the templates and the window code
 * name them. Apart from the label id -1, which many controls share, a number belongs to one place
 * or one fixed role, and no two names here have the same value. Gaps between the blocks leave room
 * for new ids. Names are not always listed in the order of their numbers, so look through the
 * whole list before taking a free one.
 */
#pragma once

// Dialog and control identifiers, one number range per window.
namespace klikzo::ui {

// Dialogs.
constexpr int IDD_ABOUT = 100;
constexpr int IDD_MAIN = 102;
constexpr int IDD_PAGE_MOUSE = 110;
constexpr int IDD_PAGE_KEY = 111;
constexpr int IDD_PAGE_REC = 112;
constexpr int IDD_PAGE_MACRO = 113;
// A popup dialog in the middle of the page numbers: the pages are 110 to 113 and 115.
constexpr int IDD_TEXT_INPUT = 114;
constexpr int IDD_PAGE_SEQ = 115;
constexpr int IDD_STEP = 116;
constexpr int IDD_EDITOR = 117;
constexpr int IDD_TWO_NUMBERS = 118;
constexpr int IDD_SAVE_QUESTION = 119;
// An icon, numbered apart from the dialogs.
constexpr int IDI_APP = 128;

// For labels that no code needs to find. Looking up -1 in a form gives its first such label, so a
// label whose text must change needs an id of its own.
constexpr int IDC_STATIC_LABEL = -1;
// OK and Cancel have the values of IDOK and IDCANCEL. The dialog manager sends these for Enter and
// Esc, so other numbers would cut the keys off from the buttons.
constexpr int IDC_OK = 1;
constexpr int IDC_CANCEL = 2;

// About box.
constexpr int IDC_ABOUT_NAME = 1020;
constexpr int IDC_ABOUT_VERSION = 1021;
constexpr int IDC_ABOUT_ICON = 1022;

// Main window.
constexpr int IDC_BANNER = 1001;
// The three mode radios have consecutive numbers, as Win32 calls that take a first and a last
// radio id expect. Keep them together.
constexpr int IDC_MODE_OFFICE = 1003;
constexpr int IDC_MODE_GAME = 1004;
constexpr int IDC_MODE_POST = 1005;
constexpr int IDC_MODE_DESCRIPTION = 1006;
constexpr int IDC_TABS = 1007;
constexpr int IDC_STATUS = 1008;
constexpr int IDC_HINT = 1009;
constexpr int IDC_START_HOTKEY_LABEL = 1010;
constexpr int IDC_START_HOTKEY = 1011;
constexpr int IDC_STOP_HOTKEY_LABEL = 1012;
constexpr int IDC_STOP_HOTKEY = 1013;
constexpr int IDC_SAVE_HOTKEYS = 1014;
// The profile drop-down and its "…" button in the mode box; the button's menu items.
constexpr int IDC_PROFILE_MENU = 1250;
// The drop-down itself; IDC_PROFILE_MENU is the button beside it, and the next three are that
// button's menu items.
constexpr int IDC_PROFILE = 1251;
constexpr int IDC_PROFILE_SAVE_AS = 1252;
constexpr int IDC_PROFILE_DELETE = 1253;
constexpr int IDC_PROFILE_HOTKEY = 1254;
// Belongs to the main window's 1001 to 1015, although it is listed after the 1250 block.
constexpr int IDC_HOLD_TO_RUN = 1015;

// Mouse page.
constexpr int IDC_MOUSE_ACTION_LABEL = 1100;
// The field that takes the input. Names ending in _LABEL and _UNIT are the texts before and after
// a field.
constexpr int IDC_MOUSE_ACTION = 1101;
constexpr int IDC_MOUSE_COUNT_LABEL = 1102;
constexpr int IDC_MOUSE_COUNT = 1103;
constexpr int IDC_MOUSE_COUNT_UNIT = 1104;
constexpr int IDC_MOUSE_DELAY_LABEL = 1105;
constexpr int IDC_MOUSE_DELAY = 1106;
constexpr int IDC_MOUSE_DELAY_UNIT = 1107;
constexpr int IDC_MOUSE_HINT = 1108;
constexpr int IDC_MOUSE_START = 1109;
constexpr int IDC_MOUSE_STOP = 1110;
constexpr int IDC_MOUSE_JITTER = 1111;
constexpr int IDC_MOUSE_HOLD = 1112;
constexpr int IDC_MOUSE_FIXED_POINT = 1113;
// X and Y belong to the fixed point, and the pick button stands beside them on the page.
constexpr int IDC_MOUSE_X = 1114;
constexpr int IDC_MOUSE_Y = 1115;
constexpr int IDC_MOUSE_PICK = 1116;
constexpr int IDC_MOUSE_AREA = 1117;
constexpr int IDC_MOUSE_EXTRAS = 1118;

// Key page.
constexpr int IDC_KEY_LABEL = 1120;
// From here to IDC_KEY_HOLD the key page repeats the mouse page's count, delay, jitter and hold
// fields under numbers of its own.
constexpr int IDC_KEY_NAME = 1121;
constexpr int IDC_KEY_PROMPT = 1122;
constexpr int IDC_KEY_COUNT_LABEL = 1123;
constexpr int IDC_KEY_COUNT = 1124;
constexpr int IDC_KEY_COUNT_UNIT = 1125;
constexpr int IDC_KEY_DELAY_LABEL = 1126;
constexpr int IDC_KEY_DELAY = 1127;
constexpr int IDC_KEY_DELAY_UNIT = 1128;
constexpr int IDC_KEY_HINT = 1129;
constexpr int IDC_KEY_START = 1130;
constexpr int IDC_KEY_STOP = 1131;
constexpr int IDC_KEY_JITTER = 1132;
constexpr int IDC_KEY_HOLD = 1133;
constexpr int IDC_KEY_EXTRAS = 1134;

// Recording page.
constexpr int IDC_REC_LIST = 1140;
// Ticked means record and unticked means play, as its caption says.
constexpr int IDC_REC_RECORD_MODE = 1141;
constexpr int IDC_REC_HIDE = 1142;
constexpr int IDC_REC_MOUSE = 1143;
constexpr int IDC_REC_KEYBOARD = 1144;
constexpr int IDC_REC_TURBO = 1145;
constexpr int IDC_REC_RENAME = 1146;
constexpr int IDC_REC_DELETE = 1147;
constexpr int IDC_REC_START = 1148;
constexpr int IDC_REC_NEW = 1149;
constexpr int IDC_REC_BIND = 1150;
constexpr int IDC_REC_LOOP_LABEL = 1151;
constexpr int IDC_REC_LOOP = 1152;
constexpr int IDC_REC_GAP_LABEL = 1153;
constexpr int IDC_REC_GAP = 1154;
constexpr int IDC_REC_GAP_UNIT = 1155;
constexpr int IDC_REC_HINT = 1156;
constexpr int IDC_REC_SPEED = 1157;
constexpr int IDC_REC_RESTORE = 1158;
// Upper end of the gap between runs; IDC_REC_GAP is the lower end, though their numbers are not
// neighbours.
constexpr int IDC_REC_GAP_MAX = 1159;
constexpr int IDC_REC_JITTER = 1160;
constexpr int IDC_REC_EDIT = 1161;

// Macro page.
constexpr int IDC_MACRO_FILE_LEFT = 1170;
constexpr int IDC_MACRO_FILE_RIGHT = 1171;
constexpr int IDC_MACRO_FILE_MIDDLE = 1172;
// Key and file ids alternate: row n has its key at 1171 + 2n and its file at 1172 + 2n, so row 3
// has 1177 and 1178.
constexpr int IDC_MACRO_KEY_1 = 1173;
constexpr int IDC_MACRO_FILE_1 = 1174;
constexpr int IDC_MACRO_KEY_2 = 1175;
constexpr int IDC_MACRO_FILE_2 = 1176;
constexpr int IDC_MACRO_KEY_3 = 1177;
constexpr int IDC_MACRO_FILE_3 = 1178;
constexpr int IDC_MACRO_HINT = 1179;
constexpr int IDC_MACRO_START_ALL = 1180;
constexpr int IDC_MACRO_STOP_ALL = 1181;

// Sequence page.
constexpr int IDC_SEQ_LIST = 1200;
// The pick, key and text buttons add a step; the buttons after them work on the list's steps.
constexpr int IDC_SEQ_PICK = 1201;
constexpr int IDC_SEQ_ADD_KEY = 1202;
constexpr int IDC_SEQ_ADD_TEXT = 1203;
constexpr int IDC_SEQ_EDIT = 1204;
constexpr int IDC_SEQ_COPY = 1205;
constexpr int IDC_SEQ_UP = 1206;
constexpr int IDC_SEQ_DOWN = 1207;
constexpr int IDC_SEQ_DELETE = 1208;
constexpr int IDC_SEQ_CLEAR = 1209;
constexpr int IDC_SEQ_LOOP = 1210;
constexpr int IDC_SEQ_GAP = 1211;
constexpr int IDC_SEQ_JITTER = 1212;
constexpr int IDC_SEQ_HINT = 1213;
constexpr int IDC_SEQ_START = 1214;
constexpr int IDC_SEQ_STOP = 1215;

// Step dialog.
constexpr int IDC_STEP_KIND = 1230;
constexpr int IDC_STEP_ACTION = 1231;
constexpr int IDC_STEP_KEY = 1232;
constexpr int IDC_STEP_TEXT = 1233;
// A tick box that stands for the pointer's current place, the alternative to the X and Y fields.
constexpr int IDC_STEP_AT_POINTER = 1234;
constexpr int IDC_STEP_X = 1235;
constexpr int IDC_STEP_Y = 1236;
constexpr int IDC_STEP_HOLD = 1237;
constexpr int IDC_STEP_WAIT = 1238;
constexpr int IDC_STEP_REPEAT = 1239;

// The tray icon's menu, in the order of platform::TrayCommand.
constexpr int IDC_TRAY_SHOW = 1330;
constexpr int IDC_TRAY_START = 1331;
constexpr int IDC_TRAY_STOP = 1332;
constexpr int IDC_TRAY_EXIT = 1333;
// Run options dialog; its button on the main window.
constexpr int IDD_RUN_OPTIONS = 1300;
// The button on the main window. IDD_RUN_OPTIONS just above is a dialog id, although it lies among
// control numbers.
constexpr int IDC_RUN_OPTIONS = 1301;
constexpr int IDC_OPT_MOUSE_STOP = 1302;
constexpr int IDC_OPT_MOUSE_PX = 1303;
constexpr int IDC_OPT_TIME_LIMIT = 1304;
constexpr int IDC_OPT_START_DELAY = 1305;
constexpr int IDC_OPT_SCHEDULE = 1306;
constexpr int IDC_OPT_SCHEDULE_TIME = 1307;
constexpr int IDC_OPT_SCHEDULE_REPEAT = 1308;
constexpr int IDC_OPT_SCHEDULE_PROFILE = 1309;
constexpr int IDC_OPT_TRAY = 1310;

// The recording editor: its list, summary line and buttons, then its menu's commands.
constexpr int IDC_EDIT_LIST = 1400;
constexpr int IDC_EDIT_SUMMARY = 1401;
// Delete to Save, 1402 to 1406, are buttons in the editor's form. The commands from 1407 on have
// no control there.
constexpr int IDC_EDIT_DELETE = 1402;
constexpr int IDC_EDIT_SET_INTERVAL = 1403;
constexpr int IDC_EDIT_INSERT_WAIT = 1404;
constexpr int IDC_EDIT_TRY_OUT = 1405;
constexpr int IDC_EDIT_SAVE = 1406;
constexpr int IDC_EDIT_DELETE_BEFORE = 1407;
constexpr int IDC_EDIT_DELETE_AFTER = 1408;
constexpr int IDC_EDIT_MOVE_POINTS = 1409;
constexpr int IDC_EDIT_SET_POINT = 1410;
constexpr int IDC_EDIT_THIN_MOVES = 1411;
constexpr int IDC_EDIT_KEEP_MOUSE = 1412;
constexpr int IDC_EDIT_KEEP_KEYBOARD = 1413;
constexpr int IDC_EDIT_UNDO = 1414;
constexpr int IDC_EDIT_REDO = 1415;
constexpr int IDC_EDIT_SELECT_ALL = 1416;
constexpr int IDC_EDIT_FIND_NEXT = 1417;
constexpr int IDC_EDIT_SAVE_AS = 1418;
constexpr int IDC_EDIT_CLOSE = 1419;
// The editor's two-number dialog and its question before closing.
constexpr int IDC_NUMBERS_PROMPT = 1430;
constexpr int IDC_NUMBERS_FIRST_LABEL = 1431;
constexpr int IDC_NUMBERS_FIRST = 1432;
constexpr int IDC_NUMBERS_SECOND_LABEL = 1433;
constexpr int IDC_NUMBERS_SECOND = 1434;
constexpr int IDC_SAVE_QUESTION_TEXT = 1440;
// With IDC_CANCEL as the third button, the answers carry the same numbers as a Yes/No/Cancel
// message box: 6, 7 and 2.
constexpr int IDC_SAVE_QUESTION_SAVE = 6;     // IDYES
constexpr int IDC_SAVE_QUESTION_DISCARD = 7;  // IDNO

// Name dialog.
constexpr int IDC_TEXT_PROMPT = 1190;
// The one input of the name dialog; IDC_TEXT_PROMPT is the line above it.
constexpr int IDC_TEXT_FIELD = 1191;

}  // namespace klikzo::ui

"""klikzo-driver.exe against the real Klikzo: it must read what the window shows, change it the
way a user would, and make the window's own handlers run."""

import pytest

import control_ids as ids
from klikzo_app import FOUND_NONE, REFUSED, MessageBox, poll, run_driver

TABS = ["鼠标连点", "键盘连点", "录制混合", "键鼠宏", "连点序列"]
HINTS = ["按F8启动鼠标连点，按F9停止", "按F8启动键盘连点，按F9停止", "按F8启动选中动作，按F9停止动作",
         "按F8启动所有宏，按F9停止所有宏"]
BAD_HOTKEY = "请输入有效的按键名，例如 F8 / F9 / F10。"


def test_reads_the_status_line_and_tells_controls_apart(start_klikzo):
    app = start_klikzo("--tab=0")
    assert app.text(ids.IDC_STATUS) == "未执行"
    assert app.text(ids.IDC_HINT) == HINTS[0]
    assert app.text(ids.IDC_SAVE_HOTKEYS) == "保存热键"


def test_a_missing_control_or_window_is_exit_code_1(start_klikzo):
    app = start_klikzo()
    code, out, err = app.driver("text", 1999)
    assert (code, out) == (FOUND_NONE, "")
    assert "1999" in err
    code, out, err = app.driver("--caption", "No Such Window", "text", 1008)
    assert (code, out) == (FOUND_NONE, "")
    assert "No Such Window" in err


@pytest.mark.parametrize("args", [[], ["frob"], ["text"], ["text", "ten"], ["setcheck", "1003", "5"],
                                  ["press", "maybe"], ["--wait", "-1", "currenttab"]])
def test_a_bad_command_line_is_exit_code_2(wine, tmp_path, args):
    code, out, err = run_driver(wine, args, tmp_path)
    assert (code, out) == (2, "")
    assert err.splitlines()[-1].startswith("klikzo-driver: ")


def test_reads_and_sets_the_hotkey_fields(start_klikzo):
    app = start_klikzo(settings={"hotkey_start": "F6", "hotkey_stop": "F7"})
    assert (app.text(ids.IDC_START_HOTKEY), app.text(ids.IDC_STOP_HOTKEY)) == ("F6", "F7")
    app.settext(ids.IDC_START_HOTKEY, "F10")
    assert (app.text(ids.IDC_START_HOTKEY), app.text(ids.IDC_STOP_HOTKEY)) == ("F10", "F7")
    app.settext(ids.IDC_STOP_HOTKEY, "热键")  # UTF-8 in both directions
    assert (app.text(ids.IDC_START_HOTKEY), app.text(ids.IDC_STOP_HOTKEY)) == ("F10", "热键")


def test_starts_on_the_tab_it_was_given_and_lists_the_tabs(start_klikzo):
    app = start_klikzo("--tab=3")
    assert app.current_tab() == 3
    assert app.tabs() == [(caption, index == 3) for index, caption in enumerate(TABS)]


def test_selecting_a_tab_runs_the_windows_tab_handler(start_klikzo):
    app = start_klikzo("--tab=0")
    assert app.visible(ids.IDC_MOUSE_ACTION) and 1140 not in app.control_ids()  # built when first opened
    app.tab(2)
    assert app.current_tab() == 2
    # The main window's TCN_SELCHANGE handler shows the page and its hint.
    app.wait_text(ids.IDC_HINT, HINTS[2])
    assert app.visible(ids.IDC_REC_LIST) and not app.visible(ids.IDC_MOUSE_ACTION)
    app.tab(0)
    assert app.current_tab() == 0
    app.wait_text(ids.IDC_HINT, HINTS[0])
    assert app.visible(ids.IDC_MOUSE_ACTION) and not app.visible(ids.IDC_REC_LIST)
    code, _, _ = app.driver("tab", len(TABS))
    assert code == FOUND_NONE
    assert app.current_tab() == 0


def test_controls_of_a_hidden_page_are_refused(start_klikzo):
    app = start_klikzo("--tab=0")
    code, _, err = app.driver("choose", 1101, 1)
    assert code == 0, err
    app.tab(1)
    code, _, err = app.driver("choose", 1101, 0)
    assert code == REFUSED
    assert "not shown" in err
    assert app.selected(ids.IDC_MOUSE_ACTION) == 1


def test_chooses_an_entry_of_a_drop_down_list(start_klikzo):
    app = start_klikzo("--tab=0")
    entries = app.entries(ids.IDC_MOUSE_ACTION)
    assert len(entries) >= 2
    assert sum(entry.selected for entry in entries) == 1
    other = 1 if entries[0].selected else 0
    app.choose(ids.IDC_MOUSE_ACTION, other)
    assert app.selected(ids.IDC_MOUSE_ACTION) == other
    assert [entry.text for entry in app.entries(ids.IDC_MOUSE_ACTION)] == [entry.text for entry in entries]
    code, _, _ = app.driver("choose", 1101, len(entries))
    assert code == FOUND_NONE
    assert app.selected(ids.IDC_MOUSE_ACTION) == other


def test_reads_a_warning_box_and_ok_closes_it(start_klikzo):
    app = start_klikzo()
    assert not app.msgbox_open()
    app.settext(ids.IDC_START_HOTKEY, "NoSuchKey")
    app.click(ids.IDC_SAVE_HOTKEYS)
    assert app.msgbox() == MessageBox("warning", ["ok"], BAD_HOTKEY)
    # The box is modal: its owner, the main window, takes no input meanwhile.
    code, _, err = app.driver("settext", 1011, "F8")
    assert code == REFUSED, err
    code, _, _ = app.driver("press", "yes")
    assert code == FOUND_NONE
    app.press("ok")
    app.wait_msgbox_closed()
    app.settext(ids.IDC_START_HOTKEY, "F8")
    assert app.text(ids.IDC_START_HOTKEY) == "F8"
    code, _, _ = app.driver("press", "ok")
    assert code == FOUND_NONE


def test_window_and_control_rectangles_agree(start_klikzo):
    app = start_klikzo()
    rect = app.rect()
    left, top, right, bottom = rect.window
    width, height = rect.client_size
    assert width > 0 and height > 0
    assert left <= rect.client_origin[0] and rect.client_origin[0] + width <= right
    assert top <= rect.client_origin[1] and rect.client_origin[1] + height <= bottom
    status = app.item_rect(ids.IDC_STATUS)
    hint = app.item_rect(ids.IDC_HINT)
    assert left <= status[0] < status[2] <= right and top <= status[1] < status[3] <= bottom
    assert status[3] <= hint[1]  # the hint line is below the status line


def test_reads_an_information_box(start_klikzo):
    app = start_klikzo()
    app.settext(ids.IDC_START_HOTKEY, " f10 ")
    app.click(ids.IDC_SAVE_HOTKEYS)
    assert app.msgbox() == MessageBox("information", ["ok"], "热键已生效：F10 启动 / F9 停止")
    app.press("ok")
    app.wait_msgbox_closed()
    assert app.text(ids.IDC_START_HOTKEY) == "F10"


def test_answers_a_question_box_with_no_then_yes(start_klikzo):
    app = start_klikzo("--tab=2", recordings={"abc": "", "def": ""})
    app.choose(ids.IDC_REC_LIST, 0)
    app.click(ids.IDC_REC_DELETE)
    assert app.msgbox() == MessageBox("question", ["yes", "no"], "确定删除 abc.txt 吗？")
    app.press("no")
    app.wait_msgbox_closed()
    assert "recordings/abc.txt" in app.files()
    app.click(ids.IDC_REC_DELETE)
    assert app.msgbox().text == "确定删除 abc.txt 吗？"
    app.press("yes")
    poll(lambda: app.entries(ids.IDC_REC_LIST) == [("def.txt", False)], 10, "abc.txt stayed in the list")
    assert "recordings/abc.txt" not in app.files()
    assert not app.msgbox_open()


def test_fills_in_and_confirms_the_name_dialog(start_klikzo):
    app = start_klikzo("--tab=2", recordings={"abc": ""})
    app.click(ids.IDC_REC_NEW)
    assert app.dialog("新建录制") == ""
    assert app.text(ids.IDC_TEXT_PROMPT, window="新建录制") == "输入文件名（可省略 .txt）:"
    app.dialogset("新建录制", "甲")
    assert app.dialog("新建录制") == "甲"
    app.press("ok")
    poll(lambda: not app.dialog_open("新建录制"), 10, "the name dialog stayed open")
    poll(lambda: "recordings/甲.txt" in app.files(), 10, "no recording 甲.txt")
    assert app.entries(ids.IDC_REC_LIST) == [("abc.txt", False), ("甲.txt", True)]


def test_cancel_leaves_the_name_dialog_without_effect(start_klikzo):
    app = start_klikzo("--tab=2", recordings={"abc": ""})
    app.choose(ids.IDC_REC_LIST, 0)
    app.click(ids.IDC_REC_RENAME)
    assert app.dialog("重命名") == "abc.txt"
    app.dialogset("重命名", "乙")
    app.press("cancel")
    poll(lambda: not app.dialog_open("重命名"), 10, "the name dialog stayed open")
    assert [name for name in app.files() if name.startswith("recordings/")] == ["recordings/abc.txt"]
    assert app.entries(ids.IDC_REC_LIST) == [("abc.txt", True)]


def test_changes_made_through_the_driver_are_what_closing_saves(start_klikzo):
    app = start_klikzo("--tab=2", settings={"mode": "office", "rec_mouse": True})
    assert [app.checked(radio) for radio in (1003, 1004, 1005)] == [1, 0, 0]
    office = app.text(ids.IDC_MODE_DESCRIPTION)
    app.bmclick(ids.IDC_MODE_GAME)  # as a user's click: the radio button checks itself, then the window reacts
    app.wait_text(ids.IDC_MODE_DESCRIPTION, lambda text: text != office)
    assert [app.checked(radio) for radio in (1003, 1004, 1005)] == [0, 1, 0]
    app.setcheck(ids.IDC_REC_MOUSE, 0)  # the state alone
    assert app.checked(ids.IDC_REC_MOUSE) == 0
    assert app.close() == 0
    saved = app.settings()
    assert (saved["mode"], saved["rec_mouse"]) == ("game", False)
    code, _, _ = app.driver("text", 1008)
    assert code == FOUND_NONE

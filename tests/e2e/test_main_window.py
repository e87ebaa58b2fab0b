"""The real klikzo.exe under Wine: start-up, settings, layout, the hotkey fields, the pages'
own commands and the keys that must never close the window."""

import json
import re
import time

import pytest

import control_ids as ids
from klikzo_app import poll
from winebed import ROOT

# The settings file the defaults make, byte for byte: the one golden file.
DEFAULT_SETTINGS = (ROOT / "tests" / "golden" / "default_settings.json").read_bytes()

TAB_HINTS = ["按F8启动鼠标连点，按F9停止", "按F8启动键盘连点，按F9停止", "按F8启动选中动作，按F9停止动作",
             "按F8启动所有宏，按F9停止所有宏"]
PAGE_FIRST_CONTROL = [1101, 1121, 1140, 1170]


def test_first_run_writes_the_default_settings_and_the_exit_record(start_klikzo):
    app = start_klikzo()
    assert app.text(ids.IDC_STATUS) == "未执行"
    assert app.close() == 0
    files = app.files()
    # The macro page was never opened, so nothing normalised its empty slots.
    assert files["clicker_config.json"] == DEFAULT_SETTINGS
    log = files["clicker.log"].decode("utf-8")
    assert re.fullmatch(r"EXIT \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\r\n\r\n", log), repr(log)
    assert (app.folder / "recordings").is_dir()


# Each tab once, and a number out of range; every other spelling is read natively
# (tests/unit/app, CommandLineTable).
@pytest.mark.parametrize("args, tab", [
    ([], 1), (["--tab=0"], 0), (["--tab=2"], 2), (["--tab=3"], 3), (["--tab=99"], 1),
])
def test_initial_tab(start_klikzo, args, tab):
    app = start_klikzo(*args)
    assert app.current_tab() == tab
    assert app.text(ids.IDC_HINT) == TAB_HINTS[tab]
    # Only the page that shows is built; the others are built when first opened.
    assert [c in app.control_ids() for c in PAGE_FIRST_CONTROL] == [i == tab for i in range(4)]
    assert app.visible(PAGE_FIRST_CONTROL[tab])
    app.close()


@pytest.mark.parametrize("mode, radio, description", [
    ("game", 1004, "游戏模式：SendInput + 硬件扫描码，多数游戏只认扫描码"),
    ("post", 1005, "游戏模式2：后台消息投递，不抢焦点；若前两种模式点了没反应就用这个"),
    ("Game", 1003, "办公模式：SendInput + 虚拟键码，适合记事本 / 浏览器 / 办公软件"),
])
def test_stored_mode_checks_its_radio(start_klikzo, mode, radio, description):
    app = start_klikzo(settings={"mode": mode})
    assert [app.checked(r) for r in (1003, 1004, 1005)] == [int(r == radio) for r in (1003, 1004, 1005)]
    assert app.text(ids.IDC_MODE_DESCRIPTION) == description
    app.bmclick(ids.IDC_MODE_GAME)  # the user picks game mode; it is stored at the close
    app.wait_text(ids.IDC_MODE_DESCRIPTION, lambda text: text.startswith("游戏模式："))
    app.close()
    assert app.settings()["mode"] == "game"


# The rules of saving hotkeys are judged natively (tests/unit/session); here, the
# fields, the box and the file through the real window.
@pytest.mark.parametrize("start, stop, icon, text, saved", [
    ("f9 ", "F10", "information", "热键已生效：F9 启动 / F10 停止", ("F9", "F10")),
    ("F8", "f8", "warning", "启动热键与停止热键不能相同。", None),
])
def test_saving_hotkeys(start_klikzo, start, stop, icon, text, saved):
    app = start_klikzo()
    app.settext(ids.IDC_START_HOTKEY, start)
    app.settext(ids.IDC_STOP_HOTKEY, stop)
    app.click(ids.IDC_SAVE_HOTKEYS)
    box = app.msgbox()
    assert (box.icon, box.text) == (icon, text)
    app.press("ok")
    app.wait_msgbox_closed()
    if saved:
        assert (app.text(ids.IDC_START_HOTKEY), app.text(ids.IDC_STOP_HOTKEY)) == saved
        settings = app.settings()  # written at once
        assert (settings["hotkey_start"], settings["hotkey_stop"]) == saved
    else:
        assert (app.text(ids.IDC_START_HOTKEY), app.text(ids.IDC_STOP_HOTKEY)) == (start, stop)
        assert not (app.folder / "clicker_config.json").exists()
    app.close()


# A stored hotkey that is no key never leaves the program without one: F8 / F9 are in force and
# shown, the status line says so, no box.
def test_a_stored_hotkey_that_is_no_key_gives_way_to_f8_and_f9_on_the_status_line(start_klikzo):
    app = start_klikzo(settings={"hotkey_start": "XYZ", "hotkey_stop": "F10"})
    app.wait_text(ids.IDC_STATUS, "热键设置无效，已改用 F8 / F9")
    assert (app.text(ids.IDC_START_HOTKEY), app.text(ids.IDC_STOP_HOTKEY)) == ("F8", "F9")
    assert not app.msgbox_open()
    app.close()


def test_window_height_follows_the_page(start_klikzo):
    app = start_klikzo("--tab=1")
    low = app.rect().client_size
    status_low = app.item_rect(ids.IDC_STATUS)
    app.tab(0)  # the tallest page
    app.wait_text(ids.IDC_HINT, TAB_HINTS[0])
    tall = app.rect().client_size
    assert tall[0] == low[0] and tall[1] > low[1]
    assert app.item_rect(ids.IDC_STATUS)[1] - status_low[1] == tall[1] - low[1]  # the status line moved down with it
    app.tab(1)
    app.wait_text(ids.IDC_HINT, TAB_HINTS[1])
    assert app.rect().client_size == low
    app.close()


def test_macro_page_loads_what_is_stored(start_klikzo):
    app = start_klikzo("--tab=3", settings={
        "macros": [None, None, None, "f6", "NUM1", "不执行"],
        "macro_files": ["gone.txt", "b.txt", "", "A.TXT", "", ""],
    }, recordings={"a.txt": "", "b.txt": ""})
    chosen = {c: next(e.text for e in app.entries(c) if e.selected) for c in (1170, 1171, 1173, 1174, 1175)}
    assert chosen == {1170: "什么都不执行", 1171: "b.txt", 1173: "F6", 1174: "a.txt", 1175: "不执行"}
    assert [e.text for e in app.entries(ids.IDC_MACRO_FILE_MIDDLE)] == ["什么都不执行", "a.txt", "b.txt"]
    app.close()
    settings = app.settings()
    assert settings["macros"][3:] == ["F6", "不执行", "不执行"]
    assert settings["macro_files"] == ["什么都不执行", "b.txt", "什么都不执行", "a.txt", "什么都不执行", "什么都不执行"]


class TestRecordingPage:
    def entries(self, app):
        return [(e.text, e.selected) for e in app.entries(ids.IDC_REC_LIST)]

    def test_new_recording(self, start_klikzo):
        app = start_klikzo("--tab=2", recordings={"b.txt": "", "A.txt": ""})
        assert self.entries(app) == [("A.txt", False), ("b.txt", False)]
        app.click(ids.IDC_REC_NEW)
        assert app.dialog("新建录制") == ""
        app.dialogset("新建录制", "demo")
        app.press("ok", window="新建录制")
        poll(lambda: ("demo.txt", True) in self.entries(app), 10, "demo.txt was not listed and selected")
        assert app.files()["recordings/demo.txt"] == b""
        # The same name again, in other letter case: a warning, nothing changes.
        app.click(ids.IDC_REC_NEW)
        app.dialogset("新建录制", "DEMO.txt")
        app.press("ok", window="新建录制")
        box = app.msgbox()
        assert (box.icon, box.text) == ("warning", "文件 DEMO.txt 已存在。")
        app.press("ok")
        app.close()

    def test_a_name_that_leaves_the_folder_is_refused(self, start_klikzo):
        app = start_klikzo("--tab=2")
        app.click(ids.IDC_REC_NEW)
        app.dialogset("新建录制", "..\\evil")
        app.press("ok", window="新建录制")
        box = app.msgbox()
        assert box.icon == "warning" and box.text.startswith("文件名无效")
        app.press("ok")
        app.close()
        assert not any("evil" in name for name in app.files())
        assert not (app.folder.parent / "evil.txt").exists()

    def test_rename(self, start_klikzo):
        app = start_klikzo("--tab=2", recordings={"a.txt": "{}\n", "c.txt": ""})
        app.choose(ids.IDC_REC_LIST, 0)
        # Only the letter case: nothing happens.
        app.click(ids.IDC_REC_RENAME)
        assert app.dialog("重命名") == "a.txt"
        app.dialogset("重命名", "A.TXT")
        app.press("ok", window="重命名")
        poll(lambda: not app.dialog_open("重命名"), 10, "the name dialog stayed open")
        assert not app.msgbox_open()
        # Without the extension it names the file itself.
        app.click(ids.IDC_REC_RENAME)
        app.dialogset("重命名", "c")
        app.press("ok", window="重命名")
        box = app.msgbox()
        assert (box.icon, box.text) == ("warning", "文件 c.txt 已存在。")
        app.press("ok")
        app.wait_msgbox_closed()
        app.click(ids.IDC_REC_RENAME)
        app.dialogset("重命名", "录制一")
        app.press("ok", window="重命名")
        poll(lambda: ("录制一.txt", True) in self.entries(app), 10, "the new name was not selected")
        assert app.files()["recordings/录制一.txt"] == b"{}\n"
        app.close()

    def test_delete_asks_first(self, start_klikzo):
        app = start_klikzo("--tab=2", recordings={"a.txt": "", "b.txt": ""})
        app.choose(ids.IDC_REC_LIST, 1)
        app.click(ids.IDC_REC_DELETE)
        box = app.msgbox()
        assert (box.icon, box.text) == ("question", "确定删除 b.txt 吗？")
        app.press("no")
        app.wait_msgbox_closed()
        assert "recordings/b.txt" in app.files()
        app.click(ids.IDC_REC_DELETE)
        app.msgbox()
        app.press("yes")
        poll(lambda: self.entries(app) == [("a.txt", False)], 10, "b.txt stayed listed")
        assert "recordings/b.txt" not in app.files()
        app.close()

    # The macro page's lists are refilled from the folder: a name that is gone would leave its
    # slot on 什么都不执行 unless the binding follows it.
    def test_a_bound_recording_keeps_its_macros_through_a_rename_and_its_delete_asks_and_clears_them(
            self, start_klikzo):
        app = start_klikzo("--tab=2", recordings={"a.txt": "{}\n", "c.txt": ""}, settings={
            "macros": [None, None, None, "F6", "不执行", "不执行"], "macro_files": ["a.txt", "", "", "a.txt", "c.txt", ""]})
        app.choose(ids.IDC_REC_LIST, 0)
        app.click(ids.IDC_REC_RENAME)
        app.dialogset("重命名", "b")
        app.press("ok", window="重命名")
        poll(lambda: ("b.txt", True) in self.entries(app), 10, "the new name was not selected")
        settings = app.settings()  # saved at once
        assert settings["macro_files"][:5] == ["b.txt", "什么都不执行", "什么都不执行", "b.txt", "c.txt"]
        app.tab(3)
        chosen = [[e.text for e in app.entries(c) if e.selected] for c in
                  (ids.IDC_MACRO_FILE_LEFT, ids.IDC_MACRO_FILE_1, ids.IDC_MACRO_FILE_2)]
        assert chosen == [["b.txt"], ["b.txt"], ["c.txt"]]
        assert app.text(ids.IDC_MACRO_KEY_1) == "F6"

        app.tab(2)
        app.click(ids.IDC_REC_DELETE)
        box = app.msgbox()
        assert (box.icon, box.text) == ("question", "b.txt 已绑定到宏（鼠标左键、键盘 F6），删除后该宏将被清空。确定删除吗？")
        app.press("yes")
        poll(lambda: self.entries(app) == [("c.txt", False)], 10, "b.txt stayed listed")
        settings = app.settings()
        assert settings["macro_files"][:5] == ["什么都不执行", "什么都不执行", "什么都不执行", "什么都不执行", "c.txt"]
        assert settings["macros"][3] == "不执行"
        app.tab(3)
        assert [e.text for e in app.entries(ids.IDC_MACRO_FILE_LEFT) if e.selected] == ["什么都不执行"]
        app.close()

    @pytest.mark.parametrize("button, text", [
        (1146, "请先选择一个录制文件。"), (1147, "请先选择一个录制文件。"), (1150, "请先选择一个录制文件，再点绑定。"),
    ])
    def test_nothing_selected(self, start_klikzo, button, text):
        app = start_klikzo("--tab=2", recordings={"a.txt": ""})
        app.click(button)
        box = app.msgbox()
        assert (box.icon, box.text) == ("information", text)
        app.press("ok")
        app.close()

    def test_a_recording_made_after_start_and_bound_is_chosen_on_the_macro_page(self, start_klikzo):
        # The macro page is built first, with lists that cannot hold the new file yet.
        app = start_klikzo("--tab=3", recordings={"a.txt": ""})
        app.tab(2)
        app.click(ids.IDC_REC_NEW)
        app.dialogset("新建录制", "新的")
        app.press("ok", window="新建录制")
        poll(lambda: ("新的.txt", True) in self.entries(app), 10, "新的.txt was not listed and selected")
        app.click(ids.IDC_REC_BIND)
        assert app.msgbox().text.startswith("已在「键鼠宏」中绑定：按 F6 执行 新的.txt")
        app.press("ok")
        app.wait_msgbox_closed()
        app.tab(3)
        files = app.entries(ids.IDC_MACRO_FILE_2)  # the second key slot's recording
        assert [e.text for e in files if e.selected] == ["新的.txt"], files
        assert app.text(ids.IDC_MACRO_KEY_2) == "F6"
        app.close()

    def test_bind_takes_the_first_free_key_slot_and_saves(self, start_klikzo):
        app = start_klikzo("--tab=2", recordings={"demo.txt": ""})
        app.choose(ids.IDC_REC_LIST, 0)
        app.click(ids.IDC_REC_BIND)
        box = app.msgbox()
        assert (box.icon, box.text) == ("information", "已在「键鼠宏」中绑定：按 F6 执行 demo.txt\n可切换到键鼠宏页修改触发键。")
        settings = app.settings()  # saved before the box
        assert settings["macros"][4] == "F6" and settings["macro_files"][4] == "demo.txt"
        app.press("ok")
        app.wait_msgbox_closed()
        app.click(ids.IDC_REC_BIND)
        app.msgbox()
        app.press("ok")
        app.wait_msgbox_closed()
        app.click(ids.IDC_REC_BIND)  # both free slots used now
        box = app.msgbox()
        assert box.text == "键鼠宏的按键槽已满，请先清空一个。"
        app.press("ok")
        app.close()
        assert app.settings()["macros"][3:] == ["A", "F6", "F6"]


def focus_and_click(wine, app, control):
    app.point_at(control)
    wine.xdotool("click", "1")


def test_key_field_captures_pressed_keys(start_klikzo, wine):
    app = start_klikzo("--tab=1")
    assert app.text(ids.IDC_KEY_NAME) == "D"  # the loaded key survives start-up, though the field has the focus
    focus_and_click(wine, app, 1124)
    time.sleep(0.3)
    assert app.text(ids.IDC_KEY_NAME) == "D"
    focus_and_click(wine, app, 1121)
    app.wait_text(ids.IDC_KEY_NAME, "")  # emptied when it gets the focus back
    for key, shown in [("F10", "F10"), ("Control_R", "CTRL"), ("a", "A"), ("Pause", "A"), ("shift", "SHIFT")]:
        wine.xdotool("key", key)
        app.wait_text(ids.IDC_KEY_NAME, shown)
    wine.xdotool("key", "Tab")  # moves the focus on, leaves the field alone
    time.sleep(0.3)
    assert app.text(ids.IDC_KEY_NAME) == "SHIFT"
    app.close()
    assert app.settings()["key_key"] == "SHIFT"


def test_escape_and_enter_never_close_the_window(start_klikzo, wine):
    app = start_klikzo("--tab=0")
    for control in (1011, 1003, 1103):
        focus_and_click(wine, app, control)
        wine.xdotool("key", "Escape")
        wine.xdotool("key", "Return")
    time.sleep(0.5)
    assert app.running()
    assert app.text(ids.IDC_STATUS) == "未执行"
    assert app.close() == 0


def test_saved_hotkeys_are_in_force_and_loaded_at_the_next_start(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "a", "key_count": "1", "key_delay": "0"})
    app.settext(ids.IDC_START_HOTKEY, "F10")
    app.settext(ids.IDC_STOP_HOTKEY, "F11")
    app.click(ids.IDC_SAVE_HOTKEYS)
    app.press("ok")
    probe = start_probe()
    probe.focus()
    wine.xdotool("key", "F8")  # no longer a hotkey: it reaches the probe
    probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == 0x77)
    wine.xdotool("key", "F10")
    assert app.wait_text(ids.IDC_STATUS, "已完成（共 1 次）")
    app.close()
    saved = app.settings()
    again = start_klikzo("--tab=1", settings=saved)
    assert (again.text(ids.IDC_START_HOTKEY), again.text(ids.IDC_STOP_HOTKEY)) == ("F10", "F11")
    probe.focus()
    wine.xdotool("key", "F10")
    assert again.wait_text(ids.IDC_STATUS, "已完成（共 1 次）")
    again.close()



# What a user does: presses the key in the hotkey field, or types its name; saves; and from then
# on every button and hint names the keys in force, after a restart too.
def test_hotkey_fields_take_a_press_and_the_labels_name_the_saved_keys(start_klikzo, wine):
    app = start_klikzo("--tab=0")
    focus_and_click(wine, app, ids.IDC_START_HOTKEY)
    wine.xdotool("key", "F7")
    app.wait_text(ids.IDC_START_HOTKEY, "F7")
    focus_and_click(wine, app, ids.IDC_STOP_HOTKEY)
    wine.xdotool("key", "F10")
    app.wait_text(ids.IDC_STOP_HOTKEY, "F10")
    wine.xdotool("key", "BackSpace")  # the keys that edit a name still edit it
    app.wait_text(ids.IDC_STOP_HOTKEY, "F1")
    wine.xdotool("key", "2")
    app.wait_text(ids.IDC_STOP_HOTKEY, "F12")
    wine.xdotool("key", "Page_Down")
    app.wait_text(ids.IDC_STOP_HOTKEY, "PAGEDOWN")
    wine.xdotool("key", "F10")
    app.wait_text(ids.IDC_STOP_HOTKEY, "F10")
    assert app.text(ids.IDC_MOUSE_START) == "启动 (F8)"  # nothing renamed before a save
    app.click(ids.IDC_SAVE_HOTKEYS)
    assert app.msgbox().text == "热键已生效：F7 启动 / F10 停止"
    app.press("ok")
    app.wait_msgbox_closed()

    def labels(shown):
        texts = [shown.text(ids.IDC_HINT), shown.text(ids.IDC_MOUSE_START), shown.text(ids.IDC_MOUSE_STOP)]
        for tab, controls in [(1, [ids.IDC_KEY_START, ids.IDC_KEY_STOP]), (2, [ids.IDC_REC_START]),
                              (3, [ids.IDC_MACRO_START_ALL, ids.IDC_MACRO_STOP_ALL])]:
            shown.tab(tab)
            texts += [shown.text(ids.IDC_HINT)] + [shown.text(control) for control in controls]
        shown.tab(0)
        return texts

    expected = ["按F7启动鼠标连点，按F10停止", "启动 (F7)", "停止 (F10)",
                "按F7启动键盘连点，按F10停止", "启动 (F7)", "停止 (F10)",
                "按F7启动选中动作，按F10停止动作", "执行 (F7)",
                "按F7启动所有宏，按F10停止所有宏", "启动所有宏 (F7)", "停止所有宏 (F10)"]
    assert labels(app) == expected
    for tab in range(4):
        app.tab(tab)
        assert app.clipped() == [], tab
    app.close()
    again = start_klikzo("--tab=0", settings=app.settings())
    assert labels(again) == expected
    again.settext(ids.IDC_START_HOTKEY, "F8")  # back to the defaults: the texts as they were
    again.settext(ids.IDC_STOP_HOTKEY, "F9")
    again.click(ids.IDC_SAVE_HOTKEYS)
    again.press("ok")
    again.wait_msgbox_closed()
    assert labels(again)[:3] == [TAB_HINTS[0], "启动 (F8)", "停止 (F9)"]
    # A name too long for a button leaves the button its action; the hint line names the key.
    again.settext(ids.IDC_START_HOTKEY, "PAGEDOWN")
    again.settext(ids.IDC_STOP_HOTKEY, "SCROLLLOCK")
    again.click(ids.IDC_SAVE_HOTKEYS)
    again.press("ok")
    again.wait_msgbox_closed()
    shown = labels(again)
    assert shown[0] == "按PAGEDOWN启动鼠标连点，按SCROLLLOCK停止"
    assert all(text.startswith(("启动", "停止", "执行", "按")) for text in shown)
    for tab in range(4):
        again.tab(tab)
        assert again.clipped() == [], tab
    again.close()


# A letter as a hotkey would take that letter from every program: asked first, and Enter says no.
def test_a_hotkey_that_types_is_asked_about_and_enter_keeps_the_old_one(start_klikzo, wine):
    app = start_klikzo("--tab=0")
    app.settext(ids.IDC_START_HOTKEY, "a")
    app.click(ids.IDC_SAVE_HOTKEYS)
    box = app.msgbox()
    assert (box.icon, box.buttons, box.text) == (
        "question", ["yes", "no"], "A 键设为热键后，在所有程序里按 A 都会被 Klikzo 拦截，确定吗？")
    wine.xdotool("key", "Return")
    app.wait_msgbox_closed()
    assert not (app.folder / "clicker_config.json").exists()
    assert app.text(ids.IDC_MOUSE_START) == "启动 (F8)"
    app.click(ids.IDC_SAVE_HOTKEYS)
    question = app.msgbox().text
    app.press("yes")
    assert app.next_msgbox(question).text == "热键已生效：A 启动 / F9 停止"
    app.press("ok")
    app.wait_msgbox_closed()
    assert app.settings()["hotkey_start"] == "A"
    assert app.text(ids.IDC_MOUSE_START) == "启动 (A)"
    app.close()
    again = start_klikzo("--tab=0", settings=app.settings())  # as stored: no question
    assert again.text(ids.IDC_HINT) == "按A启动鼠标连点，按F9停止"
    assert not again.msgbox_open()
    again.close()

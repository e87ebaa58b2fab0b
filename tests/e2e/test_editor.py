"""The recording editor (编辑 on the recording page): opened from the page, its rows chosen as a
user chooses them, a click deleted, a pause set, the end trimmed, saved; the file then holds
exactly the lines the edits leave. 试放 plays the chosen rows, or all, at the probe, and F9 stops it
with nothing held. A logoff neither waits for a question nor loses the edits nor overwrites the
file. Its window at 96 and 144 DPI: test_scaled_screen.py."""

import re
import subprocess
import time

import control_ids as ids
from klikzo_app import poll
from probe import key_events

WM_COMMAND = 0x111
VK_A, VK_B, VK_C, VK_D = 0x41, 0x42, 0x43, 0x44


def line(t, rest):
    return '{"t": ' + t + ", " + rest + "}"


MOVE_A = '"k": "mouse", "v": "MOVE", "x": 10, "y": 20'
CLICK_DOWN = '"k": "mouse", "v": "DOWN", "b": "left", "x": 10, "y": 20'
CLICK_UP = '"k": "mouse", "v": "UP", "b": "left", "x": 10, "y": 20'
KEY_DOWN = '"k": "key", "v": "DOWN", "vk": 66, "s": 48'
KEY_UP = '"k": "key", "v": "UP", "vk": 66, "s": 48'
MOVE_B = '"k": "mouse", "v": "MOVE", "x": 30, "y": 40'
# Times a double holds exactly, so that the file's numbers are the edits' own.
ORIGINAL = [line("0.5", MOVE_A), line("1", CLICK_DOWN), line("1.25", CLICK_UP), line("2", KEY_DOWN),
            line("2.5", KEY_UP), line("3", MOVE_B)]


def open_editor(start_klikzo, name="a.txt", recordings=None):
    app = start_klikzo("--tab=2", recordings=recordings or {name: "\n".join(ORIGINAL) + "\n"})
    app.choose(ids.IDC_REC_LIST, [e.text for e in app.entries(ids.IDC_REC_LIST)].index(name))
    app.click(ids.IDC_REC_EDIT)
    caption = "编辑 - " + name
    poll(lambda: app.driver("rect", window=caption)[0] == 0, 10, "the editor did not open")
    return app, caption


def rows(app, caption):
    out = app.call("rows", ids.IDC_EDIT_LIST, window=caption)
    return [r[2:].split("\t") for r in out.splitlines()]


def command(app, caption, control):
    """A menu's command, as choosing it sends it."""
    app.call("post", str(WM_COMMAND), str(control), "0", window=caption)


def test_edits_are_saved_as_exactly_the_lines_they_leave(start_klikzo):
    app, caption = open_editor(start_klikzo)
    listed = rows(app, caption)
    assert [r[0] for r in listed] == ["1", "2", "3", "4", "5", "6"]
    assert listed[1][1] == "1.000" and listed[1][2] == "500"
    assert app.text(ids.IDC_EDIT_SUMMARY, window=caption).startswith("事件 6  时长 0:03.000  点击 1  按键 1  移动 2")

    # The click: its press and its release, chosen as Ctrl+clicks choose them.
    app.call("chooserows", ids.IDC_EDIT_LIST, "1,2", window=caption)
    app.wait_text(ids.IDC_EDIT_SUMMARY, lambda t: "选中 2 个: 0:01.000 - 0:01.250" in t, window=caption)
    app.click(ids.IDC_EDIT_DELETE, window=caption)
    star = caption + " *"
    poll(lambda: app.driver("rect", window=star)[0] == 0, 10, "the title shows no unsaved mark")
    assert len(rows(app, star)) == 4

    # A pause of 250 ms before the key's press; every later event keeps its pause.
    app.call("chooserows", ids.IDC_EDIT_LIST, "1", window=star)
    app.click(ids.IDC_EDIT_SET_INTERVAL, window=star)
    app.dialogset("设置间隔", "250")
    app.press("ok", window="设置间隔")
    poll(lambda: rows(app, star)[1][1] == "0.750", 10, "the pause was not set")

    # Everything after the key's release goes.
    app.call("chooserows", ids.IDC_EDIT_LIST, "2", window=star)
    command(app, star, ids.IDC_EDIT_DELETE_AFTER)
    poll(lambda: len(rows(app, star)) == 3, 10, "nothing was cut after the selection")

    app.click(ids.IDC_EDIT_SAVE, window=star)
    poll(lambda: app.driver("rect", window=caption)[0] == 0, 10, "the title still shows unsaved changes")
    saved = (app.folder / "recordings" / "a.txt").read_text("utf-8").split("\n")
    assert saved == [line("0.5", MOVE_A), line("0.75", KEY_DOWN), line("1.25", KEY_UP), ""]
    # What the file held before is its previous version, for 恢复.
    assert (app.folder / "recordings" / "a.txt.bak").read_text("utf-8") == "\n".join(ORIGINAL) + "\n"


def test_unsaved_changes_are_asked_about_before_the_editor_closes(start_klikzo):
    app, caption = open_editor(start_klikzo)
    app.call("chooserows", ids.IDC_EDIT_LIST, "5", window=caption)
    app.click(ids.IDC_EDIT_DELETE, window=caption)
    star = caption + " *"
    poll(lambda: app.driver("rect", window=star)[0] == 0, 10, "no unsaved mark")
    command(app, star, ids.IDC_EDIT_CLOSE)
    app.call("text", ids.IDC_SAVE_QUESTION_TEXT, window="Klikzo", wait=10)
    app.press("cancel", window="Klikzo")
    poll(lambda: app.driver("rect", window=star)[0] == 0, 10, "a cancel closed the editor")
    command(app, star, ids.IDC_EDIT_CLOSE)
    app.call("text", ids.IDC_SAVE_QUESTION_TEXT, window="Klikzo", wait=10)
    app.press("no", window="Klikzo")
    poll(lambda: app.driver("rect", window=star)[0] != 0, 10, "不保存 left the editor open")
    assert (app.folder / "recordings" / "a.txt").read_text("utf-8") == "\n".join(ORIGINAL) + "\n"


def test_edit_without_a_chosen_recording_says_so(start_klikzo):
    app = start_klikzo("--tab=2", recordings={"a.txt": ""})
    app.click(ids.IDC_REC_EDIT)
    assert app.msgbox().text == "请先选择一个录制文件，再点编辑。"
    app.press("ok")


def key_line(t, down, vk):
    return '{"t": %s, "k": "key", "v": "%s", "vk": %d, "s": 0}' % (t, "DOWN" if down else "UP", vk)


# A, B, C and D pressed and released in turn, 40 ms apart.
FOUR_KEYS = [key_line(round(0.04 * i, 2), i % 2 == 0, (VK_A, VK_B, VK_C, VK_D)[i // 2]) for i in range(8)]


def take_focus(wine, probe):
    """The probe to the front as a user brings it: by a click (the editor took the focus itself)."""
    wine.xdotool("mousemove", str(probe.origin[0] + 30), str(probe.origin[1] + 30))
    wine.xdotool("click", "1")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")


def played(probe, since):
    return [(e.name, e.wparam) for e in key_events(probe.events()[since:]) if e.name in ("WM_KEYDOWN", "WM_KEYUP")]


def test_try_out_plays_the_chosen_rows_or_all_and_f9_stops_it_with_nothing_held(start_klikzo, start_probe, wine):
    held = [key_line(0, True, VK_A), key_line(30, False, VK_A)]
    app, caption = open_editor(start_klikzo, recordings={"a.txt": "\n".join(FOUR_KEYS) + "\n",
                                                         "held.txt": "\n".join(held) + "\n"})
    probe = start_probe("--no-text-input")

    # B and C, chosen: only they play.
    app.call("chooserows", ids.IDC_EDIT_LIST, "2,3,4,5", window=caption)
    app.wait_text(ids.IDC_EDIT_SUMMARY, lambda t: "选中 4 个" in t, window=caption)
    take_focus(wine, probe)
    since = len(probe.events())
    command(app, caption, ids.IDC_EDIT_TRY_OUT)
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已完成"), timeout=10)
    assert played(probe, since) == [("WM_KEYDOWN", VK_B), ("WM_KEYUP", VK_B), ("WM_KEYDOWN", VK_C), ("WM_KEYUP", VK_C)]

    # Nothing chosen: all of it.
    app.call("chooserows", ids.IDC_EDIT_LIST, "", window=caption)
    app.wait_text(ids.IDC_EDIT_SUMMARY, lambda t: "选中" not in t, window=caption)
    since = len(probe.events())
    command(app, caption, ids.IDC_EDIT_TRY_OUT)
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_D)
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已完成"), timeout=10)
    assert played(probe, since) == [(name, vk) for vk in (VK_A, VK_B, VK_C, VK_D) for name in ("WM_KEYDOWN", "WM_KEYUP")]

    # A held for 30 s: F9 stops the 试放 at once, and A comes up.
    command(app, caption, ids.IDC_EDIT_CLOSE)
    poll(lambda: app.driver("rect", window=caption)[0] != 0, 10, "the editor did not close")
    app.choose(ids.IDC_REC_LIST, [e.text for e in app.entries(ids.IDC_REC_LIST)].index("held.txt"))
    app.click(ids.IDC_REC_EDIT)
    held_caption = "编辑 - held.txt"
    poll(lambda: app.driver("rect", window=held_caption)[0] == 0, 10, "the editor did not open held.txt")
    take_focus(wine, probe)
    since = len(probe.events())
    command(app, held_caption, ids.IDC_EDIT_TRY_OUT)
    probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == VK_A and e in probe.events()[since:])
    wine.xdotool("key", "F9")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A and e in probe.events()[since:], timeout=5)
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已停止"), timeout=5)
    time.sleep(0.3)
    assert [k for k in played(probe, since) if k[1] == VK_A] == [("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A)]


def chosen(app, caption):
    return [i for i, row in enumerate(app.call("rows", ids.IDC_EDIT_LIST, window=caption).splitlines())
            if row.startswith("* ")]


def test_keys_and_clicks_choose_rows_as_in_any_windows_list(start_klikzo, wine):
    """The editor chooses the rows itself (its list keeps no selection): the keys and clicks of
    any Windows list, each step waited for in the rows the list shows as chosen."""
    app, caption = open_editor(start_klikzo, recordings={"a.txt": "\n".join(FOUR_KEYS) + "\n"})
    # The editor has the focus; a click on its summary makes the X focus follow, the list keeps it.
    left, top, right, bottom = (int(v) for v in app.output("itemrect", ids.IDC_EDIT_SUMMARY, window=caption).split(","))
    wine.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2))
    wine.xdotool("click", "1")

    def after(keys, rows):
        for key in keys:
            wine.xdotool("key", key)
        poll(lambda: chosen(app, caption) == rows, 10, f"{keys} did not choose {rows} (chosen: {chosen(app, caption)})")

    after(["Down"], [0])
    after(["shift+Down", "shift+Down"], [0, 1, 2])
    # Ctrl moves the caret alone; Ctrl+Space adds its row.
    after(["ctrl+Down", "ctrl+Down", "ctrl+space"], [0, 1, 2, 4])
    # F3: the next press after the caret's row (C's release at 5, D's press at 6).
    after(["F3"], [6])
    after(["shift+Up"], [5, 6])
    after(["ctrl+a"], list(range(8)))
    app.wait_text(ids.IDC_EDIT_SUMMARY, lambda t: "选中 8 个: 0:00.000 - 0:00.280" in t, window=caption)
    after(["End"], [7])
    after(["Home"], [0])

    # Clicks: one row, a Ctrl+click on another, then a run ended by a Ctrl+Shift+click: A and C.
    app.call("chooserows", ids.IDC_EDIT_LIST, "0,1,4-5", window=caption)
    assert chosen(app, caption) == [0, 1, 4, 5]
    app.wait_text(ids.IDC_EDIT_SUMMARY, lambda t: "选中 4 个: 0:00.000 - 0:00.200" in t, window=caption)
    # Delete takes them out; the row after the cut is chosen, for the next Delete.
    wine.xdotool("key", "Delete")
    star = caption + " *"
    poll(lambda: app.driver("rect", window=star)[0] == 0, 10, "Delete left no unsaved mark")
    assert [r[1] for r in rows(app, star)] == ["0.080", "0.120", "0.240", "0.280"]
    assert chosen(app, star) == [0]


def test_a_logoff_keeps_unsaved_edits_under_a_fresh_name_without_asking(start_klikzo, wine):
    app, caption = open_editor(start_klikzo)
    app.call("chooserows", ids.IDC_EDIT_LIST, "1,2", window=caption)
    app.click(ids.IDC_EDIT_DELETE, window=caption)
    star = caption + " *"
    poll(lambda: app.driver("rect", window=star)[0] == 0, 10, "no unsaved mark")
    # As Windows does at a logoff: every window is asked, then told; a question would hold it up.
    subprocess.run(["wine", "wineboot", "--end-session"], env=wine.env(), timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app.process.wait(20)
    folder = app.folder / "recordings"
    assert (folder / "a.txt").read_text("utf-8") == "\n".join(ORIGINAL) + "\n"
    assert not (folder / "a.txt.bak").exists()
    kept = [p for p in folder.glob("*.txt") if p.name != "a.txt"]
    assert len(kept) == 1 and re.fullmatch(r"录制_\d{6}\.txt", kept[0].name), kept
    assert kept[0].read_text("utf-8").split("\n") == [line("0.5", MOVE_A), line("2", KEY_DOWN),
                                                       line("2.5", KEY_UP), line("3", MOVE_B), ""]
    log = (app.folder / "clicker.log").read_bytes().decode("utf-8")
    assert "编辑的修改未保存，a.txt 未改动，修改已另存为: " in log and kept[0].name in log
    assert "EXIT " in log

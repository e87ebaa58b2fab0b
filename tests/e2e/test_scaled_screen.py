"""Klikzo on a screen at 100 % (96 DPI) and at 150 % (144 DPI): every page and dialog fits with
nothing cut off, and a recording made on the scaled screen replays to the same pixels. The
screenshots land in build/shots/ to be looked at."""

import re

import pytest

import control_ids as ids
from klikzo_app import poll
from probe import make_lparam
from test_recording import RECORDING, hold_hotkey, read_lines, saved_status
from winebed import BED, ROOT, VERSION, WineBed

SHOTS = ROOT / "build" / "shots"
ABOUT_COMMAND = 0x10
TAB_NAMES = ["mouse", "key", "rec", "macro", "seq"]


@pytest.fixture(scope="module", params=[96, 144], ids=["96dpi", "144dpi"])
def wine(request, wine):
    """The suite's own bed at 96 DPI, or a bed of its own at 144 DPI."""
    if request.param == 96:
        yield wine
        return
    bed = WineBed(bed=BED.parent / f"{BED.name}144", dpi=144).start()
    yield bed
    bed.stop()


def shown(app, caption):
    return app.driver("rect", window=caption)[0] == 0


def centre(app, window=None):
    left, top, right, bottom = app.rect(window=window).window
    return (left + right) // 2, (top + bottom) // 2


def shot(wine, name):
    return wine.screenshot(SHOTS / f"{wine.dpi}dpi-{name}.png")


def test_every_page_and_dialog_fits(start_klikzo, wine):
    app = start_klikzo(recordings={"一.txt": ""})
    sizes = []
    for tab, name in enumerate(TAB_NAMES):
        app.tab(tab)
        assert app.clipped() == [], name
        sizes.append(app.item_rect(ids.IDC_TABS))
        shot(wine, f"page-{name}")
    # The window follows the scale: the tab control is as many dialog units wide at any DPI.
    left, _, right, _ = sizes[0]
    assert abs((right - left) * 96 / wine.dpi - 460) < 40, sizes[0]

    app.tab(2)
    app.click(ids.IDC_REC_NEW)  # 新建: the name dialog
    app.dialog("新建录制")
    assert app.clipped(window="新建录制") == []
    assert abs(centre(app, "新建录制")[0] - centre(app)[0]) <= 1  # over the window it came from
    shot(wine, "name-dialog")
    app.press("cancel")
    poll(lambda: not app.dialog_open("新建录制"), 10, "the name dialog stayed open")

    app.call("sysmenu", ABOUT_COMMAND)
    poll(lambda: shown(app, "关于 Klikzo"), 10, "no about box")
    assert app.clipped(window="关于 Klikzo") == []
    assert abs(centre(app, "关于 Klikzo")[0] - centre(app)[0]) <= 1
    assert app.text(ids.IDC_ABOUT_VERSION, window="关于 Klikzo") == f"版本 {VERSION}"
    shot(wine, "about-box")
    app.press("ok", window="关于 Klikzo")
    poll(lambda: not shown(app, "关于 Klikzo"), 10, "the about box stayed open")

    app.tab(1)
    app.settext(ids.IDC_KEY_COUNT, "x")  # 点击: not a number, so 启动 says so in a warning box
    app.click(ids.IDC_KEY_START)
    assert app.msgbox().icon == "warning"
    shot(wine, "message-box")
    app.press("ok")
    app.wait_msgbox_closed()
    app.close()


# The options dialog, every field enabled and its longest entry chosen, over the window it came from.
def test_the_run_options_dialog_fits(start_klikzo, wine):
    app = start_klikzo()
    assert app.clipped() == []  # the banner beside the 选项… button
    app.click(ids.IDC_RUN_OPTIONS)
    poll(lambda: shown(app, "运行选项"), 10, "no options dialog")
    app.bmclick(ids.IDC_OPT_MOUSE_STOP, window="运行选项")
    app.bmclick(ids.IDC_OPT_SCHEDULE, window="运行选项")
    app.choose(ids.IDC_OPT_SCHEDULE_REPEAT, 2, window="运行选项")  # 工作日（周一至周五）
    poll(lambda: app.output("enabled", ids.IDC_OPT_SCHEDULE_TIME, window="运行选项") == "1", 10, "fields stayed off")
    assert app.clipped(window="运行选项") == []
    assert abs(centre(app, "运行选项")[0] - centre(app)[0]) <= 1
    shot(wine, "run-options")
    app.press("cancel", window="运行选项")
    poll(lambda: not shown(app, "运行选项"), 10, "the options dialog stayed open")
    app.close()


# Other hotkeys, other labels: every button and hint that names them still fits.
def test_the_labels_of_other_hotkeys_fit(start_klikzo, wine):
    app = start_klikzo(settings={"hotkey_start": "F7", "hotkey_stop": "F10"})
    for tab, name in enumerate(TAB_NAMES):
        app.tab(tab)
        assert "F7" in app.text(ids.IDC_HINT) and "F10" in app.text(ids.IDC_HINT)
        assert app.clipped() == [], name
        shot(wine, f"f7-f10-page-{name}")
    app.settext(ids.IDC_START_HOTKEY, "Q")
    app.click(ids.IDC_SAVE_HOTKEYS)
    assert app.msgbox().icon == "question"
    shot(wine, "question-box")
    app.press("no")
    app.wait_msgbox_closed()
    app.close()


def test_a_recording_replays_to_the_same_pixels(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2")
    app.setcheck(ids.IDC_REC_RECORD_MODE, 1)  # F8 records
    probe = start_probe("--no-text-input")
    probe.focus()
    probe.move_to(10, 10)
    hold_hotkey(wine, app, "F8", RECORDING)
    probe.move_to(80, 60)
    wine.xdotool("click", "1")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    status = hold_hotkey(wine, app, "F9", saved_status)
    name = re.fullmatch(r"已保存 (.+)（\d+ 条事件）", status)[1]
    target = (probe.origin[0] + 80, probe.origin[1] + 60)
    clicks = [e for e in read_lines(app, name) if e["k"] == "mouse" and e["v"] == "DOWN"]
    assert [(e["x"], e["y"]) for e in clicks] == [target]  # the screen's pixels, as X has them

    app.setcheck(ids.IDC_REC_RECORD_MODE, 0)  # F8 plays
    probe.move_to(10, 10)
    before = len(probe.events())
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: re.fullmatch(r"已(完成|停止)（共 \d+ 次）", t), timeout=20)
    played = [e for e in probe.wait_for(lambda e: e.name == "WM_LBUTTONDOWN", count=2)[before:]
              if e.name == "WM_LBUTTONDOWN"]
    assert [e.lparam for e in played] == [make_lparam(80, 60)]
    assert probe.pointer() == target
    app.close()


def test_the_recording_editor_fits(start_klikzo, wine):
    from test_editor import open_editor
    app, caption = open_editor(start_klikzo)
    assert app.clipped(window=caption) == []
    shot(wine, "editor")
    assert app.clipped() == []  # the recording page with its 编辑
    shot(wine, "page-rec-edit")

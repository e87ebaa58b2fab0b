"""The 连点序列 page end to end, with real input at the probe: ten steps at ten points arrive
exactly there and in order in every mode; 拾取添加 takes real clicks, which reach nobody, and a
post-mode run then clicks the picked window behind another."""

import time

import pytest

import control_ids as ids
from klikzo_app import poll
from probe import make_lparam
from test_extras import button_events_of, screen_point
from test_post_typing import NOTEPAD_TITLE, start_notepad  # noqa: F401 (a fixture)
from test_run_control import final_status, press_in_probe

# Client points of the probe, each with its own hold and wait.
POINTS = [(20 + 24 * i, 20 + 12 * i) for i in range(10)]
HOLDS = [1, 2, 3, 5, 8, 13, 21, 2, 5, 1]
WAITS = [3, 7, 2, 11, 5, 1, 9, 4, 6, 10]
PASSES = 3


def steps_at(probe):
    return [{"type": "mouse", "action": "鼠标左键单击", "x": screen_point(probe, x, y)[0],
             "y": screen_point(probe, x, y)[1], "hold": hold, "wait": wait}
            for (x, y), hold, wait in zip(POINTS, HOLDS, WAITS)]


def all_clicks(probe, count):
    return poll(lambda: (lambda found: found if len(found) >= 2 * count else None)(button_events_of(probe)), 20,
                "not every click arrived")


@pytest.mark.parametrize("mode", ["office", "game", "post"])
def test_ten_steps_click_exactly_at_their_points_in_order(start_klikzo, start_probe, wine, mode):
    probe = start_probe("--no-text-input")
    app = start_klikzo("--tab=4", settings={"mode": mode, "seq_loop": str(PASSES), "seq_gap": "20",
                                            "sequence": steps_at(probe)})
    assert [row.text[0] for row in app.rows(ids.IDC_SEQ_LIST)] == [str(i + 1) for i in range(10)]
    probe.focus()
    if mode == "post":
        probe.move_to(300, 250)
    press_in_probe(wine, probe, "F8")
    assert final_status(app, timeout=60) == f"已完成（共 {PASSES} 次）"
    events = all_clicks(probe, 10 * PASSES)
    assert [e.name for e in events] == ["WM_LBUTTONDOWN", "WM_LBUTTONUP"] * 10 * PASSES
    assert [e.lparam for e in events[::2]] == [make_lparam(*point) for point in POINTS] * PASSES
    if mode == "post":
        assert probe.pointer() == screen_point(probe, 300, 250)  # never moved
    app.close()


# Three real clicks add three steps at their points; Esc ends the picking; nothing reached the
# probe. Covered by another window then, the probe still gets a post-mode run's clicks.
def test_picking_adds_a_step_for_each_click_and_post_mode_clicks_the_picked_window(start_klikzo, start_probe,
                                                                                 wine):
    behind = start_probe("--no-text-input")
    app = start_klikzo("--tab=4", settings={"mode": "post", "seq_gap": "0"})
    app.click(ids.IDC_SEQ_PICK)  # 拾取添加
    app.wait_text(ids.IDC_STATUS, "请依次点击要添加的位置（Esc 或停止热键结束）")
    poll(lambda: app.state()["iconic"], 10, "the window did not get out of the way")
    picked = [(40, 30), (120, 60), (200, 90)]
    for x, y in picked:
        sx, sy = screen_point(behind, x, y)
        wine.xdotool("mousemove", str(sx), str(sy))
        poll(lambda: behind.pointer() == (sx, sy), 10, "the pointer did not get there")
        wine.xdotool("click", "1")
        time.sleep(0.2)
    wine.xdotool("key", "Escape")
    assert app.wait_text(ids.IDC_STATUS, "已添加 3 步") == "已添加 3 步"
    poll(lambda: not app.state()["iconic"], 10, "the window did not come back")
    time.sleep(0.3)
    assert not button_events_of(behind)  # the picking clicks reached nobody
    rows = [row.text for row in app.rows(ids.IDC_SEQ_LIST)]
    assert rows == [(str(i + 1), "鼠标左键单击", "({}, {})".format(*screen_point(behind, x, y)), "30", "100", "1")
                    for i, (x, y) in enumerate(picked)]

    cover = start_probe("--no-text-input")  # at the same place, on top
    assert cover.origin == behind.origin
    press_in_probe(wine, cover, "F8")
    assert final_status(app, timeout=30) == "已完成（共 1 次）"
    events = all_clicks(behind, 3)
    assert [e.lparam for e in events[::2]] == [make_lparam(x, y) for x, y in picked]
    assert not button_events_of(cover)
    app.close()
    stored = app.settings()["sequence"]
    assert [(s["x"], s["y"]) for s in stored] == [screen_point(behind, x, y) for x, y in picked]


# A text step types its text as characters, Chinese included, into whatever has the focus (office
# mode) or into the window in front as the run starts (post mode), and in game mode refuses at the start.
@pytest.mark.parametrize("mode", ["office", "post"])
def test_a_text_step_types_chinese_into_notepad_exactly(start_klikzo, start_notepad, wine, mode):
    text = "你好，Klikzo 123"
    app = start_klikzo("--tab=4", settings={"mode": mode, "seq_gap": "0", "sequence": [
        {"type": "text", "text": text, "hold": 0, "wait": 0}]})
    notepad = start_notepad()  # opened after Klikzo: in front, with the focus in its text
    wine.xdotool("windowfocus", "--sync", notepad)
    wine.xdotool("key", "F8")
    assert final_status(app) == "已完成（共 1 次）"
    typed = poll(lambda: (lambda t: t if len(t) >= len(text) else None)(
        app.output("windowtext", NOTEPAD_TITLE, "Edit")), 10, "the text did not reach Notepad")
    assert typed == text
    app.close()


def test_a_text_step_in_game_mode_is_named_before_anything_starts(start_klikzo):
    app = start_klikzo("--tab=4", settings={"mode": "game", "sequence": [
        {"type": "key", "key": "A"}, {"type": "text", "text": "x"}]})
    app.click(ids.IDC_SEQ_START)
    box = app.msgbox()
    assert box.icon == "warning" and box.text.startswith("第 2 步：")
    app.press("ok")
    app.close()

"""The extras end to end, with real input: a picked point and clicks that arrive exactly there
(in post mode also at a window that something else covers), a random area, the hold time, a
replay at 2x, a replay with 随机浮动, hold-to-run, and --play with its three exit codes."""

import json
import math
import re
import subprocess
import time

import pytest

import control_ids as ids
from klikzo_app import Klikzo, poll, prepare_folder
from probe import VK_A, make_lparam
from test_run_control import final_status, mouse_events, press_in_probe
from winebed import BUILD

POINT = (60, 40)  # in the probe's client area, clear of Klikzo's window


def screen_point(probe, x=POINT[0], y=POINT[1]):
    return probe.origin[0] + x, probe.origin[1] + y


def downs(probe):
    return [e for e in mouse_events(probe) if e.name == "WM_LBUTTONDOWN"]


def aim(app, probe, x=POINT[0], y=POINT[1]):
    """The mouse page's fixed point on the probe's client point (x, y); its screen position. Set
    through the fields: Klikzo starts before the probe, so that its hooks are in by the first F8."""
    point = screen_point(probe, x, y)
    app.setcheck(ids.IDC_MOUSE_FIXED_POINT, 1)
    app.settext(ids.IDC_MOUSE_X, str(point[0]))
    app.settext(ids.IDC_MOUSE_Y, str(point[1]))
    return point


def test_the_pick_button_takes_the_next_click_anywhere(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=0")
    probe = start_probe("--no-text-input")
    app.click(ids.IDC_MOUSE_PICK)  # 拾取
    app.wait_text(ids.IDC_STATUS, "请点击要连点的位置（Esc 或停止热键取消）")
    poll(lambda: app.state()["iconic"], 10, "the window did not get out of the way")
    x, y = screen_point(probe)
    wine.xdotool("mousemove", str(x), str(y))
    poll(lambda: probe.pointer() == (x, y), 10, "the pointer did not get there")
    wine.xdotool("click", "1")
    status = app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已选定位置"))
    assert status == f"已选定位置 ({x}, {y})：窗口「{probe.title}」"
    assert (app.checked(ids.IDC_MOUSE_FIXED_POINT), app.text(ids.IDC_MOUSE_X), app.text(ids.IDC_MOUSE_Y)) == (1, str(x), str(y))
    assert app.text(ids.IDC_MOUSE_EXTRAS) == f"已开启：固定位置 ({x}, {y})"
    poll(lambda: not app.state()["iconic"], 10, "the window did not come back")
    time.sleep(0.3)
    assert not button_events_of(probe)  # the picking click reached nobody
    app.close()
    assert app.settings()["mouse_point"] == f"{x},{y}"


def button_events_of(probe):
    return [e for e in probe.events() if "BUTTON" in e.name]


# Exactly at the point, in every mode; post mode leaves the pointer where it is.
@pytest.mark.parametrize("mode", ["office", "game", "post"])
def test_two_hundred_clicks_at_a_fixed_point_arrive_exactly_there(start_klikzo, start_probe, wine, mode):
    app = start_klikzo("--tab=0", settings={"mode": mode, "mouse_count": "200", "mouse_delay": "5",
                                            "mouse_hold": "5"})
    probe = start_probe("--no-text-input")
    aim(app, probe)
    probe.focus()
    # Already there for office and game mode: a warp of the X pointer comes back to Wine a few
    # milliseconds later, and one that meets a press can cost that press its release (the next
    # test moves it). Post mode is shown that the pointer stays away.
    if mode == "post":
        probe.move_to(300, 250)
    else:
        probe.move_to(*POINT)
    press_in_probe(wine, probe, "F8")
    assert final_status(app, timeout=60).startswith("已完成（共 200 次")
    events = poll(lambda: (lambda found: found if len(found) >= 400 else None)(button_events_of(probe)), 20,
                  "not every click arrived")
    assert [e.name for e in events] == ["WM_LBUTTONDOWN", "WM_LBUTTONUP"] * 200
    assert {e.lparam for e in events} == {make_lparam(*POINT)}
    if mode == "post":
        assert probe.pointer() == screen_point(probe, 300, 250)  # never moved
    app.close()


# Windows makes a double click from input only: post mode posts the second press as one where
# the window's class takes double clicks, as input would have made it.
@pytest.mark.parametrize("mode", ["office", "post"])
def test_a_double_click_reaches_a_window_that_takes_them_as_one(start_klikzo, start_probe, wine, mode):
    app = start_klikzo("--tab=0", settings={"mode": mode, "mouse_count": "1", "mouse_action": "鼠标左键双击"})
    probe = start_probe("--no-text-input", "--double-clicks")
    aim(app, probe)
    probe.focus()
    probe.move_to(*(POINT if mode == "office" else (300, 250)))
    press_in_probe(wine, probe, "F8")
    assert final_status(app).startswith("已完成（共 1 次")
    events = poll(lambda: (lambda found: found if len(found) >= 4 else None)(button_events_of(probe)), 20,
                  "not every press arrived")
    assert [e.name for e in events] == ["WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP"]
    assert {e.lparam for e in events} == {make_lparam(*POINT)}
    app.close()


# The window a post-mode run clicks closes while the run goes on until stopped: the run ends.
def test_a_post_mode_run_ends_when_its_window_closes(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=0", settings={"mode": "post", "mouse_count": "0", "mouse_delay": "20"})
    probe = start_probe("--no-text-input")
    aim(app, probe)
    press_in_probe(wine, probe, "F8")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=3)
    probe.focus()
    wine.xdotool("key", "alt+F4")
    assert probe.process.wait(20) == 0
    assert app.wait_text(1008, "目标窗口已关闭", timeout=10) == "目标窗口已关闭"
    poll(lambda: app.enabled(1109), 10, "the start button stayed disabled: the run is not over")
    app.close()


@pytest.mark.parametrize("mode", ["office", "game"])
def test_the_pointer_goes_to_the_point_before_the_click(start_klikzo, start_probe, wine, mode):
    app = start_klikzo("--tab=0", settings={"mode": mode, "mouse_count": "1"})
    probe = start_probe("--no-text-input")
    aim(app, probe)
    probe.focus()
    probe.move_to(300, 250)
    press_in_probe(wine, probe, "F8")
    assert final_status(app) == "已完成（共 1 次）"
    press = probe.wait_for(lambda e: e.name == "WM_LBUTTONDOWN")[-1]
    assert press.lparam == make_lparam(*POINT)
    # Not the X pointer: Wine moves its own cursor at once and may send the warp to X later.
    app.close()


# Picked while it was on top, the window keeps getting the clicks once another covers it.
def test_post_mode_clicks_the_picked_window_behind_another(start_klikzo, start_probe, wine):
    behind = start_probe("--no-text-input")
    app = start_klikzo("--tab=0", settings={"mode": "post", "mouse_count": "200", "mouse_delay": "5",
                                            "mouse_hold": "5"})
    app.click(ids.IDC_MOUSE_PICK)
    poll(lambda: app.state()["iconic"], 10, "the window did not get out of the way")
    x, y = screen_point(behind)
    wine.xdotool("mousemove", str(x), str(y))
    poll(lambda: behind.pointer() == (x, y), 10, "the pointer did not get there")
    wine.xdotool("click", "1")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已选定位置"))
    cover = start_probe("--no-text-input")  # at the same place, on top
    assert cover.origin == behind.origin
    press_in_probe(wine, cover, "F8")
    final = final_status(app, timeout=60)
    assert final == f"已完成（共 200 次，点击窗口「{behind.title}」）"
    events = poll(lambda: (lambda found: found if len(found) >= 400 else None)(button_events_of(behind)), 20,
                  "not every click arrived")
    assert {e.lparam for e in events} == {make_lparam(*POINT)}
    assert not button_events_of(cover)
    app.close()


def test_a_random_area_spreads_the_clicks_over_its_disc(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=0", settings={"mode": "post", "mouse_count": "200", "mouse_delay": "5",
                                            "mouse_hold": "5", "mouse_area": "10"})
    probe = start_probe("--no-text-input")
    aim(app, probe, 200, 150)
    press_in_probe(wine, probe, "F8")
    assert final_status(app, timeout=60).startswith("已完成")
    events = poll(lambda: (lambda found: found if len(found) >= 200 else None)(downs(probe)), 20,
                  "not every click arrived")
    points = [(e.lparam & 0xFFFF, e.lparam >> 16) for e in events]
    distances = [math.hypot(px - 200, py - 150) for px, py in points]
    assert max(distances) <= 10
    assert len(set(points)) >= 50
    assert abs(sum(distances) / len(distances) - 20 / 3) <= 0.1 * 20 / 3
    app.close()


def test_the_hold_time_is_how_long_each_key_stays_down(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "5", "key_delay": "50",
                                            "key_hold": "100"})
    assert app.text(ids.IDC_KEY_EXTRAS) == "已开启：按住 100 毫秒"
    probe = start_probe("--no-text-input")
    press_in_probe(wine, probe, "F8")
    assert final_status(app) == "已完成（共 5 次）"
    keys = [e for e in probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A, count=5)
            if e.wparam == VK_A and e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    holds = [(up.t - down.t) * 1000 for down, up in zip(keys[::2], keys[1::2])]
    assert len(holds) == 5 and all(90 < h < 130 for h in holds), holds
    app.close()


def recording(events):
    return "".join(json.dumps(e) + "\n" for e in events)


def test_a_replay_at_twice_the_speed_takes_half_the_time(start_klikzo, start_probe, wine):
    keys = []
    for i in range(6):
        keys += [{"t": i * 0.4, "k": "key", "v": "DOWN", "vk": VK_A, "s": 0x1E},
                 {"t": i * 0.4 + 0.01, "k": "key", "v": "UP", "vk": VK_A, "s": 0x1E}]
    app = start_klikzo("--tab=2", recordings={"a.txt": recording(keys)}, settings={"rec_speed": "2"})
    app.choose(ids.IDC_REC_LIST, 0)
    assert app.text(ids.IDC_REC_SPEED) == "2"
    probe = start_probe("--no-text-input")
    press_in_probe(wine, probe, "F8")
    assert final_status(app) == "已完成（共 1 次）"
    downs_a = [e for e in probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A, count=6)
               if e.name == "WM_KEYDOWN" and e.wparam == VK_A]
    span = (downs_a[-1].t - downs_a[0].t) * 1000
    assert abs(span - 1000) < 50, span  # 2 s as recorded
    app.close()


# 随机浮动 ± 20: every event of the recording arrives, in order (a release drawn before its press
# goes with the press), each within ± 20 ms of its recorded time from one common start, plus what
# Wine adds; and the spread shows that the events were moved.
def test_a_replay_with_a_jitter_plays_every_event_in_order_within_its_bound(start_klikzo, start_probe, wine):
    jitter, allowance, presses = 20, 15, 40
    keys = []
    for i in range(presses):
        keys += [{"t": 0.2 + i * 0.1, "k": "key", "v": "DOWN", "vk": VK_A, "s": 0x1E},
                 {"t": 0.2 + i * 0.1 + 0.005, "k": "key", "v": "UP", "vk": VK_A, "s": 0x1E}]
    app = start_klikzo("--tab=2", recordings={"a.txt": recording(keys)}, settings={"rec_jitter": str(jitter)})
    app.choose(ids.IDC_REC_LIST, 0)
    assert app.text(ids.IDC_REC_JITTER) == str(jitter)
    app.settext(ids.IDC_REC_GAP_MAX, "1500")  # one pass: no gap to draw, but the field is kept
    probe = start_probe("--no-text-input")
    press_in_probe(wine, probe, "F8")
    assert final_status(app) == "已完成（共 1 次）"
    played = [e for e in probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A, count=presses)
              if e.wparam == VK_A and e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    time.sleep(0.3)
    assert len([e for e in probe.events() if e.wparam == VK_A and e.name == "WM_KEYUP"]) == presses  # none more
    assert [e.name for e in played] == ["WM_KEYDOWN", "WM_KEYUP"] * presses
    # Arrival minus recorded time: the pass's start plus each event's own offset and Wine's delay.
    moved = [(e.t - k["t"]) * 1000 for e, k in zip(played, keys)]
    assert max(moved) - min(moved) <= 2 * jitter + allowance, moved
    assert max(moved) - min(moved) >= jitter, moved  # 80 draws over 40 ms reach well apart
    app.close()
    saved = app.settings()
    assert (saved["rec_jitter"], saved["rec_gap_max"]) == (str(jitter), "1500")


def test_hold_to_run_runs_only_while_the_start_hotkey_is_held(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "0", "key_delay": "40"})
    app.bmclick(ids.IDC_HOLD_TO_RUN)  # 按住运行
    poll(lambda: app.checked(ids.IDC_HOLD_TO_RUN) == 1, 5, "the box did not tick")
    probe = start_probe("--no-text-input")
    probe.focus()
    wine.xdotool("keydown", "F8")
    try:
        poll(lambda: len([e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == VK_A]) >= 5, 10,
             "the job did not run while F8 was held")
        assert app.text(ids.IDC_STATUS).startswith("执行中")
    finally:
        wine.xdotool("keyup", "F8")
    assert final_status(app).startswith("已停止（共 ")
    time.sleep(0.3)
    keys = [e.name for e in probe.events() if e.wparam == VK_A and e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    assert keys == ["WM_KEYDOWN", "WM_KEYUP"] * (len(keys) // 2)  # nothing left down
    count = len(keys)
    time.sleep(0.5)
    assert len([e for e in probe.events() if e.wparam == VK_A]) == count  # and nothing more
    app.close()
    assert app.settings()["hold_to_run"] is True


PLAYED = recording([{"t": 0, "k": "key", "v": "DOWN", "vk": VK_A, "s": 0x1E},
                    {"t": 0.01, "k": "key", "v": "UP", "vk": VK_A, "s": 0x1E}])
SETTINGS = {"mode": "office", "rec_loop": "3", "key_key": "Q"}


def play(wine, probe, *args, settings=SETTINGS):
    """Runs klikzo.exe --play in a fresh folder, the probe in front, and gives (run, folder)."""
    exe = prepare_folder(wine, settings, {"a.txt": PLAYED, "my run.txt": PLAYED})
    before = (exe.parent / "clicker_config.json").read_bytes()
    probe.focus()
    process = wine.spawn(exe, list(args))
    return process, exe.parent, before


def test_play_from_the_command_line_ends_with_0_1_or_2(start_probe, wine):
    probe = start_probe("--no-text-input")
    # 0: every pass completed; its input goes to the window the user is in.
    process, folder, before = play(wine, probe, "--play=a", "--count=2", "--gap=50")
    assert process.wait(60) == 0
    poll(lambda: len([e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == VK_A]) == 2, 10,
         "the recording did not reach the window in front")
    assert (folder / "clicker_config.json").read_bytes() == before  # no setting changed or saved

    # 1: stopped by the stop hotkey.
    process, folder, before = play(wine, probe, "--play=a.txt", "--count=0", "--gap=20")
    poll(lambda: wine.xdotool("search", "--name", "^Klikzo$", check=False), 20, "no window")
    time.sleep(0.5)
    press_in_probe(wine, probe, "F9")
    assert process.wait(30) == 1
    assert (folder / "clicker_config.json").read_bytes() == before

    # 2: nothing could start, and it says why, on stderr and in the log, with no box.
    process, folder, before = play(wine, probe, "--play=missing", "--speed=2")
    assert process.wait(60) == 2
    stderr = process.stderr_path.read_text("utf-8")
    assert "找不到录制文件 missing.txt。" in stderr
    assert "--play: 找不到录制文件 missing.txt。" in (folder / "clicker.log").read_text("utf-8")
    process, folder, before = play(wine, probe, "--play=my run", "--speed=1000")  # a name with a blank is one
    assert process.wait(60) == 2
    assert "回放速度 必须是 0.1 到 100 之间的数" in process.stderr_path.read_text("utf-8")


# The window of a --play run shows what plays and how: the recording page, the recording, the
# mode asked for (not the one last used).
def test_the_play_window_shows_the_recording_and_the_mode_it_plays_with(start_probe, wine):
    probe = start_probe("--no-text-input")
    process, folder, before = play(wine, probe, "--play=my run", "--count=0", "--gap=20", "--mode=game")
    app = Klikzo(wine, process, folder)
    assert app.current_tab() == 2
    entries = app.entries(ids.IDC_REC_LIST)
    assert [entry.text for entry in entries if entry.selected] == ["my run.txt"]
    assert [app.checked(radio) for radio in (ids.IDC_MODE_OFFICE, ids.IDC_MODE_GAME, ids.IDC_MODE_POST)] == [
        False, True, False]
    press_in_probe(wine, probe, "F9")
    assert process.wait(30) == 1
    assert (folder / "clicker_config.json").read_bytes() == before  # shown, not kept

"""Start and stop requests end to end: the hotkeys pressed in another program start the current
page's job, whose input reaches that program, and the status line follows the engine."""

import json
import time

import pytest

import control_ids as ids
import timing
from klikzo_app import poll
from probe import MK_LBUTTON, SCAN_A, VK_A, make_lparam

ACTIONS = [  # the mouse page's list, in order, and what the target sees of one step
    ("鼠标左键单击", ["WM_LBUTTONDOWN", "WM_LBUTTONUP"]),
    ("鼠标右键单击", ["WM_RBUTTONDOWN", "WM_RBUTTONUP"]),
    ("鼠标中键单击", ["WM_MBUTTONDOWN", "WM_MBUTTONUP"]),
    ("鼠标左键双击", ["WM_LBUTTONDOWN", "WM_LBUTTONUP"] * 2),
    ("鼠标右键双击", ["WM_RBUTTONDOWN", "WM_RBUTTONUP"] * 2),
    ("滚轮上滚", ["WM_MOUSEWHEEL"]),
    ("滚轮下滚", ["WM_MOUSEWHEEL"]),
]
MOUSE_NAMES = {name for _, names in ACTIONS for name in names}


def final_status(app, timeout=20):
    return app.wait_text(ids.IDC_STATUS, lambda t: t.startswith(("已完成", "已停止", "出错", "游戏模式2")), timeout)


def mouse_events(probe, since=0):
    return [e for e in probe.events()[since:] if e.name in MOUSE_NAMES]


def press_in_probe(wine, probe, key):
    probe.focus()
    wine.xdotool("key", key)


@pytest.mark.parametrize("mode", ["office", "game"])
def test_f8_in_another_program_runs_each_mouse_action(start_klikzo, start_probe, wine, mode):
    app = start_klikzo("--tab=0", settings={"mode": mode, "mouse_count": "2", "mouse_delay": "100"})
    probe = start_probe()
    probe.focus()
    probe.move_to(60, 40)
    for index, (name, step) in enumerate(ACTIONS):
        app.choose(ids.IDC_MOUSE_ACTION, index)
        seen = len(probe.events())
        press_in_probe(wine, probe, "F8")
        assert final_status(app) == "已完成（共 2 次）", name
        events = poll(lambda: (lambda found: found if len(found) >= 2 * len(step) else None)(
            mouse_events(probe, seen)), 10, f"{name} did not reach the probe")
        assert [e.name for e in events] == step * 2, name
        if step[0] != "WM_MOUSEWHEEL":
            assert {e.lparam for e in events} == {make_lparam(60, 40)}, name
            downs = [e.t for e in events if e.name.endswith("DOWN")]
            ups = [e.t for e in events if e.name.endswith("UP")]
            timing.record(f"page click hold ({mode})", 30, [(u - d) * 1000 for d, u in zip(downs, ups)])
        else:
            delta = 120 if "上" in name else -120
            assert all(e.wparam == (delta & 0xFFFF) << 16 for e in events), name
    # The F8 presses themselves never reached the probe.
    assert 0x77 not in [e.wparam for e in probe.events() if e.name == "WM_KEYDOWN"]
    app.close()
    assert app.settings()["mouse_action"] == ACTIONS[-1][0]  # saved at each start


def test_count_zero_runs_until_f9(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=0", settings={"mouse_count": "0", "mouse_delay": "50"})
    probe = start_probe()
    probe.focus()
    probe.move_to(60, 40)
    press_in_probe(wine, probe, "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中… 已执行 "))
    assert not app.enabled(ids.IDC_MOUSE_START)  # the start button waits for the end
    app.tab(1)  # a page first built while a job runs shows its start button off too
    assert not app.enabled(ids.IDC_KEY_START)
    app.tab(0)
    poll(lambda: len(mouse_events(probe)) >= 10, 10, "the clicks did not go on")
    press_in_probe(wine, probe, "F9")
    final = final_status(app)
    done = int(final.removeprefix("已停止（共 ").removesuffix(" 次）"))
    events = mouse_events(probe)
    # A click cut short by the stop is released but not counted.
    pairs = len(events) // 2
    assert pairs in (done, done + 1)
    assert [e.name for e in events] == ["WM_LBUTTONDOWN", "WM_LBUTTONUP"] * pairs  # no button left down
    poll(lambda: app.enabled(ids.IDC_MOUSE_START), 10, "the start button stayed disabled")
    assert app.enabled(ids.IDC_KEY_START)
    app.close()


# A stored pair the save button would refuse gives way to F8 / F9, and says so; SHIFT as the stop
# hotkey answers to a real press of either Shift key (the hook reports only the side).
@pytest.mark.parametrize("start, stop, pressed, told", [
    ("F8", "F8", "F9", "热键设置无效，已改用 F8 / F9"),
    ("F8", "SHIFT", "Shift_L", "未执行"),
    ("F8", "SHIFT", "Shift_R", "未执行"),
])
def test_the_stored_stop_hotkey_or_its_fallback_stops_a_job(start_klikzo, start_probe, wine, start, stop,
                                                            pressed, told):
    app = start_klikzo("--tab=0", settings={"mouse_count": "0", "mouse_delay": "50",
                                            "hotkey_start": start, "hotkey_stop": stop})
    app.wait_text(1008, told)
    probe = start_probe()
    probe.focus()
    probe.move_to(60, 40)
    press_in_probe(wine, probe, "F8")
    poll(lambda: len(mouse_events(probe)) >= 4, 10, "the job did not start")
    press_in_probe(wine, probe, pressed)
    assert final_status(app).startswith("已停止")
    app.close()


# The order of the fields and every kind of bad text are judged natively
# (tests/unit/session); here, once, the box and the fields through the real window.
@pytest.mark.parametrize("count, delay, warning", [
    ("5", "x", "每次延迟 必须是整数"),
])
def test_mouse_fields_that_are_not_whole_numbers_start_nothing(start_klikzo, count, delay, warning):
    app = start_klikzo("--tab=0")
    app.settext(ids.IDC_MOUSE_COUNT, count)
    app.settext(ids.IDC_MOUSE_DELAY, delay)
    app.click(ids.IDC_MOUSE_START)
    box = app.msgbox()
    assert (box.icon, box.text) == ("warning", warning)
    app.press("ok")
    app.wait_msgbox_closed()
    assert app.text(ids.IDC_STATUS) == "未执行"
    app.close()
    assert app.settings()["mouse_count"] == count  # the fields are kept as typed


@pytest.mark.parametrize("mode", ["office", "game", "post"])
def test_key_job_in_each_mode(start_klikzo, start_probe, wine, mode):
    app = start_klikzo("--tab=1", settings={"mode": mode, "key_key": "a", "key_count": "3", "key_delay": "100"})
    probe = start_probe()
    press_in_probe(wine, probe, "F8")
    assert final_status(app) == "已完成（共 3 次）"
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam in (VK_A, 0), count=3)
    keys = [e for e in events if e.name in ("WM_KEYDOWN", "WM_KEYUP") and e.wparam != 0x77]
    vk = 0 if mode == "game" else VK_A  # scan-code input arrives as virtual key 0 under Wine
    assert [(e.name, e.wparam, e.lparam) for e in keys] == [
        ("WM_KEYDOWN", vk, make_lparam(1, SCAN_A)), ("WM_KEYUP", vk, 0xC0000000 | make_lparam(1, SCAN_A))] * 3
    downs = [e.t for e in keys if e.name == "WM_KEYDOWN"]
    ups = [e.t for e in keys if e.name == "WM_KEYUP"]
    timing.record(f"page key hold ({mode})", 30, [(u - d) * 1000 for d, u in zip(downs, ups)])
    timing.record(f"page key delay ({mode})", 100, [(d - u) * 1000 for u, d in zip(ups, downs[1:])])
    app.close()


@pytest.mark.parametrize("key", ["XYZ"])
def test_a_key_that_is_not_in_the_vocabulary_is_refused(start_klikzo, key):
    app = start_klikzo("--tab=1")
    app.settext(ids.IDC_KEY_NAME, key)
    app.click(ids.IDC_KEY_START)
    box = app.msgbox()
    assert (box.icon, box.text) == ("warning", f"按键无效：{key}\n可填 A-Z、0-9、F1-F12、SPACE、ENTER 等。")
    app.press("ok")
    app.close()


# Without any foreground window post mode says so instead (Runner.PostModeWithoutTargetStopsBeforeAnyStep,
# natively): under the test bed some window always has the foreground.
def test_post_mode_started_from_the_window_sends_to_the_window_itself(start_klikzo):
    # Started from Klikzo's own button, the foreground window is Klikzo itself: the keys go there.
    app = start_klikzo("--tab=1", settings={"mode": "post", "key_count": "1"})
    app.click(ids.IDC_KEY_START)
    assert final_status(app) == "已完成（共 1 次）"
    app.close()


def test_f9_saves_the_recording_first_then_stops_the_job(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2", settings={"mouse_count": "0", "mouse_delay": "50"})
    probe = start_probe()
    app.setcheck(ids.IDC_REC_RECORD_MODE, 1)  # without taking the focus from the probe
    probe.focus()
    probe.move_to(60, 40)
    press_in_probe(wine, probe, "F8")
    app.wait_text(ids.IDC_STATUS, "录制中… 按 F9 停止并保存")
    name = next(e.text for e in app.entries(ids.IDC_REC_LIST) if e.selected)
    assert name.startswith("录制_") and name.endswith(".txt")
    app.tab(0)
    press_in_probe(wine, probe, "F8")  # the mouse job starts beside the recording
    poll(lambda: len(mouse_events(probe)) >= 6, 10, "the job's clicks did not reach the probe")
    press_in_probe(wine, probe, "F9")
    assert final_status(app).startswith("已停止（共 ")
    recorded = [json.loads(line) for line in (app.folder / "recordings" / name).read_text().splitlines()]
    # The job's own clicks carry the injection marker: none was recorded.
    assert not [e for e in recorded if e["k"] == "mouse" and e["v"] in ("DOWN", "UP")]
    # The hotkey presses were withheld; only releases of F8 may have been recorded, depending
    # on whether they came before or after the recording began. F9 ended it on its press.
    assert {(e["v"], e["vk"]) for e in recorded if e["k"] == "key"} <= {("UP", 0x77)}
    clicks = mouse_events(probe)
    assert len(clicks) % 2 == 0 and clicks[-1].name == "WM_LBUTTONUP"
    app.close()


def test_closing_the_window_while_an_endless_job_runs(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "a", "key_count": "0", "key_delay": "10"})
    probe = start_probe()
    press_in_probe(wine, probe, "F8")
    probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == VK_A, count=5)
    began = time.time()
    assert app.close(timeout=15) == 0
    assert time.time() - began < 10  # the engine stops within its 3 s, and nothing hangs
    keys = [e.name for e in probe.events() if e.name in ("WM_KEYDOWN", "WM_KEYUP") and e.wparam == VK_A]
    assert keys[-1] == "WM_KEYUP"  # nothing left down
    assert app.settings()["key_count"] == "0"
    assert "EXIT " in (app.folder / "clicker.log").read_text(encoding="utf-8")


def test_f8_during_a_running_job_is_ignored(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "a", "key_count": "3", "key_delay": "300"})
    probe = start_probe()
    press_in_probe(wine, probe, "F8")
    probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == VK_A)
    press_in_probe(wine, probe, "F8")  # not a second run, not a restart
    assert final_status(app) == "已完成（共 3 次）"
    assert len([e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == VK_A]) == 3
    app.close()



def test_f8_during_the_delete_confirmation_starts_nothing(start_klikzo, wine):
    """A box runs a message loop of its own: the start hotkey that arrives meanwhile must not play
    the chosen recording behind it (it did: the status line told of the finished replay before
    the box was answered)."""
    played = '{"t": 0, "k": "key", "v": "DOWN", "vk": 65, "s": 30}\n{"t": 0.01, "k": "key", "v": "UP", "vk": 65, "s": 30}\n'
    app = start_klikzo("--tab=2", recordings={"a.txt": played}, settings={"rec_loop": "1"})
    app.choose(ids.IDC_REC_LIST, 0)
    idle = app.text(ids.IDC_STATUS)
    app.click(ids.IDC_REC_DELETE)
    assert app.msgbox().text == "确定删除 a.txt 吗？"
    wine.xdotool("key", "F8")  # to the box, which has the focus; the hooks see it first
    time.sleep(1.0)  # a replay of one key would have ended within milliseconds
    assert app.text(ids.IDC_STATUS) == idle
    app.press("no")
    app.wait_msgbox_closed()
    time.sleep(0.3)
    assert app.text(ids.IDC_STATUS) == idle
    assert "recordings/a.txt" in app.files()
    # The same key with no box open plays it.
    wine.xdotool("key", "F8")
    assert final_status(app) == "已完成（共 1 次）"
    app.close()

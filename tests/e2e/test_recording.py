"""Making recordings with real input into the probe, and playing them back from the recording
page: F8 records or plays depending on box 1141, F9 saves."""

import json
import math
import re
import time
from datetime import datetime, timedelta

import pytest

import control_ids as ids
import timing
from klikzo_app import poll
from probe import make_lparam

VK_A, VK_Q, VK_X, VK_F8 = 0x41, 0x51, 0x58, 0x77
SCAN_A, SCAN_X = 0x1E, 0x2D
RECORDING = "录制中… 按 F9 停止并保存"
REPLACING_OLD = "录制中… 将替换 old.txt，按 F9 停止并保存"
MEMBERS = {  # the members of each kind of line, in the order they are written
    ("key", "DOWN"): ["t", "k", "v", "vk", "s"],
    ("key", "UP"): ["t", "k", "v", "vk", "s"],
    ("mouse", "MOVE"): ["t", "k", "v", "x", "y"],
    ("mouse", "DOWN"): ["t", "k", "v", "b", "x", "y"],
    ("mouse", "UP"): ["t", "k", "v", "b", "x", "y"],
    ("mouse", "WHEEL"): ["t", "k", "v", "d", "x", "y"],
}
PLAYED = ("WM_KEYDOWN", "WM_KEYUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP")


def hold_hotkey(wine, app, key, status):
    """Presses a hotkey and lets it go only once the status line shows that Klikzo acted, so that
    the release falls after the recorder was attached (or detached), not by chance. Should X
    repeat the key meanwhile, the repeats only ask again for what is already done."""
    wine.xdotool("keydown", key)
    try:
        return app.wait_text(ids.IDC_STATUS, status)
    finally:
        wine.xdotool("keyup", key)


def saved_status(text):
    # Whole texts only: a read while the line changes may catch the new text cut to the old length.
    return re.fullmatch(r"已保存 .+（\d+ 条事件）", text)


def open_recording(start_klikzo, start_probe, *, recordings=None, select=None):
    """Klikzo on the recording page with 1141 ticked, and the probe focused beside it."""
    app = start_klikzo("--tab=2", recordings=recordings)
    if select is not None:
        app.choose(ids.IDC_REC_LIST, [e.text for e in app.entries(ids.IDC_REC_LIST)].index(select))
    # A check state without a click: a click would take the focus away from the probe.
    app.setcheck(ids.IDC_REC_RECORD_MODE, 1)
    probe = start_probe("--no-text-input")
    probe.focus()
    probe.move_to(50, 50)
    return app, probe


def selected_name(app):
    return next((e.text for e in app.entries(ids.IDC_REC_LIST) if e.selected), None)


def read_lines(app, name):
    data = (app.folder / "recordings" / name).read_bytes()
    assert b"\r" not in data
    assert data == b"" or data.endswith(b"\n")
    lines = data.decode("ascii").split("\n")[:-1]
    events = [json.loads(line) for line in lines]
    for line, event in zip(lines, events):
        # Compact: ", " between members, ": " after names, integral numbers without a fraction.
        assert line == json.dumps(event, separators=(", ", ": ")), line
        assert list(event) == MEMBERS[event["k"], event["v"]], line
        assert event["t"] == round(event["t"], 4) and event["t"] > 0, line
    assert [e["t"] for e in events] == sorted(e["t"] for e in events)
    return events


def shape(events):
    """Each event without its time."""
    return [tuple(v for k, v in e.items() if k != "t") for e in events]


def key(v, vk, scan):
    return ("key", v, vk, scan)


def button(v, x, y):
    return ("mouse", v, "left", x, y)


# Names already taken are judged natively (tests/unit/capture, tests/unit/session).
@pytest.mark.parametrize("clash", [False], ids=["fresh"])
def test_f8_records_into_a_new_file_and_f9_saves_it(start_klikzo, start_probe, wine, clash):
    taken = {}
    if clash:
        # Every name of the next minute and a half is taken by a recording that must survive.
        now = datetime.now()
        taken = {f"录制_{(now + timedelta(seconds=s)):%H%M%S}.txt": f'{{"t": {s}}}\n' for s in range(-5, 90)}
    app, probe = open_recording(start_klikzo, start_probe, recordings=taken)
    before = datetime.now()
    hold_hotkey(wine, app, "F8", RECORDING)
    after = datetime.now()
    name = selected_name(app)
    match = re.fullmatch(r"录制_(\d\d)(\d\d)(\d\d)(_2)?\.txt", name)
    assert match and bool(match[4]) == clash, name
    stamp = before.replace(hour=int(match[1]), minute=int(match[2]), second=int(match[3]), microsecond=0)
    assert before - timedelta(seconds=2) <= stamp <= after + timedelta(seconds=1), (name, before, after)
    assert (app.folder / "recordings" / name).read_bytes() == b""  # there from the start
    assert not app.enabled(ids.IDC_REC_START)

    wine.xdotool("key", "a")
    probe.move_to(80, 60)
    wine.xdotool("click", "1")
    wine.xdotool("click", "4")  # the wheel, one notch up
    probe.wait_for(lambda e: e.name == "WM_MOUSEWHEEL")
    status = hold_hotkey(wine, app, "F9", saved_status)

    events = read_lines(app, name)
    assert status == f"已保存 {name}（{len(events)} 条事件）"
    x, y = probe.origin[0] + 80, probe.origin[1] + 60
    # Neither hotkey is in it: F8 started the recording and F9 ended it.
    assert shape(events) == [
        key("DOWN", VK_A, SCAN_A), key("UP", VK_A, SCAN_A),
        ("mouse", "MOVE", x, y),
        button("DOWN", x, y), button("UP", x, y),
        ("mouse", "WHEEL", 120, x, y),
    ]
    assert selected_name(app) == name
    for other, text in taken.items():
        assert (app.folder / "recordings" / other).read_text() == text
    poll(lambda: app.enabled(ids.IDC_REC_START), 10, "the start button stayed disabled")
    app.close()


def test_box_1142_hides_the_window_while_recording_and_f9_brings_it_back_in_front(start_klikzo, start_probe, wine):
    app, probe = open_recording(start_klikzo, start_probe)
    app.setcheck(ids.IDC_REC_HIDE, 1)
    hold_hotkey(wine, app, "F8", RECORDING)
    poll(lambda: app.state()["iconic"], 10, "the window was not minimised")
    wine.xdotool("key", "a")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    hold_hotkey(wine, app, "F9", saved_status)
    poll(lambda: app.state() == {"iconic": False, "foreground": True, "visible": True}, 10, "the window did not come back in front")
    assert shape(read_lines(app, selected_name(app))) == [key("DOWN", VK_A, SCAN_A), key("UP", VK_A, SCAN_A)]
    app.close()


# The line says from the start that the chosen recording will be replaced; what it held stays
# as its previous version, out of the list, and 恢复 brings it back.
def test_a_selected_recording_is_replaced_and_f8_again_starts_over(start_klikzo, start_probe, wine):
    old = b'{"t": 1, "k": "key"}\n'
    app, probe = open_recording(start_klikzo, start_probe, select="old.txt",
                                recordings={"a.txt": "", "old.txt": old.decode()})
    hold_hotkey(wine, app, "F8", REPLACING_OLD)
    wine.xdotool("key", "q")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_Q)
    # On the recording tab with 1141 ticked, F8 begins the recording anew: q is dropped.
    wine.xdotool("keydown", "F8")
    time.sleep(0.3)  # the restart shows nowhere; let it happen before the release
    wine.xdotool("keyup", "F8")
    wine.xdotool("key", "x")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_X)
    assert hold_hotkey(wine, app, "F9", saved_status) == "已保存 old.txt（2 条事件）"
    assert shape(read_lines(app, "old.txt")) == [key("DOWN", VK_X, SCAN_X), key("UP", VK_X, SCAN_X)]
    assert [(e.text, e.selected) for e in app.entries(ids.IDC_REC_LIST)] == [("a.txt", False), ("old.txt", True)]
    made = (app.folder / "recordings" / "old.txt").read_bytes()
    assert (app.folder / "recordings" / "old.txt.bak").read_bytes() == old
    app.click(ids.IDC_REC_RESTORE)
    app.wait_text(ids.IDC_STATUS, "已恢复 old.txt 的上一版本，再点恢复可换回")
    assert app.files()["recordings/old.txt"] == old
    assert app.files()["recordings/old.txt.bak"] == made
    assert [e.text for e in app.entries(ids.IDC_REC_LIST)] == ["a.txt", "old.txt"]
    app.close()


# Which box keeps what is judged natively (tests/unit/session); here, real input once.
@pytest.mark.parametrize("mouse, keys", [(0, 1)])
def test_the_mouse_and_keyboard_boxes_filter_at_the_stop(start_klikzo, start_probe, wine, mouse, keys):
    app, probe = open_recording(start_klikzo, start_probe, select="r.txt", recordings={"r.txt": ""})
    assert (app.checked(ids.IDC_REC_MOUSE), app.checked(ids.IDC_REC_KEYBOARD)) == (1, 1)  # the defaults
    hold_hotkey(wine, app, "F8", RECORDING)
    wine.xdotool("key", "a")
    wine.xdotool("click", "1")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    # Changed while recording: the boxes count as they stand when it stops.
    app.setcheck(ids.IDC_REC_MOUSE, mouse)
    app.setcheck(ids.IDC_REC_KEYBOARD, keys)
    status = hold_hotkey(wine, app, "F9", saved_status)
    x, y = probe.origin[0] + 50, probe.origin[1] + 50
    kept = ([key("DOWN", VK_A, SCAN_A), key("UP", VK_A, SCAN_A)] if keys else []) + (
        [button("DOWN", x, y), button("UP", x, y)] if mouse else [])
    assert shape(read_lines(app, "r.txt")) == kept
    assert status == f"已保存 r.txt（{len(kept)} 条事件）"
    app.close()
    settings = app.settings()
    assert (settings["rec_mouse"], settings["rec_keyboard"]) == (bool(mouse), bool(keys))


def test_closing_the_window_saves_the_recording(start_klikzo, start_probe, wine):
    app, probe = open_recording(start_klikzo, start_probe, select="r.txt", recordings={"r.txt": ""})
    hold_hotkey(wine, app, "F8", RECORDING)
    wine.xdotool("key", "a")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    assert app.close() == 0
    assert shape(read_lines(app, "r.txt")) == [key("DOWN", VK_A, SCAN_A), key("UP", VK_A, SCAN_A)]


def recording_text(events):
    return "".join(json.dumps(e) + "\n" for e in events)


PLAYBACK = [  # pauses of 100, 700 and 100 ms after a first one of 200
    {"t": 0.2, "k": "key", "v": "DOWN", "vk": VK_A, "s": SCAN_A},
    {"t": 0.3, "k": "key", "v": "UP", "vk": VK_A, "s": SCAN_A},
    {"t": 1.0, "k": "mouse", "v": "DOWN", "b": "left", "x": 1, "y": 1},
    {"t": 1.1, "k": "mouse", "v": "UP", "b": "left", "x": 1, "y": 1},
]
CLICK_AT = (70, 40)  # where PLAYBACK's clicks are put, in the probe's client area


def playback_at(probe):
    """PLAYBACK with its clicks on the probe's client point CLICK_AT."""
    x, y = probe.origin[0] + CLICK_AT[0], probe.origin[1] + CLICK_AT[1]
    return [dict(e, x=x, y=y) if e["k"] == "mouse" else e for e in PLAYBACK]


@pytest.mark.parametrize("turbo", [False, True], ids=["recorded-pauses", "turbo"])
def test_f8_replays_the_selected_recording(start_klikzo, start_probe, wine, turbo):
    app = start_klikzo("--tab=2", recordings={"a.txt": "", "play.txt": recording_text(PLAYBACK)})
    app.choose(ids.IDC_REC_LIST, 1)
    app.settext(ids.IDC_REC_LOOP, "2")
    app.settext(ids.IDC_REC_GAP, "300")
    app.setcheck(ids.IDC_REC_TURBO, int(turbo))
    assert app.checked(ids.IDC_REC_RECORD_MODE) == 0
    probe = start_probe("--no-text-input")
    (app.folder / "recordings" / "play.txt").write_text(recording_text(playback_at(probe)))
    probe.focus()
    probe.move_to(50, 50)
    wine.xdotool("key", "F8")
    final = app.wait_text(ids.IDC_STATUS, lambda t: re.fullmatch(r"已(完成|停止)（共 \d+ 次）", t), timeout=20)
    assert final == "已完成（共 2 次）"
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=2)
    played = [e for e in events if e.name in PLAYED and e.wparam != VK_F8]  # F8's release reached it
    # Clicks act at the recorded point, wherever the pointer was.
    point = make_lparam(*CLICK_AT)
    assert [(e.name, e.wparam, e.lparam) for e in played] == [
        ("WM_KEYDOWN", VK_A, 0x001E0001), ("WM_KEYUP", VK_A, 0xC01E0001),
        ("WM_LBUTTONDOWN", 1, point), ("WM_LBUTTONUP", 0, point)] * 2
    steps = [(b.t - a.t) * 1000 for a, b in zip(played, played[1:])]
    within, gap = steps[0:3] + steps[4:7], steps[3]
    if turbo:
        # Back to back; the first event's own time is not waited either, only the gap.
        assert sum(steps[0:3]) < 450, steps
        timing.record("turbo replay, between events", 0, within)
        timing.record("turbo replay, gap between passes", 300, [gap])
    else:
        assert all(s > a / 2 for s, a in zip(within, [100, 700, 100] * 2)), steps
        for asked in (100, 700):
            timing.record("replay from F8, recorded pause", asked,
                          [s for s, a in zip(within, [100, 700, 100] * 2) if a == asked])
        timing.record("replay from F8, gap + first event's time", 500, [gap])
    settings = app.settings()  # saved when the replay started
    assert (settings["rec_loop"], settings["rec_gap"], settings["rec_turbo"]) == ("2", "300", turbo)
    app.close()


def test_a_double_click_in_the_list_plays_or_records(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2", recordings={"play.txt": recording_text(PLAYBACK[:2])})
    app.settext(ids.IDC_REC_LOOP, "1")
    app.dblclick(ids.IDC_REC_LIST, 0)  # 1141 off: plays
    assert app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已完成")) == "已完成（共 1 次）"
    app.setcheck(ids.IDC_REC_RECORD_MODE, 1)
    app.dblclick(ids.IDC_REC_LIST, 0)  # 1141 on: records into the file, replacing what it holds
    app.wait_text(ids.IDC_STATUS, "录制中… 将替换 play.txt，按 F9 停止并保存")
    assert not app.enabled(ids.IDC_REC_START)
    probe = start_probe("--no-text-input")
    probe.focus()
    status = hold_hotkey(wine, app, "F9", saved_status)
    assert status.startswith("已保存 play.txt")
    app.close()



# Flicked to a small target: (client point the sweep starts at, client point it clicks).
SWEEPS = [((20, 20), (250, 200)), ((380, 280), (120, 250)), ((30, 270), (330, 60))]


def sweep(wine, probe, start, end, steps=12):
    """The pointer flicked from `start` to `end` in a few milliseconds, then a click: most of the
    moves come closer together than the recorder keeps."""
    args = []
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        args += ["mousemove", str(probe.origin[0] + x), str(probe.origin[1] + y), "sleep", "0.004"]
    wine.xdotool(*args, "click", "1")


def test_a_fast_move_and_click_replays_onto_the_point_it_was_made_at(start_klikzo, start_probe, wine):
    app, probe = open_recording(start_klikzo, start_probe, select="fast.txt", recordings={"fast.txt": ""})
    hold_hotkey(wine, app, "F8", RECORDING)
    for start, end in SWEEPS:
        probe.move_to(*start)
        time.sleep(0.2)
        sweep(wine, probe, start, end)
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=len(SWEEPS))
    time.sleep(0.2)
    hold_hotkey(wine, app, "F9", saved_status)
    events = read_lines(app, "fast.txt")
    downs = [i for i, e in enumerate(events) if e["k"] == "mouse" and e["v"] == "DOWN"]
    recorded = [(events[i]["x"] - probe.origin[0], events[i]["y"] - probe.origin[1]) for i in downs]
    assert recorded == [end for _, end in SWEEPS]
    # Where a replay's pointer would be when it clicks: the last recorded move before each press.
    last_moves = [next(e for e in reversed(events[:i]) if e["v"] == "MOVE") for i in downs]
    move_gaps = [math.dist((m["x"], m["y"]), (events[i]["x"], events[i]["y"])) for m, i in zip(last_moves, downs)]

    app.setcheck(1141, 0)
    app.settext(1152, "1")
    probe.focus()
    probe.move_to(200, 150)
    seen = len(probe.events())
    wine.xdotool("key", "F8")
    assert app.wait_text(1008, lambda t: t.startswith(("已完成", "已停止")), timeout=20) == "已完成（共 1 次）"
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=2 * len(SWEEPS))
    replayed = [(e.lparam & 0xFFFF, e.lparam >> 16) for e in probe.events()[seen:] if e.name == "WM_LBUTTONDOWN"]
    off = [math.dist(r, p) for r, p in zip(replayed, recorded)]
    print(f"\nlast recorded move before each press, px from it: {[round(g, 1) for g in move_gaps]}")
    print(f"replayed presses, px from where they were recorded: {[round(d, 1) for d in off]}")
    assert replayed == recorded
    assert move_gaps == [0] * len(SWEEPS)
    app.close()


# Windows makes a double click from input only: a replay in post mode posts the second press of a
# recorded double click as one, where the window's class takes them.
def test_a_recorded_double_click_replayed_in_post_mode_is_one(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2", settings={"mode": "post"}, recordings={"a.txt": "", "dbl.txt": ""})
    app.choose(1140, 1)
    app.settext(1152, "1")
    probe = start_probe("--no-text-input", "--double-clicks")
    x, y = probe.origin[0] + CLICK_AT[0], probe.origin[1] + CLICK_AT[1]
    presses = [{"t": t, "k": "mouse", "v": v, "b": "left", "x": x, "y": y}
               for t, v in ((0.1, "DOWN"), (0.15, "UP"), (0.25, "DOWN"), (0.3, "UP"))]
    (app.folder / "recordings" / "dbl.txt").write_text(recording_text(presses))
    probe.focus()
    probe.move_to(300, 250)
    wine.xdotool("key", "F8")
    assert app.wait_text(1008, lambda t: t.startswith(("已完成", "已停止")), timeout=20) == "已完成（共 1 次）"
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=2)
    names = ("WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP")
    assert [(e.name, e.lparam) for e in events if "BUTTON" in e.name] == [
        (name, make_lparam(*CLICK_AT)) for name in names]
    app.close()

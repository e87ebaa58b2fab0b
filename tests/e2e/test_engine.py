"""Jobs, replays and the hook hub through the real Win32 input, hooks and windows, aimed at the probe."""

import json
import time

import pytest

import timing
from engine_check import EngineCheck
from probe import MK_LBUTTON, SCAN_A, VK_A, button_events, key_events, make_lparam

WHEEL_UP = 120 << 16
VK_B, VK_C, VK_D, VK_F8 = 0x42, 0x43, 0x44, 0x77
LEFT_CLICK, LEFT_DOUBLE, WHEEL_UP_ACTION = 0, 3, 5
MOUSE_MESSAGES = ("WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_MOUSEWHEEL")


def keys_only(events):
    return [e for e in key_events(events) if e.name in ("WM_KEYDOWN", "WM_KEYUP")]


def holds_and_gaps(events, down, up):
    """Milliseconds each press was held, and from each release to the next press."""
    downs = [e.t for e in events if e.name == down]
    ups = [e.t for e in events if e.name == up]
    holds = [(u - d) * 1000 for d, u in zip(downs, ups)]
    gaps = [(d - u) * 1000 for u, d in zip(ups, downs[1:])]
    return holds, gaps


@pytest.mark.parametrize("mode", ["office", "game", "post"])
def test_key_job_reaches_the_focused_window(start_probe, wine, mode):
    probe = start_probe()
    probe.focus()
    check = EngineCheck(wine, probe.log.parent)
    lines = check.run("key", mode, hex(VK_A), 3, 100)
    assert lines[0] == "STATUS 1 执行中…"
    assert lines[-2:] == ["STATUS 3 已完成（共 3 次）", "JOB_DONE"]
    events = keys_only(probe.wait_for(lambda e: e.name == "WM_KEYUP", count=3))
    # Scan-code input arrives with virtual key 0 under Wine; Windows would map it.
    vk = 0 if mode == "game" else VK_A
    assert [(e.name, e.wparam, e.lparam, e.window) for e in events] == [
        ("WM_KEYDOWN", vk, make_lparam(1, SCAN_A), "main"),
        ("WM_KEYUP", vk, 0xC0000000 | make_lparam(1, SCAN_A), "main")] * 3
    holds, gaps = holds_and_gaps(events, "WM_KEYDOWN", "WM_KEYUP")
    assert all(h >= 20 for h in holds), holds  # the key was really held, not tapped
    timing.record(f"key job hold ({mode})", 30, holds)
    timing.record(f"key job delay ({mode})", 100, gaps)


# Game mode sends each key under its own scan code and prefix. Wine's MapVirtualKey leaves the 0xE0
# prefix out for every key but the right Ctrl and Alt, and maps the media keys to nothing.
@pytest.mark.parametrize("vk, scan, extended", [
    (0x90, 0x45, True),   # NUMLOCK, not the keypad's Pause
    (0x24, 0x47, True),   # HOME, not the keypad's 7
    (0x2E, 0x53, True),   # DELETE, not the keypad's decimal point
    (0x5D, 0x5D, True),   # APPS
    (0xA3, 0x1D, True),   # RCTRL, not the left one
    (0x6F, 0x35, True),   # DIVIDE, not the slash
    (0xAF, 0x30, True),   # the volume up key, not B
    (0x2C, 0x37, True),   # PRINTSCREEN, not the keypad's *
    (0x6A, 0x37, False),  # MULTIPLY
], ids=lambda v: hex(v) if isinstance(v, int) and not isinstance(v, bool) else str(v))
def test_game_mode_sends_each_key_as_itself(start_probe, wine, vk, scan, extended):
    probe = start_probe()
    probe.focus()
    EngineCheck(wine, probe.log.parent).run("key", "game", hex(vk), 1, 0)
    down = next(e for e in probe.wait_for(lambda e: e.name in ("WM_KEYDOWN", "WM_SYSKEYDOWN"))
                if e.name in ("WM_KEYDOWN", "WM_SYSKEYDOWN"))
    assert ((down.lparam >> 16) & 0xFF, bool(down.lparam >> 24 & 1)) == (scan, extended)


def test_post_mode_goes_to_the_focused_control(start_probe, wine):
    probe = start_probe("--focus", "richedit")
    probe.focus()
    EngineCheck(wine, probe.log.parent).run("key", "post", hex(VK_A), 1, 0)
    events = keys_only(probe.wait_for(lambda e: e.name == "WM_KEYUP"))
    assert [(e.name, e.window) for e in events] == [("WM_KEYDOWN", "richedit"), ("WM_KEYUP", "richedit")]


@pytest.mark.parametrize("mode", ["office", "game", "post"])
def test_click_jobs_reach_the_window_under_the_cursor(start_probe, wine, mode):
    probe = start_probe()
    probe.focus()
    probe.move_to(60, 40)
    check = EngineCheck(wine, probe.log.parent)
    check.run("mouse", mode, LEFT_CLICK, 2, 100)
    check.run("mouse", mode, LEFT_DOUBLE, 1, 0)
    check.run("mouse", mode, WHEEL_UP_ACTION, 1, 0)
    events = [e for e in probe.wait_for(lambda e: e.name == "WM_MOUSEWHEEL") if e.name in MOUSE_MESSAGES]
    point = make_lparam(60, 40)
    clicks = [("WM_LBUTTONDOWN", MK_LBUTTON, point), ("WM_LBUTTONUP", 0, point)]
    if mode == "post":
        clicks = [("WM_LBUTTONDOWN", 0, point), ("WM_LBUTTONUP", 0, point)]  # posted: no key-state bits
    assert [(e.name, e.wparam, e.lparam) for e in events[:-1]] == clicks * 4
    wheel = events[-1]
    screen = make_lparam(probe.origin[0] + 60, probe.origin[1] + 40)
    assert (wheel.wparam, wheel.lparam) == (WHEEL_UP, screen)
    holds, gaps = holds_and_gaps(events, "WM_LBUTTONDOWN", "WM_LBUTTONUP")
    timing.record(f"click hold ({mode})", 30, holds)
    timing.record(f"click delay ({mode})", 100, gaps[:1])
    timing.record(f"double-click gap ({mode})", 40, gaps[2:3])


def write_recording(folder, events):
    path = folder / "rec.txt"
    path.write_text("".join(json.dumps(e) + "\n" for e in events))
    return path.name


def test_replay_plays_in_order_with_its_pauses(start_probe, wine):
    probe = start_probe()
    probe.focus()
    probe.move_to(30, 30)
    x, y = probe.origin[0] + 30, probe.origin[1] + 30  # where the pointer is: the clicks go there
    recording = [
        {"t": 0.2, "k": "key", "v": "DOWN", "vk": VK_A, "s": 30},
        {"t": 0.25, "k": "key", "v": "UP", "vk": VK_A, "s": 30},
        {"t": 0.5, "k": "key", "v": "DOWN", "vk": VK_D, "s": 32},
        {"t": 0.55, "k": "key", "v": "UP", "vk": VK_D, "s": 32},
        {"t": 0.8, "k": "mouse", "v": "DOWN", "b": "left", "x": x, "y": y},
        {"t": 0.9, "k": "mouse", "v": "UP", "b": "left", "x": x, "y": y},
        {"t": 1.2, "k": "key", "v": "DOWN", "vk": VK_A, "s": 30},
        {"t": 1.2, "k": "key", "v": "UP", "vk": VK_A, "s": 30},
    ]
    name = write_recording(probe.log.parent, recording)
    lines = EngineCheck(wine, probe.log.parent).run("replay", "office", name, 2, 300, 0)
    assert lines[0] == "EVENTS 8"
    assert lines[-2:] == ["STATUS 3 已完成（共 2 次）", "JOB_DONE"]
    events = [e for e in probe.wait_for(lambda e: e.name == "WM_KEYUP", count=6)
              if e.name in ("WM_KEYDOWN", "WM_KEYUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP")]
    one_pass = [("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A), ("WM_KEYDOWN", VK_D), ("WM_KEYUP", VK_D),
                ("WM_LBUTTONDOWN", MK_LBUTTON), ("WM_LBUTTONUP", 0), ("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A)]
    assert [(e.name, e.wparam) for e in events] == one_pass * 2
    asked = [round((b["t"] - a["t"]) * 1000) for a, b in zip(recording, recording[1:])]
    got = [(b.t - a.t) * 1000 for first in (0, 8) for a, b in zip(events[first:first + 7], events[first + 1:first + 8])]
    for want in sorted(set(asked)):
        timing.record("replay pause", want, [g for g, a in zip(got, asked * 2) if a == want])


def test_stopped_replay_leaves_no_key_or_button_down(start_probe, wine):
    probe = start_probe()
    probe.focus()
    probe.move_to(30, 30)
    name = write_recording(probe.log.parent, [
        {"t": 0.1, "k": "key", "v": "DOWN", "vk": VK_A},
        {"t": 0.1, "k": "mouse", "v": "DOWN", "b": "left"},
        {"t": 30, "k": "key", "v": "UP", "vk": VK_A},
    ])
    check = EngineCheck(wine, probe.log.parent)
    process = wine.spawn(check.exe, ["check.log", "replay", "office", name, "1", "0", "0"])
    try:
        probe.wait_for(lambda e: e.name == "WM_LBUTTONDOWN")
        check.flag("stop.flag")
        assert process.wait(20) == 0
    finally:
        if process.poll() is None:
            process.kill()
    assert check.lines()[-2:] == ["STATUS 2 已停止（共 0 次）", "JOB_DONE"]
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    assert [(e.name, e.wparam) for e in events if e.name in ("WM_KEYDOWN", "WM_KEYUP")] == [
        ("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A)]


def test_hub_consumes_hotkeys_fires_bindings_and_ignores_its_own_input(start_probe, wine):
    probe = start_probe()
    probe.focus()
    probe.move_to(50, 50)
    check = EngineCheck(wine, probe.log.parent).spawn("hooks", "bind", "rec.txt")
    try:
        check.wait_line("HOOKS_READY")
        wine.xdotool("key", "F8")
        check.wait_line("HOTKEY_START")
        wine.xdotool("key", "F9")
        check.wait_line("HOTKEY_STOP")
        wine.xdotool("key", "b")
        check.wait_line("KEY_MACRO 0x42 events=1")
        wine.xdotool("click", "2")
        check.wait_line("MOUSE_MACRO 0x2 events=1")
        check.flag("inject.flag")
        check.wait_line("INJECTED")
        events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)
    finally:
        check.finish()
    downs = [e.wparam for e in events if e.name == "WM_KEYDOWN"]
    assert VK_F8 not in downs and 0x78 not in downs  # the hotkeys were withheld
    assert VK_B in downs and VK_C in downs           # a bound key still reaches the program
    assert [e.wparam for e in events if e.name == "WM_KEYUP"][:2] == [VK_F8, 0x78]  # releases pass
    assert "WM_MBUTTONDOWN" in [e.name for e in events]
    fired = [line for line in check.lines() if "MACRO" in line or "HOTKEY" in line]
    assert fired == ["HOTKEY_START", "HOTKEY_STOP", "KEY_MACRO 0x42 events=1", "MOUSE_MACRO 0x2 events=1"]


def test_recorder_gets_the_users_input_but_not_hotkeys_or_its_own(start_probe, wine):
    probe = start_probe()
    probe.focus()
    probe.move_to(50, 50)
    check = EngineCheck(wine, probe.log.parent).spawn("hooks", "record", "rec.txt")
    try:
        check.wait_line("HOOKS_READY")
        wine.xdotool("key", "F8")
        wine.xdotool("key", "b")
        probe.move_to(80, 60)
        wine.xdotool("click", "1")
        check.flag("inject.flag")
        check.wait_line("INJECTED")
        probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)
        probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    finally:
        check.finish()
    recorded = [json.loads(line) for line in (check.folder / "rec.txt").read_text().splitlines()]
    keys = [(e["v"], e["vk"]) for e in recorded if e["k"] == "key"]
    assert keys == [("DOWN", VK_B), ("UP", VK_B)]  # no hotkey, no injected C
    buttons = [(e["v"], e["b"], e["x"], e["y"]) for e in recorded if e.get("v") in ("DOWN", "UP") and e["k"] == "mouse"]
    x, y = probe.origin[0] + 80, probe.origin[1] + 60
    assert buttons == [("DOWN", "left", x, y), ("UP", "left", x, y)]
    assert [e["t"] for e in recorded] == sorted(e["t"] for e in recorded)
    assert not any(e["k"] == "macro" for e in recorded)

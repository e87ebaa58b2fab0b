"""What watches over a run, under Wine: the stop on the user's mouse from the move to the last
click, a time limit of 10 s from the run's first event to its last, and a delayed start of 3 s
from the start hotkey's SendInput to the first press."""

import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from bench_tool import sent_keys  # noqa: E402
from timing_bed import (KEY_PAGE, MOUSE_PAGE, VK_A, VK_F8, Session, counter_seconds, hook_stamps,  # noqa: E402
                        is_click, is_key)
from timing_start import pair_after  # noqa: E402

SECTION = "What watches over a run"
LIMIT_S = 10
DELAY_S = 3


def guard_trials(sizes):
    """Each trial lasts seconds: n of them, at least 20."""
    return max(20, sizes.n // 10)


def measure_guard_mouse_stop(bed, report, sizes):
    print("the user's mouse stops a run: the move to the last click", flush=True)
    settings = {"mouse_action": "鼠标左键单击", "mouse_count": "0", "mouse_delay": "10", "mouse_hold": "5",
                "stop_on_mouse_move": True}
    samples, arrived_samples, faults = [], [], 0
    with Session(bed, "office", MOUSE_PAGE, settings) as s:
        for trial in range(guard_trials(sizes)):
            s.probe.move_to(60, 40)
            since = len(s.probe.events())
            s.press_hotkey("F8")
            s.app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中"))
            time.sleep(0.3)
            # Stamped before xdotool starts: the figure holds its start, a few milliseconds.
            moved = counter_seconds()
            bed.wine.xdotool("mousemove_relative", "--", "40", "0")
            status = s.app.wait_text(ids.IDC_STATUS, lambda t: not t.startswith("执行中"))
            s.wait_idle(MOUSE_PAGE)
            events = s.probe.events()[since:]
            clicks = [s.probe.qpc + e.t for e in events if is_click(e)]
            if status != "检测到鼠标移动，已停止" or not clicks or clicks[-1] < moved:
                faults += 1
                continue
            samples.append(((clicks[-1] - moved) * 1000, (moved, clicks[-1])))
            # The move as it reached the probe's window, just after the hooks: without xdotool's start.
            reached = next((s.probe.qpc + e.t for e in events
                            if e.name == "WM_MOUSEMOVE" and (e.lparam & 0xFFFF) >= 60 + 31), None)
            if reached is not None and reached <= clicks[-1] + 0.1:
                arrived_samples.append(((clicks[-1] - reached) * 1000, (reached, clicks[-1])))
    if faults:
        report.note(f"mouse stop: {faults} trials without a stop by the mouse after clicks")
    report.spanned_row(SECTION, "xdotool move of 40 px -> last click (failsafe on, clicks every 10 ms)", 0, samples)
    report.spanned_row(SECTION, "the move at the probe's window -> last click (a click after it is one under way)",
                       0, arrived_samples)


def measure_guard_time_limit(bed, report, sizes):
    print(f"a time limit of {LIMIT_S} s: the first event to the last", flush=True)
    # Holds of 3 s: the limit cuts the fourth, whose release is the run's last event.
    settings = {"key_key": "A", "key_count": "0", "key_delay": "0", "key_hold": "3000",
                "time_limit": f"0:00:{LIMIT_S:02d}"}
    samples, faults = [], 0
    with Session(bed, "office", KEY_PAGE, settings) as s:
        for trial in range(guard_trials(sizes)):
            since = len(s.probe.events())
            s.press_hotkey("F8")
            time.sleep(LIMIT_S - 0.5)
            status = s.app.wait_text(ids.IDC_STATUS, lambda t: not t.startswith("执行中"), timeout=30)
            s.wait_idle(KEY_PAGE)
            keys = [(s.probe.qpc + e.t, e.name) for e in s.probe.events()[since:] if is_key(e) and e.wparam == VK_A]
            if status != "已完成（到时）" or len(keys) < 2 or keys[-1][1] != "WM_KEYUP":
                faults += 1
                continue
            first, last = keys[0][0], keys[-1][0]
            samples.append(((last - first - LIMIT_S) * 1000, (first, last)))
    if faults:
        report.note(f"time limit: {faults} trials that did not end 已完成（到时） with A released")
    report.spanned_row(SECTION, f"time limit {LIMIT_S} s: first key down -> last key up, minus {LIMIT_S} s", 0, samples)


def measure_guard_countdown(bed, report, sizes):
    print(f"a delayed start of {DELAY_S} s: F8's SendInput to the first press", flush=True)
    settings = {"key_key": "A", "key_count": "1", "key_delay": "0", "start_delay": str(DELAY_S)}
    n = guard_trials(sizes)
    with Session(bed, "office", KEY_PAGE, settings) as s:
        s.probe.focus()
        since = len(s.probe.events())
        sent = sent_keys(bed.bench("send", VK_F8, "--gap", DELAY_S * 1000 + 700, "--count", n,
                                   timeout=60 + n * (DELAY_S + 1)))
        time.sleep(DELAY_S + 1)
        s.wait_idle(KEY_PAGE)
        starts = [t for vk, t in sent if vk == VK_F8]
        pressed = [s.probe.qpc + e.t for e in s.probe.events()[since:]
                   if e.name == "WM_KEYDOWN" and e.wparam == VK_A]
        pairs, lost = pair_after(starts, pressed, float("inf"))
        if lost or len(pressed) != len(starts):
            report.note(f"countdown: {len(pressed)} presses for {len(starts)} starts, {lost} without one")
        report.spanned_row(SECTION, f"start delay {DELAY_S} s: F8 (counter before its SendInput) -> first key, "
                           f"minus {DELAY_S} s", 0, [((b - a - DELAY_S) * 1000, (a, b)) for a, b in pairs])
    # The same at the hooks, where Klikzo's own share shows: the delay counts from the press the
    # hooks saw, and the first key is stamped as it leaves, before its way to the window.
    with Session(bed, "office", KEY_PAGE, settings, probe_options=("--hook-input",)) as s:
        s.probe.focus()
        since_hook = len(hook_stamps(s.probe))
        bed.bench("send", VK_F8, "--gap", DELAY_S * 1000 + 700, "--count", n, timeout=60 + n * (DELAY_S + 1))
        time.sleep(DELAY_S + 1)
        s.wait_idle(KEY_PAGE)
        stamps = hook_stamps(s.probe)[since_hook:]
        hooked = [t for t, what, down in stamps if what == VK_F8 and down]
        first_keys = [t for t, what, down in stamps if what == VK_A and down]
        pairs, lost = pair_after(hooked, first_keys, float("inf"))
        if lost or len(hooked) != n:
            report.note(f"countdown at the hooks: {len(hooked)} F8 for {n} sent, {lost} without a key")
        report.spanned_row(SECTION, f"start delay {DELAY_S} s: F8 at the hooks -> first key at the hooks, "
                           f"minus {DELAY_S} s", 0, [((b - a - DELAY_S) * 1000, (a, b)) for a, b in pairs])

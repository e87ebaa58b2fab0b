"""The extras under Wine: clicks at a fixed point in every mode and behind another window, a random
area's spread, a random rhythm's intervals, a replay's 随机浮动 and its gaps drawn from a range,
holds of 0, 10 and 100 ms, and hold-to-run from the release of its key to the last event."""

import math
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from klikzo_app import poll  # noqa: E402
from timing_bed import (HOLD_MS, KEY_PAGE, MOUSE_PAGE, REC_PAGE, VK_F8, Session,  # noqa: E402
                        alternation_faults, hook_stamps, is_click, is_key, wait_events)
from timing_jobs import holds_and_delays, report_presses  # noqa: E402
from timing_replays import play_recording, recording_text  # noqa: E402
from timing_report import distribution  # noqa: E402

POINT = (60, 40)  # the probe's client point that the clicks aim at


def aim_at_probe(s):
    """The mouse page's fixed point on the probe's POINT; its screen position."""
    x, y = s.probe.origin[0] + POINT[0], s.probe.origin[1] + POINT[1]
    s.app.setcheck(ids.IDC_MOUSE_FIXED_POINT, 1)
    s.app.settext(ids.IDC_MOUSE_X, str(x))
    s.app.settext(ids.IDC_MOUSE_Y, str(y))
    return x, y


def click_distances(events, point):
    return [math.hypot((e.lparam & 0xFFFF) - point[0], (e.lparam >> 16) - point[1])
            for e in events if e.name == "WM_LBUTTONDOWN"]


def measure_clicks_at_a_point(bed, report, sizes, mode):
    print(f"clicks at a fixed point, {mode}", flush=True)
    presses = sizes.n + 1
    delay = 30
    settings = {"mouse_action": "鼠标左键单击", "mouse_count": str(presses), "mouse_delay": str(delay)}
    section = "Clicks at a fixed point"
    for covered in ((False, True) if mode == "post" else (False,)):
        with Session(bed, mode, MOUSE_PAGE, settings) as s:
            target = s.probe
            if covered:
                # Picked with the pick button while on top; then a second probe covers it.
                s.app.click(ids.IDC_MOUSE_PICK)
                poll(lambda: s.app.state()["iconic"], 10, "the window did not get out of the way")
                x, y = target.origin[0] + POINT[0], target.origin[1] + POINT[1]
                bed.wine.xdotool("mousemove", str(x), str(y))
                poll(lambda: target.pointer() == (x, y), 10, "the pointer did not get there")
                bed.wine.xdotool("click", "1")
                s.app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已选定位置"))
                cover = bed.start_probe()
            else:
                aim_at_probe(s)
            if mode == "post":
                target.move_to(300, 250)
            else:
                target.move_to(*POINT)
            since = len(target.events())
            if covered:
                cover.focus()
                bed.wine.xdotool("key", "F8")
            else:
                s.press_hotkey("F8")
            events = wait_events(target, since, is_click, 2 * presses, presses * (HOLD_MS + delay) / 1000)
            s.wait_idle(MOUSE_PAGE)
            events = [e for e in target.events()[since:] if is_click(e)]
            name = f"{mode}{', covered' if covered else ''}"
            report.row(section, f"distance from the point, px, {name}", 0, click_distances(events, POINT),
                       signed=False)
            report_presses(report, section, target, events, presses, delay,
                           (f"click hold at a point, {name}", f"click delay at a point, {name}"),
                           f"clicks at a point ({name})")
            if covered:
                stray = [e for e in cover.events() if is_click(e)]
                if stray:
                    report.note(f"clicks at a covered point: {len(stray)} clicks reached the cover")
                cover.process.kill()


def measure_random_area(bed, report, sizes):
    print("a random area of radius 10", flush=True)
    clicks, radius = max(sizes.n, 200), 10
    settings = {"mouse_action": "鼠标左键单击", "mouse_count": str(clicks), "mouse_delay": "5",
                "mouse_hold": "5", "mouse_area": str(radius)}
    with Session(bed, "post", MOUSE_PAGE, settings) as s:
        aim_at_probe(s)
        since = len(s.probe.events())
        s.press_hotkey("F8")
        events = wait_events(s.probe, since, is_click, 2 * clicks, clicks * 0.01)
        s.wait_idle(MOUSE_PAGE)
        distances = click_distances([e for e in s.probe.events()[since:] if is_click(e)], POINT)
        points = {e.lparam for e in events if e.name == "WM_LBUTTONDOWN"}
        report.distributions.append(distribution(f"random area r {radius}, post: distance from the point",
                                                 distances, "px", 2 * radius / 3, radius / math.sqrt(18)))
        report.note(f"random area r {radius}: {len(points)} distinct points of {len(distances)} clicks, "
                    f"the farthest {max(distances):.2f} px")


def press_intervals(probe, events):
    downs = [probe.qpc + e.t for e in events if e.name == "WM_KEYDOWN"]
    return [(b - a) * 1000 for a, b in zip(downs, downs[1:])]


def measure_jitter(bed, report, sizes):
    print("a random rhythm: delay 50 ± 20", flush=True)
    presses = 400 if sizes.n >= 200 else 40
    for jitter in (20, 0):
        settings = {"key_key": "A", "key_count": str(presses), "key_delay": "50", "key_jitter": str(jitter)}
        with Session(bed, "office", KEY_PAGE, settings) as s:
            since = len(s.probe.events())
            s.press_hotkey("F8")
            events = wait_events(s.probe, since, is_key, 2 * presses, presses * 0.08)
            s.wait_idle(KEY_PAGE)
            events = [e for e in s.probe.events()[since:] if is_key(e)]
            report.distributions.append(distribution(
                f"key presses, delay 50 ± {jitter}, hold 30: from one press to the next", press_intervals(s.probe, events),
                "ms", 80, 40 / math.sqrt(12) if jitter else 0))


VARIED_FILE, GAPS_FILE = "bench-varied.txt", "bench-gaps.txt"


def measure_varied_replay(bed, report, sizes):
    """Events 50 ms apart, each moved by its own draw from ± 10 ms (and, beside it, ± 0): from one
    event to the next (the difference of two draws, 50 ± 20, triangular), and each event's own
    offset, from its recorded time after the pass's start (taken as the median of the events'
    arrival minus their recorded time, so the mean says little; the spread and the ends do)."""
    print("a replay that varies: events 50 ms apart, 随机浮动 ± 10", flush=True)
    count = 400 if sizes.n >= 200 else 40
    times = [round(0.05 + i * 0.05, 6) for i in range(count)]
    for jitter in (10, 0):
        settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False, "rec_jitter": str(jitter)}
        with Session(bed, "office", REC_PAGE, settings, {VARIED_FILE: recording_text(times)}) as s:
            s.app.setcheck(ids.IDC_REC_RECORD_MODE, 0)
            events = play_recording(s, VARIED_FILE, times[-1], count)[:count]
            if len(events) != count or alternation_faults(events):
                report.note(f"replay ± {jitter}: {len(events)} events for {count}, "
                            f"{alternation_faults(events)} out of turn")
            intervals = [(b.t - a.t) * 1000 for a, b in zip(events, events[1:])]
            report.distributions.append(distribution(
                f"replay, events 50 ms apart, 随机浮动 ± {jitter}: from one event to the next", intervals, "ms",
                50, jitter * math.sqrt(2 / 3)))
            moved = [(e.t - t) * 1000 for e, t in zip(events, times)]
            start = statistics.median(moved)
            report.distributions.append(distribution(
                f"replay, events 50 ms apart, 随机浮动 ± {jitter}: each event from its recorded time",
                [m - start for m in moved], "ms", 0, jitter / math.sqrt(3)))


def measure_gap_range(bed, report, sizes):
    """Passes of a press and its release 5 ms later, each gap drawn from 100..300 ms (and, beside
    it, a fixed 200): from a pass's release to the next pass's press, which is the gap itself."""
    print("gaps between passes drawn from 100..300 ms", flush=True)
    passes = 201 if sizes.n >= 200 else 21
    for gap, gap_max in ((100, 300), (200, None)):
        settings = {"rec_loop": str(passes), "rec_gap": str(gap), "rec_gap_max": str(gap_max or ""),
                    "rec_turbo": False}
        mean = (gap + (gap_max or gap)) / 2
        with Session(bed, "office", REC_PAGE, settings, {GAPS_FILE: recording_text([0, 0.005])}) as s:
            s.app.setcheck(ids.IDC_REC_RECORD_MODE, 0)
            events = play_recording(s, GAPS_FILE, passes * (mean + 5) / 1000, 2 * passes)[:2 * passes]
            if len(events) != 2 * passes or alternation_faults(events):
                report.note(f"gaps {gap}..{gap_max or gap}: {len(events)} events for {2 * passes}, "
                            f"{alternation_faults(events)} out of turn")
            gaps = [(b.t - a.t) * 1000 for a, b in zip(events[1::2], events[2::2])]
            name = f"drawn from {gap}..{gap_max}" if gap_max else f"fixed {gap}"
            report.distributions.append(distribution(
                f"replay passes, gap {name}: from a pass's last event to the next pass's first", gaps, "ms",
                mean, ((gap_max or gap) - gap) / math.sqrt(12)))


def measure_holds(bed, report, sizes):
    print("hold times 0, 10, 100", flush=True)
    presses, delay = sizes.n + 1, 30
    for hold in (0, 10, 100):
        settings = {"key_key": "A", "key_count": str(presses), "key_delay": str(delay), "key_hold": str(hold)}
        with Session(bed, "office", KEY_PAGE, settings) as s:
            since = len(s.probe.events())
            s.press_hotkey("F8")
            events = wait_events(s.probe, since, is_key, 2 * presses, presses * (hold + delay) / 1000)
            s.wait_idle(KEY_PAGE)
            events = [e for e in s.probe.events()[since:] if is_key(e)]
            if len(events) != 2 * presses or alternation_faults(events):
                report.note(f"hold {hold}: {len(events)} events, {alternation_faults(events)} out of turn")
            holds, _ = holds_and_delays(s.probe, events, hold, delay)
            report.spanned_row("Hold time", f"key hold {hold}", hold, holds)


def measure_hold_to_run(bed, report, sizes):
    print("hold-to-run: the release to the last event", flush=True)
    settings = {"key_key": "A", "key_count": "0", "key_delay": "5", "key_hold": "5", "hold_to_run": True}
    with Session(bed, "office", KEY_PAGE, settings, probe_options=("--hook-input",)) as s:
        s.probe.focus()
        since, since_hook = len(s.probe.events()), len(hook_stamps(s.probe))
        bed.bench("send", VK_F8, "--hold", 200, "--gap", 600, "--count", sizes.n)
        time.sleep(1)
        s.wait_idle(KEY_PAGE)
        releases = [s.probe.qpc + t for t, what, down in hook_stamps(s.probe)[since_hook:] if what == VK_F8 and not down]
        keys = [(s.probe.qpc + e.t, e.name) for e in s.probe.events()[since:] if is_key(e)]
        held = 0
        samples = []
        for i, release in enumerate(releases):
            until = releases[i + 1] - 0.5 if i + 1 < len(releases) else float("inf")
            before = [k for k in keys if k[0] <= until]
            if not before:
                continue
            samples.append(((before[-1][0] - release) * 1000, (release, before[-1][0])))
            held += before[-1][1] == "WM_KEYDOWN"
            keys = keys[len(before):]
        if held or len(releases) != sizes.n:
            report.note(f"hold-to-run: {len(releases)} releases for {sizes.n}, {held} runs that left A down")
        report.spanned_row("Hold-to-run: from the release to the last event", "F8 released -> last key A event",
                           0, samples)

"""Replays under Wine: the error of each pause of a recording, the drift and lateness of a long
one, and the lateness at 2x and 0.5x; and the recordings the timing run writes for them and for
the macro trigger."""

import json
import random
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from klikzo_app import poll  # noqa: E402
from timing_bed import REC_PAGE, SCAN, VK_A, VK_C, Session, alternation_faults, is_key, wait_events  # noqa: E402
from timing_report import DRIFT_SPAN  # noqa: E402

PAUSES = (1, 10, 30, 100)
PAUSES_FILE, DRIFT_FILE, TRIGGER_FILE = "bench-pauses.txt", "bench-drift.txt", "bench-trigger.txt"
SPEED_FILE = "bench-speed.txt"


# --- recordings ------------------------------------------------------------
def recording_text(times):
    """Key A down and up by turns at the given times (s)."""
    lines = [{"t": t, "k": "key", "v": "DOWN" if i % 2 == 0 else "UP", "vk": VK_A, "s": SCAN[VK_A]}
             for i, t in enumerate(times)]
    return "".join(json.dumps(e) + "\n" for e in lines)


def pause_times(n):
    """n pauses of each size in a fixed shuffled order, so no size always follows a key-down."""
    pauses = [p for p in PAUSES for _ in range(n)]
    random.Random(8).shuffle(pauses)
    times = [0.05]
    for pause in pauses:
        times.append(round(times[-1] + pause / 1000, 6))
    return times


def drift_times(sizes):
    count, last = sizes.drift_events, sizes.drift_last_t
    return [round((i + 1) * last / count, 6) for i in range(count)]


def recordings(sizes):
    trigger = [{"t": 0, "k": "key", "v": "DOWN", "vk": VK_C, "s": SCAN[VK_C]},
               {"t": 0.01, "k": "key", "v": "UP", "vk": VK_C, "s": SCAN[VK_C]}]
    return {PAUSES_FILE: recording_text(pause_times(sizes.n)),
            DRIFT_FILE: recording_text(drift_times(sizes)),
            TRIGGER_FILE: "".join(json.dumps(e) + "\n" for e in trigger)}


# --- the replays -------------------------------------------------------------
def play_recording(s, name, expected_s, count):
    names = [e.text for e in s.app.entries(ids.IDC_REC_LIST)]
    s.app.choose(ids.IDC_REC_LIST, names.index(name))
    poll(lambda: s.app.selected(ids.IDC_REC_LIST) == names.index(name), 10, f"{name} was not selected")
    since = len(s.probe.events())
    s.press_hotkey("F8")
    wait_events(s.probe, since, is_key, count, expected_s)
    s.wait_idle(REC_PAGE)
    return [e for e in s.probe.events()[since:] if is_key(e)]


def add_drift(report, mode, events, times, speed):
    """Adds the drift row of a replay whose events arrived as `events` for the recorded `times`
    played at `speed`, and gives each event's lateness in ms."""
    late = [((e.t - events[0].t) - (t - times[0]) / speed) * 1000 for e, t in zip(events, times)]
    report.drift.append({
        "mode": mode, "events": len(events), "expected_ms": (times[-1] - times[0]) / speed * 1000,
        "measured_ms": (events[-1].t - events[0].t) * 1000, "drift_ms": late[-1] - late[0],
        # The same without resting on two single events, which a stall of the machine can hit.
        "drift_100_ms": statistics.median(late[-DRIFT_SPAN:]) - statistics.median(late[:DRIFT_SPAN]),
        "worst_lateness_ms": max(late, key=abs)})
    return late


def measure_replay(bed, report, sizes, mode, files):
    print(f"replay, {mode}", flush=True)
    settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False}
    with Session(bed, mode, REC_PAGE, settings, files) as s:
        # Playing, not recording: set without a click, which would take the focus from the probe.
        s.app.setcheck(ids.IDC_REC_RECORD_MODE, 0)
        s.app.setcheck(ids.IDC_REC_TURBO, 0)
        s.app.settext(ids.IDC_REC_LOOP, "1")
        s.app.settext(ids.IDC_REC_GAP, "0")

        times = pause_times(sizes.n)
        events = play_recording(s, PAUSES_FILE, times[-1], len(times))
        if len(events) != len(times) or alternation_faults(events):
            report.note(f"replay ({mode}): {len(events)} events for {len(times)}, "
                        f"{alternation_faults(events)} out of turn")
        by_pause = {p: [] for p in PAUSES}
        for i in range(1, min(len(events), len(times))):
            asked = (times[i] - times[i - 1]) * 1000
            span = (s.probe.qpc + events[i - 1].t, s.probe.qpc + events[i].t)
            by_pause[round(asked)].append(((events[i].t - events[i - 1].t) * 1000 - asked, span))
        for pause in PAUSES:
            report.spanned_row("Replay: pause error", f"replay pause, {mode}", pause, by_pause[pause])

        times = drift_times(sizes)
        events = play_recording(s, DRIFT_FILE, times[-1], len(times))
        if len(events) != len(times) or alternation_faults(events):
            report.note(f"long replay ({mode}): {len(events)} events for {len(times)}, "
                        f"{alternation_faults(events)} out of turn")
        events = events[:len(times)]
        late = add_drift(report, mode, events, times, 1)
        spans = [(s.probe.qpc + a.t, s.probe.qpc + b.t) for a, b in zip(events, events[1:])]
        report.row("Long replay: lateness of each event", f"long replay lateness, {mode}", 0, late[1:], spans=spans)
        print(f"  drift {mode}: {report.drift[-1]}", flush=True)


def measure_replay_speed(bed, report, sizes):
    print("replay at 2x and 0.5x", flush=True)
    times = [round(i * 0.012, 6) for i in range(1000)]
    settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False}
    with Session(bed, "office", REC_PAGE, settings, {SPEED_FILE: recording_text(times)}) as s:
        s.app.setcheck(ids.IDC_REC_RECORD_MODE, 0)
        for speed in (2, 0.5):
            s.app.settext(ids.IDC_REC_SPEED, f"{speed:g}")
            events = play_recording(s, SPEED_FILE, times[-1] / speed, len(times))[:len(times)]
            if len(events) != len(times) or alternation_faults(events):
                report.note(f"replay at {speed:g}x: {len(events)} events for {len(times)}")
            late = add_drift(report, f"office, {speed:g}x", events, times, speed)
            spans = [(s.probe.qpc + a.t, s.probe.qpc + b.t) for a, b in zip(events, events[1:])]
            report.row("Replay speed: lateness of each event", f"lateness at {speed:g}x", 0, late[1:], spans=spans)
            print(f"  {report.drift[-1]}", flush=True)

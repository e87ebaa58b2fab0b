"""The click sequence under Wine: ten steps at ten points of the probe, each with its own hold
and wait, in every mode, one row per step's hold and per step's wait; and an endless sequence of
two steps, whose drift is the lateness of its last clicks against its first."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from probe import make_lparam  # noqa: E402
from timing_bed import SEQ_PAGE, Session, alternation_faults, is_click, wait_events  # noqa: E402
from timing_replays import add_drift  # noqa: E402

POINTS = [(20 + 24 * i, 20 + 12 * i) for i in range(10)]
HOLDS = [1, 2, 3, 5, 8, 13, 21, 2, 5, 1]
WAITS = [3, 7, 2, 11, 5, 1, 9, 4, 6, 10]
GAP_MS = 20


def steps(probe, points, holds, waits):
    return [{"type": "mouse", "action": "鼠标左键单击", "x": probe.origin[0] + x, "y": probe.origin[1] + y,
             "hold": hold, "wait": wait} for (x, y), hold, wait in zip(points, holds, waits)]


def run_sequence(s, clicks, seconds):
    if s.mode == "post":
        s.probe.move_to(300, 250)
    since = len(s.probe.events())
    s.press_hotkey("F8")
    return wait_events(s.probe, since, is_click, 2 * clicks, seconds)


def measure_sequence(bed, report, sizes, mode):
    print(f"a sequence of ten steps, {mode}", flush=True)
    passes = sizes.n
    settings = {"seq_loop": str(passes), "seq_gap": str(GAP_MS)}
    with Session(bed, mode, SEQ_PAGE, settings, sequence=lambda probe: steps(probe, POINTS, HOLDS, WAITS)) as s:
        events = run_sequence(s, 10 * passes, passes * (sum(HOLDS) + sum(WAITS) + GAP_MS) / 1000)
        s.wait_idle(SEQ_PAGE)
        events = [e for e in s.probe.events() if is_click(e)][-20 * passes:]
        downs = events[::2]
        wrong = [(i, e.lparam & 0xFFFF, e.lparam >> 16) for i, e in enumerate(downs)
                 if e.lparam != make_lparam(*POINTS[i % 10])]
        misplaced = len(wrong)
        if len(events) != 20 * passes or alternation_faults(events) or misplaced:
            report.note(f"sequence ({mode}): {len(events)} events for {20 * passes}, "
                        f"{alternation_faults(events)} out of turn, {misplaced} clicks elsewhere than their step's point (click, x, y: {wrong[:3]})")
        t = [s.probe.qpc + e.t for e in events]
        section = f"Click sequence, {mode}: per step"
        for k in range(10):
            holds, waits = [], []
            for p in range(passes):
                down = 2 * (10 * p + k)
                if down + 1 >= len(t):
                    break
                holds.append(((t[down + 1] - t[down]) * 1000 - HOLDS[k], (t[down], t[down + 1])))
                # The wait after the last step runs into the gap between passes.
                if k < 9 and down + 2 < len(t):
                    waits.append(((t[down + 2] - t[down + 1]) * 1000 - WAITS[k], (t[down + 1], t[down + 2])))
            report.spanned_row(section, f"step {k + 1} hold, {mode}", HOLDS[k], holds)
            if k < 9:
                report.spanned_row(section, f"step {k + 1} wait, {mode}", WAITS[k], waits)


def measure_sequence_drift(bed, report, sizes):
    """Two steps, 5 ms held and 45 ms waited each, endless, for five times as long as the long
    replay lasts: five minutes."""
    print("an endless sequence of two steps: drift", flush=True)
    clicks = int((5 * sizes.drift_last_t * 1000) // 50) + 1
    points, holds, waits = POINTS[:2], [5, 5], [45, 45]
    settings = {"seq_loop": "0", "seq_gap": "45"}
    with Session(bed, "office", SEQ_PAGE, settings, sequence=lambda probe: steps(probe, points, holds, waits)) as s:
        events = run_sequence(s, clicks, clicks * 0.05)
        s.press_hotkey("F9")
        s.wait_idle(SEQ_PAGE)
        downs = [e for e in events if e.name == "WM_LBUTTONDOWN"][:clicks]
        add_drift(report, "sequence, office", downs, [0.05 * i for i in range(len(downs))], 1)

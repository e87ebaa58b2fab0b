"""The click sequence under Wine: ten steps at ten points of the probe, each with its own hold
and wait, in every mode, one row per step's hold and per step's wait; and an endless sequence of
two steps, whose drift is the lateness of its last clicks against its first."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from probe import make_lparam  # noqa: E402
from timing_bed import SEQ_PAGE, Session, is_click, wait_events  # noqa: E402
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


def match_clicks(events, passes):
    """Each press and release the run was asked for, (pass, step, is press), matched in order with
    the clicks that arrived; what found none is missing, so that one lost event costs its own
    rows, not every row after it."""
    got, missing = {}, []
    j = 0
    for p in range(passes):
        for k in range(10):
            for press in (True, False):
                e = events[j] if j < len(events) else None
                fits = e is not None and (e.name == "WM_LBUTTONDOWN") == press
                # A press at the next step's point: this step's click never came.
                if fits and press and e.lparam != make_lparam(*POINTS[k]) and \
                        e.lparam == make_lparam(*POINTS[(k + 1) % 10]):
                    fits = False
                if fits:
                    got[(p, k, press)] = e
                    j += 1
                else:
                    missing.append((p, k, press))
    return got, missing, len(events) - j


def describe_missing(missing, got):
    """The first events that never came, each with the stamps of what came before and after it."""
    def order(key):
        return key[0], key[1], not key[2]  # a press before its release

    out = []
    for p, k, press in missing[:3]:
        before = [e for key, e in got.items() if order(key) < order((p, k, press))]
        after = [e for key, e in got.items() if order(key) > order((p, k, press))]
        last = max(before, key=lambda e: e.t, default=None)
        nxt = min(after, key=lambda e: e.t, default=None)
        gap = f", {(nxt.t - last.t) * 1000:.2f} ms between its neighbours" if last and nxt else ""
        out.append(f"pass {p + 1} step {k + 1} {'press' if press else 'release'}{gap}")
    return "; ".join(out)


def measure_sequence(bed, report, sizes, mode):
    print(f"a sequence of ten steps, {mode}", flush=True)
    passes = sizes.n
    settings = {"seq_loop": str(passes), "seq_gap": str(GAP_MS)}
    with Session(bed, mode, SEQ_PAGE, settings, sequence=lambda probe: steps(probe, POINTS, HOLDS, WAITS)) as s:
        since = len(s.probe.events())
        try:
            run_sequence(s, 10 * passes, passes * (sum(HOLDS) + sum(WAITS) + GAP_MS) / 1000)
        except RuntimeError:
            pass  # fewer arrived: which ones, the matching below names
        s.wait_idle(SEQ_PAGE)
        report_steps(report, s.probe, since, passes, mode)


def measure_sequence_plain_loop(bed, report, sizes):
    """The same ten steps clicked by a plain loop (klikzo-bench clicks: SetCursorPos to the next
    point after each release, SendInput where the pointer is, deadlines on the counter), with Klikzo
    idle beside it, its hooks in the chain as in a run: what Wine gives any program, to set the
    rows of each mode against."""
    print("a sequence of ten steps, a plain loop", flush=True)
    passes = sizes.n
    with Session(bed, "office", SEQ_PAGE, {}, sequence=lambda probe: steps(probe, POINTS, HOLDS, WAITS)) as s:
        since = len(s.probe.events())
        origin = s.probe.origin
        clicks = [f"{origin[0] + x},{origin[1] + y},{hold},{wait}" for (x, y), hold, wait in zip(POINTS, HOLDS, WAITS)]
        bed.bench("clicks", *clicks, "--count", passes, "--gap", GAP_MS)
        try:
            wait_events(s.probe, since, is_click, 20 * passes, 0)
        except RuntimeError:
            pass
        report_steps(report, s.probe, since, passes, "plain loop")


def report_steps(report, probe, since, passes, name):
    """A row per step's hold and per step's wait, from the clicks after event `since`; what is
    missing, extra or elsewhere is said in a note."""
    events = [e for e in probe.events()[since:] if is_click(e)]
    got, missing, extra = match_clicks(events, passes)
    wrong = [(p + 1, k + 1, e.lparam & 0xFFFF, e.lparam >> 16) for (p, k, press), e in got.items()
             if press and e.lparam != make_lparam(*POINTS[k])]
    if missing or extra or wrong:
        report.note(f"sequence ({name}): {len(events)} events for {20 * passes}; {len(missing)} missing"
                    f"{' (' + describe_missing(missing, got) + ')' if missing else ''}, "
                    f"{extra} extra, {len(wrong)} clicks elsewhere than their step's point "
                    f"(pass, step, x, y: {wrong[:3]})")
    t = {key: probe.qpc + e.t for key, e in got.items()}
    section = f"Click sequence, {name}: per step"
    for k in range(10):
        holds, waits = [], []
        for p in range(passes):
            down, up = t.get((p, k, True)), t.get((p, k, False))
            if down is not None and up is not None:
                holds.append(((up - down) * 1000 - HOLDS[k], (down, up)))
            # The wait after the last step runs into the gap between passes.
            following = t.get((p, k + 1, True))
            if k < 9 and up is not None and following is not None:
                waits.append(((following - up) * 1000 - WAITS[k], (up, following)))
        report.spanned_row(section, f"step {k + 1} hold, {name}", HOLDS[k], holds)
        if k < 9:
            report.spanned_row(section, f"step {k + 1} wait, {name}", WAITS[k], waits)


def measure_sequence_drift(bed, report, sizes):
    """Two steps, 5 ms held and 45 ms waited each, no gap between passes: a click every 50 ms,
    endless, for five times as long as the long replay lasts: five minutes."""
    print("an endless sequence of two steps: drift", flush=True)
    clicks = int((5 * sizes.drift_last_t * 1000) // 50) + 1
    points, holds, waits = POINTS[:2], [5, 5], [45, 45]
    settings = {"seq_loop": "0", "seq_gap": "0"}
    with Session(bed, "office", SEQ_PAGE, settings, sequence=lambda probe: steps(probe, points, holds, waits)) as s:
        events = run_sequence(s, clicks, clicks * 0.05)
        s.press_hotkey("F9")
        s.wait_idle(SEQ_PAGE)
        downs = [e for e in events if e.name == "WM_LBUTTONDOWN"][:clicks]
        add_drift(report, "sequence, office", downs, [0.05 * i for i in range(len(downs))], 1)

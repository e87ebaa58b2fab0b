"""Job timing under Wine: the hold and delay errors of key jobs and click jobs in each mode, and of
the same presses from a plain loop in klikzo-bench, as they reach the probe."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from timing_bed import (DELAYS, HOLD_MS, KEY_PAGE, MOUSE_PAGE, VK_A, Session, alternation_faults,  # noqa: E402
                        is_click, is_down, is_key, wait_events)
from timing_report import PLAIN_SECTIONS  # noqa: E402

VK_LBUTTON = 0x01  # klikzo-bench presses the left button for it


def holds_and_delays(probe, events, hold_ms, delay_ms):
    """The error of each hold (down to up) and each delay (up to the next down), in ms, each with
    its span on the counter."""
    downs = [probe.qpc + e.t for e in events if is_down(e)]
    ups = [probe.qpc + e.t for e in events if not is_down(e)]
    holds = [((u - d) * 1000 - hold_ms, (d, u)) for d, u in zip(downs, ups)]
    delays = [((d - u) * 1000 - delay_ms, (u, d)) for u, d in zip(ups, downs[1:])]
    return holds, delays


def report_presses(report, section, probe, events, presses, delay, names, what):
    """The hold and delay rows of `presses` presses (`names`: the two rows' names); a note when
    events are missing or out of turn (`what` says whose)."""
    if len(events) != 2 * presses or alternation_faults(events):
        report.note(f"{what}: {len(events)} events, {alternation_faults(events)} out of turn, for {presses} presses")
    holds, delays = holds_and_delays(probe, events, HOLD_MS, delay)
    report.spanned_row(section, names[0], HOLD_MS, holds)
    report.spanned_row(section, names[1], delay, delays)


def measure_plain_presses(bed, report, sizes):
    presses = sizes.n + 1
    for what, vk, select in (("key", VK_A, is_key), ("click", VK_LBUTTON, is_click)):
        print(f"a plain loop's {what}s", flush=True)
        section = PLAIN_SECTIONS[what]
        with Session(bed, "office", KEY_PAGE, {}) as s:
            s.probe.focus()
            if what == "click":
                s.probe.move_to(60, 40)
            for delay in DELAYS:
                since = len(s.probe.events())
                bed.bench("send", vk, "--hold", HOLD_MS, "--gap", HOLD_MS + delay, "--count", presses)
                events = wait_events(s.probe, since, select, 2 * presses, 0)
                report_presses(report, section, s.probe, events, presses, delay,
                               (f"plain {what} hold, delay {delay}", f"plain {what} delay"),
                               f"plain {what}s (delay {delay})")


def measure_jobs(bed, report, sizes, mode, page):
    what = "key" if page == KEY_PAGE else "click"
    print(f"{what} jobs, {mode}", flush=True)
    presses = sizes.n + 1  # n + 1 presses give n + 1 holds and n delays
    settings = {"key_key": "A", "key_count": str(presses), "mouse_action": "鼠标左键单击",
                "mouse_count": str(presses)}
    section = f"{'Key' if page == KEY_PAGE else 'Click'} jobs: hold and delay error"
    with Session(bed, mode, page, settings) as s:
        if page == MOUSE_PAGE:
            s.probe.move_to(60, 40)
        select = is_key if page == KEY_PAGE else is_click
        for delay in DELAYS:
            s.app.settext(ids.IDC_KEY_DELAY if page == KEY_PAGE else ids.IDC_MOUSE_DELAY, str(delay))
            since = len(s.probe.events())
            s.press_hotkey("F8")
            events = wait_events(s.probe, since, select, 2 * presses, presses * (HOLD_MS + delay) / 1000)
            s.wait_idle(page)
            events = [e for e in s.probe.events()[since:] if select(e)]
            report_presses(report, section, s.probe, events, presses, delay,
                           (f"{what} hold, {mode}, delay {delay}", f"{what} delay, {mode}"),
                           f"{what} job ({mode}, delay {delay})")

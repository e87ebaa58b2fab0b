"""A start at a set time under Wine: the schedule written into the settings for a whole second
30 s ahead, Klikzo started, and the first key's arrival at the probe set against the wall clock
time it was set for."""

import math
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from timing_bed import KEY_PAGE, Session, counter_seconds  # noqa: E402

VK_A = 0x41
AHEAD_S = 30


def wall_to_counter():
    """What to subtract from a wall clock time to have it on the counter, read back to back."""
    best = None
    for _ in range(5):
        before = counter_seconds()
        wall = time.time()
        after = counter_seconds()
        if best is None or after - before < best[0]:
            best = (after - before, wall - (before + after) / 2)
    return best[1]


def measure_scheduled_start(bed, report, sizes):
    print("start at a set time", flush=True)
    count = 3 if sizes.n < 200 else 10  # each waits half a minute
    errors, spans = [], []
    for _ in range(count):
        due_wall = math.ceil(time.time() + AHEAD_S)
        settings = {"key_key": "A", "key_count": "1", "key_delay": "0", "schedule": True,
                    "schedule_time": time.strftime("%H:%M:%S", time.localtime(due_wall)),
                    "schedule_repeat": "once"}
        with Session(bed, "office", KEY_PAGE, settings) as s:
            s.probe.focus()
            since = len(s.probe.events())
            time.sleep(max(0.0, due_wall - time.time() + 2))
            due = due_wall - wall_to_counter()
            presses = [s.probe.qpc + e.t for e in s.probe.events()[since:]
                       if e.name == "WM_KEYDOWN" and e.wparam == VK_A]
            if not presses:
                report.note(f"start at a set time: no press of A reached the probe for {settings['schedule_time']}")
                continue
            errors.append((presses[0] - due) * 1000)
            spans.append((due, presses[0]))
    report.row("Start at a set time", f"set {AHEAD_S} s ahead -> first key at the probe (office)", 0, errors,
               spans=spans)

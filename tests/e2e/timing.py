"""Timing figures of the e2e runs: collected per test, written to build/measurements/timing.txt
and printed at the end of the session. Figures, not assertions: the machine decides them."""

import statistics
from pathlib import Path

from winebed import ROOT

REPORT = ROOT / "build" / "measurements" / "timing.txt"
_rows = []


def record(what, requested_ms, measured_ms):
    """One kind of interval: every measured value against the one requested."""
    errors = [m - requested_ms for m in measured_ms]
    if not errors:
        return
    _rows.append((what, requested_ms, len(errors), statistics.median(errors), max(errors, key=abs)))


def report():
    if not _rows:
        return ""
    lines = [f"{'interval':44} {'asked ms':>8} {'n':>3} {'median err':>10} {'worst err':>9}"]
    lines += [f"{what:44} {asked:8.0f} {n:3d} {median:+10.2f} {worst:+9.2f}"
              for what, asked, n, median, worst in _rows]
    text = "\n".join(lines) + "\n"
    REPORT.parent.mkdir(parents=True, exist_ok=True)
    REPORT.write_text(text)
    return text

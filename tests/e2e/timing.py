"""Timing figures of the e2e runs: collected per test, written to build/measurements/timing.txt
and printed at the end of the session. Figures, not assertions: the machine decides them."""

import statistics
from pathlib import Path

from winebed import ROOT

REPORT = ROOT / "build" / "measurements" / "timing.txt"
_errors = {}  # (what, requested ms) -> measured minus requested, in ms


def record(what, requested_ms, measured_ms):
    """Intervals of one kind: every measured value against the one requested."""
    _errors.setdefault((what, requested_ms), []).extend(m - requested_ms for m in measured_ms)


def report():
    rows = [(what, asked, errors) for (what, asked), errors in _errors.items() if errors]
    if not rows:
        return ""
    lines = [f"{'interval':44} {'asked ms':>8} {'n':>3} {'median err':>10} {'worst err':>9}"]
    lines += [f"{what:44} {asked:8.0f} {len(errors):3d} {statistics.median(errors):+10.2f} "
              f"{max(errors, key=abs):+9.2f}" for what, asked, errors in rows]
    text = "\n".join(lines) + "\n"
    REPORT.parent.mkdir(parents=True, exist_ok=True)
    REPORT.write_text(text)
    return text

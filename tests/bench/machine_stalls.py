"""The machine's own stalls beside a timing run: klikzo-stall-watch (tests/bench/stall_watch.cpp)
runs through it, and each sample of the run can then be set against the moments when a CPU was
not there for anyone."""

import bisect
import re
import signal
import subprocess
from collections import namedtuple
from pathlib import Path

STALL_LINE = re.compile(r"STALL cpu=(\d+) at=(\d+\.\d+) late_ms=(\d+\.\d+)")
WATCH_LINE = re.compile(r"WATCH cpus=(\d+) policy=(\w+) period_us=(\d+) threshold_us=(\d+)")
TOTAL_LINE = re.compile(r"TOTAL cpu=(\d+) ticks=(\d+)")

# A stall this long or longer counts; a sample is near one when the stall overlaps it, or ends
# at most MARGIN_S before it begins (its first event may have been on its way then).
COUNTED_MS = 1.0
MARGIN_S = 0.003

Stall = namedtuple("Stall", "cpu start end ms")


class Watch:
    """What the watcher saw: `stalls` in order of their end, on the counter's scale (seconds)."""

    def __init__(self, text):
        header = WATCH_LINE.search(text)
        self.policy = header[2] if header else "?"
        self.threshold_ms = int(header[4]) / 1000 if header else 0.0
        self.ticks = {int(cpu): int(n) for cpu, n in TOTAL_LINE.findall(text)}
        self.stalls = sorted((Stall(int(cpu), float(at) - float(ms) / 1000, float(at), float(ms))
                              for cpu, at, ms in STALL_LINE.findall(text)), key=lambda s: s.end)
        self._ends = [s.end for s in self.stalls]
        self._longest = max((s.ms / 1000 for s in self.stalls), default=0.0)

    def count(self, min_ms, cpu=None):
        return sum(1 for s in self.stalls if s.ms >= min_ms and (cpu is None or s.cpu == cpu))

    def ending_between(self, first, last, min_ms):
        """The stalls of `min_ms` or more that ended within [first, last]."""
        lo, hi = bisect.bisect_left(self._ends, first), bisect.bisect_right(self._ends, last)
        return [s for s in self.stalls[lo:hi] if s.ms >= min_ms]

    def near(self, first, last):
        """True when a counted stall overlaps [first - MARGIN_S, last]."""
        i = bisect.bisect_left(self._ends, first - MARGIN_S)
        for stall in self.stalls[i:]:
            if stall.end > last + self._longest:
                break
            if stall.ms >= COUNTED_MS and stall.start <= last:
                return True
        return False


class StallWatch:
    """Runs the watcher from start() to stop(); its output goes to `log`."""

    def __init__(self, exe, log):
        self.exe, self.log = Path(exe), Path(log)
        self.process = None

    def start(self):
        if not self.exe.exists():
            return False
        self.out = self.log.open("w")
        self.process = subprocess.Popen([str(self.exe)], stdout=self.out, stderr=subprocess.DEVNULL)
        return True

    def stop(self):
        """The watch, or None when the watcher did not run."""
        if self.process is None:
            return None
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(10)
        self.out.close()
        return Watch(self.log.read_text())

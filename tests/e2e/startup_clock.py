"""klikzo-startup-clock.exe as the tests and `./dev bench startup` see it (tools/startup_clock/README.md),
with the X side that stamps the moment the started program's window appears."""

import re
import subprocess
import tempfile
import time
from collections import namedtuple
from pathlib import Path

from bench_tool import run_bench
from map_watch import MapWatch
from winebed import BUILD

RESULT_LINE = re.compile(r"launched=(\d+\.\d{6}) polled=(\d+\.\d{6}) pid=(\d+) ended=(\d+|killed)\n")
Start = namedtuple("Start", "returncode launched polled mapped ended stderr")
CLOCK_NAMES = {time.CLOCK_MONOTONIC_RAW: "CLOCK_MONOTONIC_RAW", time.CLOCK_MONOTONIC: "CLOCK_MONOTONIC"}


def windows_path(path):
    """The path of a Linux file as Wine's drive Z: shows it."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def counter_clock(wine, build=BUILD):
    """The Linux clock that Wine's performance counter reads (its time.CLOCK_* id).

    Found, not assumed: a Windows process's counter reading must lie between two readings of the
    clock taken around it. This Wine reads CLOCK_MONOTONIC_RAW, which drifts from CLOCK_MONOTONIC
    (by 0.2 s 90 minutes after boot here), so the wrong one would shift every figure."""
    run_bench(wine, "now", build=build)  # the first Wine process of a prefix is slow; not this one
    for clock in CLOCK_NAMES:
        before = time.clock_gettime(clock)
        result = run_bench(wine, "now", build=build)
        after = time.clock_gettime(clock)
        assert result.returncode == 0, result.stderr
        if before <= float(result.stdout) <= after:
            return clock
    raise AssertionError("the performance counter follows neither CLOCK_MONOTONIC_RAW nor CLOCK_MONOTONIC")


def start_and_close(wine, clock_exe, program, title, counter, timeout=60, poll_ms=10):
    """Starts `program` through the clock, stamps its window's map on X, and gives a Start.

    `counter`: the clock id from counter_clock(). `mapped` is None when no window titled `title`
    appeared."""
    watch = MapWatch(wine.display, counter)
    try:
        watch.drain()
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            args = ["wine", str(clock_exe), "--timeout", str(timeout), "--poll", str(poll_ms), title,
                    windows_path(program)]
            process = subprocess.Popen(args, env=wine.env(), cwd=Path(clock_exe).parent, stdout=out,
                                       stderr=err)
            try:
                mapped = watch.wait_for(title, timeout + 5)
                returncode = process.wait(timeout + 60)
            finally:
                if process.poll() is None:
                    process.kill()
            out.seek(0)
            err.seek(0)
            stdout = out.read().decode("utf-8", "replace")
            stderr = err.read().decode("utf-8", "replace")
    finally:
        watch.close()
    match = RESULT_LINE.fullmatch(stdout)
    if returncode != 0 or not match:
        return Start(returncode, None, None, mapped, None, stderr or stdout)
    launched, polled, _, ended = match.groups()
    return Start(returncode, float(launched), float(polled), mapped, ended, stderr)

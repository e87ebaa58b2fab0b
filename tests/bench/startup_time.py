#!/usr/bin/env python3
"""Start-up time under Wine (`./dev bench startup`): from the start of the process to its window on
the screen, for klikzo.exe and for klikzo-minimal-dialog.exe (one small dialog, the floor), taken
by turns, into build/measurements/startup[-LABEL].md with the raw samples beside it (.json).

How: klikzo-startup-clock.exe reads the performance counter and calls CreateProcessW at once; an X
client in this script waits on the display's socket and stamps the moment the program's window is
mapped, on the Linux clock that Wine's counter reads. The same for both programs, and nothing runs
inside them. klikzo.exe comes from $KLIKZO_WINDOWS_BUILD (default build/windows), the clock and the
minimal dialog from --tools (default this tree's build/windows)."""

import argparse
import datetime
import json
import os
import statistics
import subprocess
import sys
import textwrap
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from startup_clock import CLOCK_NAMES, counter_clock, start_and_close  # noqa: E402
from winebed import BUILD, ROOT, WineBed  # noqa: E402

PROGRAMS = (("klikzo.exe", "Klikzo"), ("klikzo-minimal-dialog.exe", "Klikzo Minimal Dialog"))
CLOCK = "klikzo-startup-clock.exe"

METHOD = (
    "Start: `klikzo-startup-clock.exe` (a console program already running under Wine) reads the "
    "performance counter, then at once calls `CreateProcessW` on the program, in the program's own folder, "
    "a fresh copy each time.",
    "Shown: this script's X client listens to the root window's substructure on the bed's Xvfb and stamps "
    "the `MapNotify` of the first window titled as the program's when its event arrives (no polling "
    "interval). Wine maps a top-level window's X window when the program shows it.",
    "One clock: Wine's performance counter reads a Linux clock, {clock} here (checked at the start of the "
    "run); the X stamps are read on it too.",
    "After each start the clock posts `WM_CLOSE` to the window and waits for the program to end.",
    "The clock also polls for the window (`IsWindowVisible`, every {poll} ms): a coarse check of the X "
    "figure, not the figure.",
    "By turns ({order}), after one start of each that is not counted; the prefix's wineserver is kept "
    "running throughout.",
    "Why the X map: Wine 8 raises no `EVENT_OBJECT_SHOW`, so a win event hook hears nothing; a poll "
    "(xdotool, or `IsWindowVisible` from Windows) is only as fine as its interval and takes CPU beside the "
    "program measured; the map event costs nothing while it is awaited and is stamped as it arrives.",
)


def spread(samples):
    quartiles = statistics.quantiles(samples, n=4, method="inclusive")
    return statistics.median(samples), quartiles[0], quartiles[2], min(samples), max(samples)


def load_average():
    return " ".join(f"{value:.2f}" for value in os.getloadavg())


def describe_machine():
    wine = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    commit = subprocess.run(["git", "-C", str(ROOT), "describe", "--always", "--dirty"], capture_output=True,
                            text=True).stdout.strip()
    return f"{wine}, {os.cpu_count()} cores, tree {commit}"


def measure(bed, tools, n, poll_ms, timeout):
    counter = counter_clock(bed, build=tools)
    clock_exe = bed.fresh_folder("startup-clock") / CLOCK
    clock_exe.write_bytes((tools / CLOCK).read_bytes())
    sources = {"klikzo.exe": BUILD, "klikzo-minimal-dialog.exe": tools}
    samples = {exe: [] for exe, _ in PROGRAMS}
    checks = {exe: [] for exe, _ in PROGRAMS}

    def once(exe, title):
        program = bed.fresh_folder(Path(exe).stem) / exe
        program.write_bytes((sources[exe] / exe).read_bytes())
        start = start_and_close(bed, clock_exe, program, title, counter, timeout=timeout, poll_ms=poll_ms)
        if start.launched is None or start.mapped is None:
            raise RuntimeError(f"{exe}: no start figure (exit {start.returncode}): {start.stderr.strip()}")
        if start.ended != "0":
            raise RuntimeError(f"{exe}: ended with {start.ended} after WM_CLOSE")
        return (start.mapped - start.launched) * 1000, (start.polled - start.launched) * 1000

    for exe, title in PROGRAMS:
        once(exe, title)
    for i in range(n):
        for exe, title in PROGRAMS:
            shown, polled = once(exe, title)
            samples[exe].append(round(shown, 3))
            checks[exe].append(round(polled, 3))
            print(f"  {i + 1:2}/{n} {exe}: {shown:.1f} ms (poll {polled:.1f} ms)", flush=True)
    return samples, checks, CLOCK_NAMES[counter]


def report(samples, checks, clock_name, n, poll_ms, machine, loads):
    # Other work on the machine shows in every figure: the load says how much there was.
    lines = [f"# Start-up time under Wine ({datetime.datetime.now():%Y-%m-%d %H:%M})", "",
             f"{machine}; load average {loads[0]} at the start, {loads[1]} at the end.", "",
             "From the start of the process to its window on the screen, in ms.", "",
             "| program | n | median | middle half (p25–p75) | min–max | poll check, median |",
             "|---|---|---|---|---|---|"]
    for exe, _ in PROGRAMS:
        median, low, high, least, most = spread(samples[exe])
        lines.append(f"| {exe} | {len(samples[exe])} | {median:.1f} | {low:.1f}–{high:.1f} "
                     f"| {least:.1f}–{most:.1f} | {statistics.median(checks[exe]):.1f} |")
    klikzo, minimal = (statistics.median(samples[exe]) for exe, _ in PROGRAMS)
    order = " then ".join(exe for exe, _ in PROGRAMS) + f"; {n} of each"
    lines += ["", f"Ratio of the medians, klikzo / minimal dialog: **{klikzo / minimal:.2f}** "
                  f"(klikzo takes {klikzo - minimal:.1f} ms more).", "", "## How", "",
              *(textwrap.fill("- " + item.format(clock=clock_name, poll=poll_ms, order=order), width=100,
                              subsequent_indent="  ", break_on_hyphens=False) for item in METHOD)]
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--n", type=int, default=15, help="starts of each program (default 15)")
    parser.add_argument("--label", help="written to startup-LABEL.md")
    parser.add_argument("--poll", type=int, default=10, help="the clock's check poll, ms (default 10)")
    parser.add_argument("--timeout", type=int, default=60, help="seconds a window may take (default 60)")
    parser.add_argument("--tools", type=Path, default=ROOT / "build" / "windows")
    options = parser.parse_args(argv)
    if options.n < 2:
        parser.error("--n must be at least 2")
    machine = describe_machine()
    loads = [load_average()]
    bed = WineBed().start()
    # One server for the whole run, so that no start pays for bringing it up again.
    subprocess.run(["wineserver", "-p"], env=bed.env(), check=True, timeout=60)
    try:
        print(f"start-up: {options.n} starts of each program, by turns", flush=True)
        samples, checks, clock_name = measure(bed, options.tools, options.n, options.poll, options.timeout)
    finally:
        bed.stop()
    loads.append(load_average())
    text = report(samples, checks, clock_name, options.n, options.poll, machine, loads)
    out = ROOT / "build" / "measurements"
    out.mkdir(parents=True, exist_ok=True)
    stem = "startup" + (f"-{options.label}" if options.label else "")
    (out / f"{stem}.md").write_text(text, encoding="utf-8")
    raw = {"machine": machine, "load_average": loads, "clock": clock_name, "unit": "ms", "shown": samples, "poll_check": checks}
    (out / f"{stem}.json").write_text(json.dumps(raw, indent=1) + "\n", encoding="utf-8")
    print(text)
    print(f"written to {out / stem}.md and .json")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

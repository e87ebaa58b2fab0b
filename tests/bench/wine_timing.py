#!/usr/bin/env python3
"""The timing run under Wine (`./dev bench`): drives klikzo.exe as a user would (settings file,
recordings, the driver, F8/F9) with klikzo-probe.exe as the target, and writes what reached the
probe as a table to build/measurements/wine-timing[-LABEL].md, raw samples beside it (.json).

klikzo.exe comes from $KLIKZO_WINDOWS_BUILD (default build/windows); the probe, the driver and
klikzo-bench come from --tools (default this tree's build/windows), so another build's klikzo.exe
can be measured with the same tools.

This file holds the run's order and its report; the measurements are in the modules beside it:
timing_bed (the programs and what the measurements share), timing_floor (plain Sleep, the
hand-over), timing_jobs (key and click jobs, a plain loop's presses), timing_replays (pauses,
drift, speed, the recordings), timing_start (start latency, the hooks while a big recording is
read), timing_extras, timing_cpu and timing_editor (the recording editor); timing_report writes the table."""

import argparse
import datetime
import hashlib
import json
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from machine_stalls import StallWatch  # noqa: E402
from timing_bed import KEY_PAGE, MODES, MOUSE_PAGE, Bed, Sizes, counter_seconds, step_name  # noqa: E402
from timing_cpu import measure_cpu, measure_replay_cpu  # noqa: E402
from timing_editor import measure_editor, measure_replay_from_editor  # noqa: E402
from timing_extras import (measure_clicks_at_a_point, measure_gap_range, measure_hold_to_run,  # noqa: E402
                           measure_holds, measure_jitter, measure_random_area, measure_varied_replay)
from timing_floor import measure_handover, measure_sleep  # noqa: E402
from timing_guards import measure_guard_countdown, measure_guard_mouse_stop, measure_guard_time_limit  # noqa: E402
from timing_jobs import measure_jobs, measure_plain_presses  # noqa: E402
from timing_replays import measure_replay, measure_replay_speed, recordings  # noqa: E402
from timing_report import Report, markdown, write_again  # noqa: E402
from timing_schedule import measure_scheduled_start  # noqa: E402
from timing_sequence import measure_sequence, measure_sequence_drift, measure_sequence_plain_loop  # noqa: E402
from timing_start import (measure_f8_start, measure_hooks_while_reading, measure_macro_trigger,  # noqa: E402
                          measure_profile_hotkey)
from winebed import BUILD, ROOT  # noqa: E402


def machine(bed_exe):
    def out(*cmd):
        try:
            return subprocess.run(cmd, capture_output=True, text=True, timeout=60).stdout.strip()
        except OSError:
            return "?"
    return {
        "date": datetime.datetime.now().astimezone().isoformat(timespec="seconds"),
        "nproc": out("nproc"),
        "wine": out("wine", "--version"),
        "kernel": out("uname", "-r"),
        "klikzo": str(bed_exe),
        "klikzo_sha256": hashlib.sha256(bed_exe.read_bytes()).hexdigest()[:16],
        "tree": out("git", "-C", str(ROOT), "describe", "--always", "--dirty"),
        "load_before": Path("/proc/loadavg").read_text().split()[:3],
        "build": build_flags(bed_exe.parent / "CMakeCache.txt"),
    }


def build_flags(cache):
    """The build type and its compiler flags from the build's cache: a cache left without its
    optimisation flags builds an exe that looks like any other."""
    try:
        entries = dict(line.split("=", 1) for line in cache.read_text().splitlines()
                       if "=" in line and not line.startswith(("#", "//")))
    except OSError:
        return "no CMakeCache.txt beside the exe"
    kind = entries.get("CMAKE_BUILD_TYPE:STRING", "")
    flags = entries.get(f"CMAKE_CXX_FLAGS_{kind.upper()}:STRING", "") if kind else ""
    return f"{kind or 'no build type'} ({flags.strip() or 'no flags'})"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--label", default="", help="goes into the report's file name and heading")
    parser.add_argument("--quick", action="store_true", help="small n, to try the script out")
    parser.add_argument("--tools", default=str(ROOT / "build" / "windows"),
                        help="folder of klikzo-probe.exe, klikzo-driver.exe and klikzo-bench.exe")
    parser.add_argument("--modes", default=",".join(MODES), help="comma-separated subset of office,game,post")
    parser.add_argument("--only", default="", help="comma-separated words: only the measurements whose "
                        "function name holds one of them (sleep, plain, handover, jobs, replay, hooks, cpu, macro, f8, "
                        "point, area, jitter, varied_replay, gap_range, holds, speed, hold_to_run, sequence, scheduled, "
                        "profile, guard, editor)")
    parser.add_argument("--again", metavar="JSON", type=Path,
                        help="measures nothing: writes the table of an earlier run anew from its .json")
    args = parser.parse_args(argv)
    if args.again:
        return write_again(args.again)
    modes = [m for m in args.modes.split(",") if m]
    if set(modes) - set(MODES):
        parser.error(f"unknown mode in {args.modes}")
    sizes = Sizes(args.quick)
    name = "wine-timing" + (f"-{args.label}" if args.label else "")
    out = ROOT / "build" / "measurements"
    out.mkdir(parents=True, exist_ok=True)

    began = time.time()
    report = Report()
    watch = StallWatch(ROOT / "build" / "bench" / "klikzo-stall-watch", out / f"{name}-stalls.txt")
    if not watch.start():
        report.note("no klikzo-stall-watch in build/bench (./dev bench wine builds it): no figures of the "
                    "machine's stalls")
    bed = Bed(args.tools)
    info = machine(BUILD / "klikzo.exe")
    print(f"measuring {info['klikzo']} under Wine on {bed.wine.display}", flush=True)
    files = recordings(sizes)
    steps = [(measure_sleep, ()), (measure_plain_presses, ()), (measure_handover, ())]
    steps += [(measure_jobs, (mode, page)) for mode in modes for page in (KEY_PAGE, MOUSE_PAGE)]
    steps += [(measure_replay, (mode, files)) for mode in modes]
    steps += [(measure_hooks_while_reading, ()), (measure_cpu, ()), (measure_replay_cpu, (files,))]
    steps += [(measure_clicks_at_a_point, (mode,)) for mode in modes]
    steps += [(measure_sequence, (mode,)) for mode in modes] + [(measure_sequence_plain_loop, ()), (measure_sequence_drift, ())]
    steps += [(measure_random_area, ()), (measure_jitter, ()), (measure_varied_replay, ()), (measure_gap_range, ()),
              (measure_holds, ()), (measure_replay_speed, ()), (measure_hold_to_run, ()), (measure_scheduled_start, ())]
    steps += [(measure_guard_mouse_stop, ()), (measure_guard_time_limit, ()), (measure_guard_countdown, ())]
    steps += [(measure_editor, ()), (measure_replay_from_editor, ())]
    steps += [step for mode in modes for step in ((measure_macro_trigger, (mode, files)),
                                                  (measure_f8_start, (mode, KEY_PAGE)),
                                                  (measure_f8_start, (mode, MOUSE_PAGE)),
                                                  (measure_profile_hotkey, (mode,)))]
    if args.only:
        words = [w for w in args.only.split(",") if w]
        # A word that names a measurement whole takes that one alone.
        steps = [step for step in steps if any(w == step[0].__name__ or (not w.startswith("measure_") and w in step[0].__name__)
                                                for w in words)]
    try:
        for measure, extra in steps:
            step_began = counter_seconds()
            try:
                measure(bed, report, sizes, *extra)
            except Exception as error:  # noqa: BLE001  (one failed measurement must not cost the others)
                named = " ".join(str(x) for x in extra if not isinstance(x, dict))
                report.note(f"{measure.__name__} {named} failed: {error}")
            report.steps.append((step_name(measure, extra), step_began, counter_seconds()))
    finally:
        bed.stop()
        report.watch = watch.stop()
    info["load_after"] = Path("/proc/loadavg").read_text().split()[:3]
    seconds = time.time() - began
    text = markdown(report, info, args.label, args.quick, seconds)
    (out / f"{name}.md").write_text(text, encoding="utf-8")
    raw = {"label": args.label, "quick": args.quick, "machine": info, "seconds": round(seconds, 1),
           "sections": report.sections, "drift": report.drift, "notes": report.notes,
           "distributions": report.distributions,
           "steps": report.steps}
    (out / f"{name}.json").write_text(json.dumps(raw, ensure_ascii=False, indent=1), encoding="utf-8")
    print(f"\n{text}\nwritten to {out / (name + '.md')} and .json ({seconds / 60:.1f} min)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

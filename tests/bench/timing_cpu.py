"""CPU under Wine: Klikzo's and wineserver's, idle, for key jobs at 1, 10, 100 and 1000 ms and for
the long replay, beside a plain loop's in klikzo-bench (with Sleep alone, and in a process with a
keyboard hook of its own); and the hold and delay errors of those runs."""

import os
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from bench_tool import run_bench  # noqa: E402
from timing_bed import HOLD_MS, KEY_PAGE, REC_PAGE, VK_A, Session, is_key  # noqa: E402
from timing_jobs import holds_and_delays  # noqa: E402
from timing_replays import DRIFT_FILE, drift_times  # noqa: E402


def process_ids(match):
    """The Linux ids of the processes whose command line holds every word of `match`."""
    found = []
    for cmdline in Path("/proc").glob("[0-9]*/cmdline"):
        try:
            command = cmdline.read_bytes().replace(b"\0", b" ").decode("utf-8", "replace")
        except OSError:
            continue
        if all(word in command for word in match):
            found.append(int(cmdline.parent.name))
    if not found:
        raise RuntimeError(f"no process of {' '.join(match)} found")
    return found


def process_cpu_seconds(match):
    """User + system CPU seconds of the processes whose command line holds every word of `match`."""
    total = 0.0
    for pid in process_ids(match):
        try:
            fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return total


CPU_WINDOW_S = 10


def cpu_windows(folder, count):
    """Klikzo's and wineserver's CPU in percent of one core over `count` windows of CPU_WINDOW_S."""
    klikzo, server = [], []
    for _ in range(count):
        k0, w0, t0 = process_cpu_seconds(("klikzo.exe", str(folder))), process_cpu_seconds(("wineserver",)), time.time()
        time.sleep(CPU_WINDOW_S)
        k1, w1, t1 = process_cpu_seconds(("klikzo.exe", str(folder))), process_cpu_seconds(("wineserver",)), time.time()
        klikzo.append(100 * (k1 - k0) / (t1 - t0))
        server.append(100 * (w1 - w0) / (t1 - t0))
    return klikzo, server


def measure_cpu(bed, report, sizes):
    print("CPU of a run", flush=True)
    section, windows = "CPU of a run", 2 if sizes.n < 200 else 3
    with Session(bed, "office", KEY_PAGE, {"key_key": "A", "key_count": "0"}) as s:
        klikzo, server = cpu_windows(s.app.folder, windows)
        report.row(section, "klikzo.exe, idle", 0, klikzo, signed=False)
        report.row(section, "wineserver, Klikzo idle", 0, server, signed=False)
        s.probe.focus()
        # The same keys with Sleep alone: what the input calls themselves cost here, with no clock
        # watched; and in a process with a keyboard hook of its own, as Klikzo has: its floor.
        loops = (((), " (its thread)"), (("--sleep-only",), ", Sleep alone (its thread)"),
                 (("--sleep-only", "--own-hook"), ", Sleep alone, a keyboard hook of its own (its process)"))
        for extra, name in loops:
            result = run_bench(bed.wine, "send", VK_A, "--hold", HOLD_MS, "--gap", HOLD_MS + 100, "--count",
                               windows * CPU_WINDOW_S * 1000 // (HOLD_MS + 100), *extra, build=bed.tools,
                               timeout=600)
            if match := re.search(r"cpu ([0-9.]+)", result.stderr):
                seconds = windows * CPU_WINDOW_S
                report.row(section, f"plain loop in klikzo-bench, a key every 130 ms{name}", 0,
                           [float(match[1]) / 10 / seconds], signed=False)
        for delay in (1, 10, 100, 1000):
            s.app.settext(ids.IDC_KEY_DELAY, str(delay))
            since = len(s.probe.events())
            s.press_hotkey("F8")
            time.sleep(2)
            klikzo, server = cpu_windows(s.app.folder, windows)
            s.press_hotkey("F9")
            s.wait_idle(KEY_PAGE)
            report.row(section, f"klikzo.exe, key job, delay {delay}", 0, klikzo, signed=False)
            report.row(section, f"wineserver, key job, delay {delay}", 0, server, signed=False)
            events = [e for e in s.probe.events()[since:] if is_key(e)]
            events = events[:len(events) - len(events) % 2]
            holds, delays = holds_and_delays(s.probe, events, HOLD_MS, delay)
            report.spanned_row("CPU runs: hold and delay error", f"hold, delay {delay}", HOLD_MS, holds[:-1])
            report.spanned_row("CPU runs: hold and delay error", f"delay {delay}", delay, delays)
    for ms in (1, 100):
        lines = bed.bench("sleep", ms, windows * CPU_WINDOW_S * 1000 // ms).splitlines()
        cpu = [float(line.split()[1]) for line in lines if line.startswith("cpu")]
        report.row(section, f"plain Sleep({ms}) loop in klikzo-bench (its thread)", 0,
                   [c / 10 / (windows * CPU_WINDOW_S) for c in cpu], signed=False)


def measure_replay_cpu(bed, report, sizes, files):
    print("CPU of the long replay", flush=True)
    settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False}
    times = drift_times(sizes)
    with Session(bed, "office", REC_PAGE, settings, files) as s:
        s.app.setcheck(ids.IDC_REC_RECORD_MODE, 0)
        names = [e.text for e in s.app.entries(ids.IDC_REC_LIST)]
        s.app.choose(ids.IDC_REC_LIST, names.index(DRIFT_FILE))
        s.press_hotkey("F8")
        time.sleep(1)
        klikzo, server = cpu_windows(s.app.folder, max(1, int(times[-1] - 3) // CPU_WINDOW_S))
        s.wait_idle(REC_PAGE)
        report.row("CPU of a run", "klikzo.exe, the long replay", 0, klikzo, signed=False)
        report.row("CPU of a run", "wineserver, the long replay", 0, server, signed=False)

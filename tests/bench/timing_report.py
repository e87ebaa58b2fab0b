"""The timing run's report: its rows, how each section's figures come about, and the Markdown
table written from them (tests/bench/wine_timing.py runs the measurements, the timing_*.py modules
beside it make them)."""

import bisect
import json
import statistics

from machine_stalls import COUNTED_MS, MARGIN_S, Watch

DRIFT_SPAN = 100  # events at each end of the long replay, for the drift of the medians
BIG_EVENTS = 1600000  # of the big recording: 64 bytes a line, about 100 MB
# From one trigger to the next: far more than a start takes, so a trial that is lost shows as lost.
TRIGGER_GAP_MS = 150

PLAIN_SECTIONS = {"key": "Comparison: a plain loop's key presses in klikzo-bench",
                  "click": "Comparison: a plain loop's clicks in klikzo-bench"}
STALLS_SECTION = "The machine's own stalls"
DISTRIBUTIONS_SECTION = "The extras' random draws"

# --- the report ----------------------------------------------------------
HOW = {  # how each section's figures come about, for the report's reader
    "Comparison: plain Sleep(N) in klikzo-bench":
        "`klikzo-bench sleep N n` with timeBeginPeriod(1): each Sleep(N) timed on the counter, minus N.",
    "Hand-over to a waiting thread":
        "`klikzo-bench handover n 20`: one thread wakes another that waits for a job, as the window's "
        "thread wakes the engine, every 20 ms; from the counter read before the notify to the one the woken "
        "thread reads. The standard library's pair (on mingw-w64, winpthreads) against the one the engine "
        "waits on.",
    "Comparison: a plain loop's key presses in klikzo-bench":
        "`klikzo-bench send 0x41 --hold 30 --gap 30+N`, n+1 presses into the probe while Klikzo runs idle "
        "(its hooks see every key, as they see its own): a loop that sleeps, then spins on the counter, "
        "as the engine does. Hold and delay as for key jobs. What any program's input meets on its way "
        "through Wine to a window here.",
    "Comparison: a plain loop's clicks in klikzo-bench":
        "`klikzo-bench send 0x01 --hold 30 --gap 30+N`: the same loop pressing the left button, the pointer "
        "on the probe, as a click job's clicks arrive.",
    DISTRIBUTIONS_SECTION:
        "Key page, key A, delay 50, jitter 20, hold 30, 400 presses, office: the intervals from one key-down "
        "to the next (a hold plus a delay drawn uniformly from [30, 70]: mean 80, sd 40 / sqrt(12) = 11.547); "
        "the same job without jitter beside it. Mouse page in post mode, a fixed point with a random area "
        "of radius 10, 200 clicks: each click's distance from the point in pixels (uniform over the disc: "
        "mean 2r/3, sd r / sqrt(18)). Recording page, office, a replay of key A down and up by turns, 400 "
        "events 50 ms apart, 随机浮动 ± 10 (and ± 0 beside it): from one event to the next (50 plus the "
        "difference of two draws from [-10, 10]: mean 50, sd 10 * sqrt(2/3) = 8.165), and each event's "
        "arrival minus its recorded time less the median of those (its own draw: mean 0, sd 10 / sqrt(3) "
        "= 5.774). 201 passes of a press and its release 5 ms later, each gap drawn from 100..300 (and a "
        "fixed 200 beside it): from a pass's release to the next pass's press (mean 200, sd 200 / sqrt(12) "
        "= 57.735).",
    "Clicks at a fixed point":
        "Mouse page, left click, a fixed point in the probe (its client point 60,40), delay 30, hold 30, "
        "n+1 clicks, started with F8: each click's distance from the point in pixels, and the hold and delay "
        "errors. Office and game mode with the pointer already there (a warp of the X pointer comes back "
        "to Wine late and can meet a press); post mode with the pointer elsewhere, and once more with a "
        "second probe covering the first, which was picked with the pick button before it was covered.",
    "Hold time":
        "Key page, key A, delay 30, the hold 0, 10 or 100 ms, n+1 presses, office: (up - down) - the hold.",
    "Hold-to-run: from the release to the last event":
        "Key page, key A, count 0, delay 5, hold 5, hold-to-run on; klikzo-bench holds F8 for 200 ms, n "
        "times, 600 ms apart. The probe's own low-level hooks stamp F8's release (they run before "
        "Klikzo's); the sample is the probe stamp of the run's last key A event minus that release "
        "(negative: the run was between presses, and nothing came after). A key A left down is noted.",
    STALLS_SECTION:
        "klikzo-stall-watch ran through the whole run: one thread per CPU, pinned to it, at the highest "
        "real-time priority, woke every 1 ms and noted every wake-up later than {threshold} ms. Nothing in "
        "the system can hold such a thread back, so a late wake-up is a moment when the CPU was not there "
        "(the host ran something else, or the kernel kept it). Below, a sample is near a stall when a stall of "
        f"{COUNTED_MS:g} ms or more on either CPU overlaps it (from {MARGIN_S * 1000:g} ms before its first "
        "event to its last). Off by > 2 ms: |error| above 2 ms, what puts a row's p99 over 2 ms once it "
        "happens to more than 1 % of the row.",
    "Key jobs: hold and delay error":
        "Key page, key A, count n+1, started with F8 in the probe. Hold: (up - down) - 30 ms. "
        "Delay: (next down - previous up) - the page's delay.",
    "Click jobs: hold and delay error":
        "Mouse page, left click, count n+1, pointer on the probe, started with F8. Hold and delay as for "
        "keys.",
    "Replay: pause error":
        "Recording page, one pass of key A down/up by turns with n pauses of each size in a fixed shuffled "
        "order: (arrival(i) - arrival(i-1)) - (t(i) - t(i-1)).",
    "Long replay: lateness of each event":
        "One pass of N key events, t(i) = (i+1) * T / N (5,000 over 59.99 s; --quick: 500 over 5.99 s), "
        "DOWN/UP by turns: lateness(i) = arrival(i) - arrival(0) "
        "- (t(i) - t(0)); drift = lateness(last) - lateness(first); beside it the median lateness of the "
        "last 100 events minus that of the first 100, which one late event cannot move.",
    "Replay speed: lateness of each event":
        "Recording page, office, one pass of 1,000 key events of A, t(i) = i * 0.012 s (11.988 s), at the "
        "speed 2 and 0.5: lateness(i) = arrival(i) - arrival(0) - (t(i) - t(0)) / speed. Their drift is in "
        "the long replay's table (mode \"office, 2x\" and \"office, 0.5x\"), the played span beside "
        "5,994 and 23,976 ms.",
    "Hooks while a big recording is read":
        f"The macro page's key slot bound to a recording of {BIG_EVENTS:,} events (about 100 MB). One "
        "klikzo-bench process sends key D every 10 ms (n presses) into the probe; 0.5 s in, the driver "
        "presses 1180 (start all macros), which reads the whole recording. Latency = probe stamp of D's "
        "key-down - the counter read just before its SendInput. The same run without the arming beside it.",
    "CPU of a run":
        "The Linux CPU time (user + system) of klikzo.exe's Wine process and of the prefix's wineserver, in "
        "percent of one core, over windows of 10 s (the VM charges a stolen moment to whatever ran, so the "
        "windows vary: their median counts). Klikzo idle with its hooks in; key page, key A, count 0, "
        "hold 30, delay 1, 10, 100 and 1000 ms, started with F8 in the probe; one pass of the long replay "
        "(60 s). Beside them, a plain loop in klikzo-bench: its thread's CPU for Sleep(N) N times, and for "
        "`send` pressing A every 130 ms (hold 30) while Klikzo runs idle: spinning the last 1.5 ms, with "
        "Sleep alone, and with Sleep alone in a process with a keyboard hook of its own (the whole "
        "process's CPU: under Wine every sent key waits for every low-level hook, so this is the floor of "
        "any program that has one, as Klikzo has).",
    "CPU runs: hold and delay error":
        "The holds and delays of the key jobs of the CPU rows, from the same runs, as for key jobs above.",
    "Recording editor, a million events":
        "Recording page, a recording of 1,000,000 events 10 ms apart (mostly moves, a click and a key press "
        "every 20; --quick: 100,000). Each figure is what the user waits for, as the driver's `timed` "
        "measures it on the counter: the command sent to the window (编辑 to the main window; 删除, 撤销 "
        "and 保存 as their buttons and Ctrl+Z send them to the editor; PageDown as WM_KEYDOWN to the list), "
        "and once it has been handled, every window of the thread painted with RDW_UPDATENOW (the editor "
        "that 编辑 opened included). 5 opens (closed between them), n page downs, 5 times 500,000 events "
        "chosen (the first half: a click on the first row, a Shift+click on the middle one, not timed) "
        "then 删除 and "
        "Ctrl+Z, 5 saves (the file's line count checked each time). Targets: open < 1 s, page down < 50 ms, "
        "删除 and Ctrl+Z < 0.5 s, 保存 < 1 s. Memory: resident and private (Linux's smaps_rollup of the "
        "Wine process) with the editor open less before it was opened; target < 100 MB.",
    "Replay of an edited recording: pause error":
        "Recording page, office: a recording of key A down and up by turns with n + 40 pauses of 1, 10, "
        "30 and 100 ms in a fixed shuffled order and one click in the middle, edited in the editor as a user "
        "edits: the click deleted, 设置间隔 37 ms before one press, 删除之后 some 40 events before the end; "
        "saved, then replayed once at the probe. The probe must see exactly the saved file's key events in "
        "order (a note says otherwise); error = (arrival(i) - arrival(i-1)) - (t(i) - t(i-1)) of the saved "
        "file, every gap and by the file's pause (a pause with 10 or more gaps); a note names any whose "
        "median is off by more than 0.2 ms.",
    "Start latency":
        f"One klikzo-bench process sends n triggers {TRIGGER_GAP_MS} ms apart. Bound key: the macro page's "
        "key slot B plays C down at t 0, up at t 0.01; latency = probe stamp of C's key-down - probe stamp "
        "of B's (at the hooks: as each reaches the low-level hooks, below), or the probe's qpc + stamp of C's key-down - the counter read just before B's SendInput. F8: F8 and F9 by turns on a "
        "job with count 0 and a long delay; latency = the probe's qpc + stamp of the job's first key-down or click - the counter read just before F8's SendInput. "
        "At the hooks: in a second session, the probe's own low-level hooks (made after Klikzo's, and so "
        "called just before them) stamp F8 and the job's first key-down or button-down as each reaches the "
        "hooks: the time from a key reaching the hooks to the first event sent. The probe's hooks are left "
        "out of the first session, because under Wine each SendInput waits for every low-level hook. Post "
        "mode has no rows at the hooks: its events are posted to the window and never pass them.",
}


class Report:
    def __init__(self):
        self.sections = {}  # title -> list of rows
        self.drift = []
        self.distributions = []  # rows of the extras' random draws, against what the draw should give
        self.notes = []
        self.watch = None  # machine_stalls.Watch, when the watcher ran
        self.steps = []  # (what, first, last): each measurement's time on the counter, in seconds

    def row(self, section, name, asked, samples, signed=True, spans=None):
        """`spans`: for each sample, the (first, last) counter seconds it was measured between, so
        that the machine's stalls can be set against it."""
        row = {"name": name, "asked_ms": asked, "signed": signed, "samples": [round(s, 4) for s in samples]}
        if spans is not None:
            row["spans"] = [(round(a, 6), round(b, 6)) for a, b in spans]
        self.sections.setdefault(section, []).append(row)
        print(f"  {name}: {summary_text(samples, signed)}", flush=True)

    def spanned_row(self, section, name, asked, measured):
        """A row of (sample, span) pairs."""
        self.row(section, name, asked, [m for m, _ in measured], spans=[span for _, span in measured])

    def note(self, text):
        self.notes.append(text)
        print(f"  note: {text}", flush=True)


def stats(samples, signed):
    ordered = sorted(samples)
    # Nearest rank: a value that really occurred.
    p99 = ordered[min(len(ordered) - 1, max(0, -(-99 * len(ordered) // 100) - 1))]
    worst = max(samples, key=abs) if signed else max(samples)
    return statistics.median(samples), p99, worst


def summary_text(samples, signed):
    if not samples:
        return "no samples"
    median, p99, worst = stats(samples, signed)
    sign = "+" if signed else ""
    return f"n={len(samples)} median {median:{sign}.3f} p99 {p99:{sign}.3f} worst {worst:{sign}.3f} ms"


# --- the report file -----------------------------------------------------------
def drift_table(drift):
    lines = [f"| mode | events | recorded span ms | played span ms | drift ms | drift ms, median of the last "
             f"{DRIFT_SPAN} - of the first {DRIFT_SPAN} | worst lateness ms |",
             "|---|---:|---:|---:|---:|---:|---:|"]
    lines += [f"| {d['mode']} | {d['events']} | {d['expected_ms']:.3f} | {d['measured_ms']:.3f} | "
              f"{d['drift_ms']:+.3f} | {d['drift_100_ms']:+.3f} | {d['worst_lateness_ms']:+.3f} |"
              for d in drift]
    return lines + [""]


def markdown(report, info, label, quick, seconds):
    title = f"Klikzo timing under Wine — {label}" if label else "Klikzo timing under Wine"
    lines = [f"# {title}", "",
             f"- date: {info['date']}; run took {seconds / 60:.1f} min{' (--quick)' if quick else ''}",
             f"- machine: nproc {info['nproc']}, {info['wine']}, Linux {info['kernel']}; load average "
             f"{' '.join(info['load_before'])} before, {' '.join(info.get('load_after', []))} after",
             f"- klikzo.exe: {info['klikzo']} (sha256 {info['klikzo_sha256']}, built {info.get('build', '?')}); "
             f"tools of tree {info['tree']}",
             "",
             "All figures in ms, from klikzo-probe.exe's stamps (the performance counter). An error is "
             "measured minus asked (signed); p99 is the 99th percentile of the signed values (nearest "
             "rank); worst is the value farthest from zero. Latencies: worst is the largest.", ""]
    for section, rows in report.sections.items():
        lines += [f"## {section}", ""] + ([HOW[section], ""] if section in HOW else [])
        lines += ["| row | asked ms | n | median | p99 | worst |", "|---|---:|---:|---:|---:|---:|"]
        for row in rows:
            samples = row["samples"]
            if not samples:
                lines.append(f"| {row['name']} | {row['asked_ms']} | 0 | – | – | – |")
                continue
            median, p99, worst = stats(samples, row["signed"])
            fmt = "{:+.3f}" if row["signed"] else "{:.3f}"
            lines.append(f"| {row['name']} | {row['asked_ms']} | {len(samples)} | {fmt.format(median)} | "
                         f"{fmt.format(p99)} | {fmt.format(worst)} |")
        lines.append("")
        if section.startswith("Long replay"):
            lines += drift_table(report.drift)
    if report.drift and "Long replay" not in " ".join(report.sections):
        lines += ["## Drift", ""] + drift_table(report.drift)
    if report.distributions:
        lines += distribution_lines(report)
    if report.watch:
        lines += stall_lines(report)
    if report.notes:
        lines += ["## Notes", ""] + [f"- {note}" for note in report.notes] + [""]
    return "\n".join(lines)


def distribution(name, values, unit, expected_mean, expected_sd):
    """A row of the distributions table: what was observed of a random draw, beside the draw's own
    mean and standard deviation."""
    ordered = sorted(values)
    rank = lambda q: ordered[min(len(ordered) - 1, max(0, -(-q * len(ordered) // 100) - 1))]  # noqa: E731
    return {"name": name, "unit": unit, "n": len(values), "min": ordered[0], "p1": rank(1),
            "mean": statistics.fmean(values), "p99": rank(99), "max": ordered[-1],
            "sd": statistics.stdev(values) if len(values) > 1 else 0.0,
            "expected_mean": expected_mean, "expected_sd": expected_sd}


def distribution_lines(report):
    lines = [f"## {DISTRIBUTIONS_SECTION}", "", HOW[DISTRIBUTIONS_SECTION], "",
             "| row | unit | n | min | p1 | mean | p99 | max | sd | the draw's mean | the draw's sd |",
             "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for d in report.distributions:
        lines.append(f"| {d['name']} | {d['unit']} | {d['n']} | {d['min']:.3f} | {d['p1']:.3f} | {d['mean']:.3f} | "
                     f"{d['p99']:.3f} | {d['max']:.3f} | {d['sd']:.3f} | {d['expected_mean']:.3f} | "
                     f"{d['expected_sd']:.3f} |")
    return lines + [""]


def stall_lines(report):
    watch = report.watch
    lines = [f"## {STALLS_SECTION}", "", HOW[STALLS_SECTION].format(threshold=f"{watch.threshold_ms:g}"), "",
             f"Scheduling policy of the watcher: {watch.policy}.", "",
             "| CPU | watched s | stalls >= 1 ms | >= 2 ms | >= 5 ms | per minute >= 2 ms | longest ms |",
             "|---:|---:|---:|---:|---:|---:|---:|"]
    for cpu, ticks in sorted(watch.ticks.items()):
        seconds = ticks / 1000
        longest = max((st.ms for st in watch.stalls if st.cpu == cpu), default=0.0)
        lines.append(f"| {cpu} | {seconds:.0f} | {watch.count(1, cpu)} | {watch.count(2, cpu)} | "
                     f"{watch.count(5, cpu)} | {60 * watch.count(2, cpu) / max(seconds, 1):.1f} | {longest:.2f} |")
    lines += ["", "| row | asked ms | n | off by > 2 ms | of them near a stall | all samples near a stall | "
              "p99 of the samples not near one |", "|---|---:|---:|---:|---:|---:|---:|"]
    for section, rows in report.sections.items():
        totals = [0, 0, 0, 0]
        for row in rows:
            if "spans" not in row:
                continue
            near = [watch.near(a, b) for a, b in row["spans"]]
            off = [abs(v) > 2 for v in row["samples"]]
            counts = [len(near), sum(off), sum(1 for o, n in zip(off, near) if o and n), sum(near)]
            totals = [t + c for t, c in zip(totals, counts)]
            rest = [v for v, n in zip(row["samples"], near) if not n]
            p99 = f"{stats(rest, True)[1]:+.3f}" if rest else "–"
            lines.append(f"| {row['name']} | {row['asked_ms']} | " + " | ".join(map(str, counts)) + f" | {p99} |")
        if totals[0]:
            lines.append(f"| **{section}** | | " + " | ".join(f"**{t}**" for t in totals) + " | |")
    if report.steps:
        lines += ["", "Stalls of 2 ms or more on either CPU while each measurement ran, per second: over the "
                  "whole measurement, and in its worst 10 s.", "",
                  "| measurement | s | stalls >= 2 ms per s | in its worst 10 s |", "|---|---:|---:|---:|"]
        for what, first, last in report.steps:
            stalls = watch.ending_between(first, last, 2)
            seconds = max(last - first, 1e-9)
            ends = [s.end for s in stalls]
            worst = max((bisect.bisect_left(ends, end + 10) - i for i, end in enumerate(ends)), default=0)
            lines.append(f"| {what} | {seconds:.0f} | {len(stalls) / seconds:.1f} | {worst / 10:.1f} |")
    return lines + [""]


def write_again(raw_path):
    """The table of an earlier run, written anew from its raw samples and its stalls."""
    raw = json.loads(raw_path.read_text(encoding="utf-8"))
    report = Report()
    report.sections, report.drift, report.notes = raw["sections"], raw["drift"], raw["notes"]
    report.distributions = raw.get("distributions", [])
    report.steps = raw.get("steps", [])
    stalls = raw_path.with_name(raw_path.stem + "-stalls.txt")
    if stalls.exists():
        report.watch = Watch(stalls.read_text())
    target = raw_path.with_suffix(".md")
    text = markdown(report, raw["machine"], raw["label"], raw["quick"], raw["seconds"])
    target.write_text(text, encoding="utf-8")
    print(f"written to {target}")
    return 0



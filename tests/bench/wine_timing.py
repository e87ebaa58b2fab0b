#!/usr/bin/env python3
"""The timing run under Wine (`./dev bench`): drives klikzo.exe as a user would (settings file,
recordings, the driver, F8/F9) with klikzo-probe.exe as the target, and writes what reached the
probe as a table to build/measurements/wine-timing[-LABEL].md, raw samples beside it (.json).

klikzo.exe comes from $KLIKZO_WINDOWS_BUILD (default build/windows); the probe, the driver and
klikzo-bench come from --tools (default this tree's build/windows), so another build's klikzo.exe
can be measured with the same tools."""

import argparse
import bisect
import datetime
import hashlib
import json
import os
import random
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import klikzo_app  # noqa: E402
from bench_tool import run_bench, sent_keys  # noqa: E402
from machine_stalls import COUNTED_MS, MARGIN_S, StallWatch, Watch  # noqa: E402
from klikzo_app import Klikzo, poll, prepare_folder  # noqa: E402
from probe import Probe  # noqa: E402
from winebed import BUILD, ROOT, WineBed  # noqa: E402

MODES = ("office", "game", "post")
MODE_RADIOS = {"office": 1003, "game": 1004, "post": 1005}
DELAYS = (1, 10, 30, 100)
PAUSES = (1, 10, 30, 100)
HOLD_MS = 30  # fixed by the program
VK_A, VK_B, VK_C, VK_F8, VK_F9 = 0x41, 0x42, 0x43, 0x77, 0x78
SCAN = {VK_A: 0x1E, VK_C: 0x2E}
HOTKEYS = (VK_F8, VK_F9)
KEY_PAGE, MOUSE_PAGE, REC_PAGE, MACRO_PAGE = 1, 0, 2, 3
START_BUTTON = {KEY_PAGE: 1130, MOUSE_PAGE: 1109, REC_PAGE: 1148}
KEY_COUNT, KEY_DELAY, MOUSE_ACTION, MOUSE_COUNT, MOUSE_DELAY = 1124, 1127, 1101, 1103, 1106
REC_LIST, REC_RECORD_MODE, REC_TURBO, REC_LOOP, REC_GAP = 1140, 1141, 1145, 1152, 1154
STATUS = 1008
PAUSES_FILE, DRIFT_FILE, TRIGGER_FILE = "bench-pauses.txt", "bench-drift.txt", "bench-trigger.txt"
DRIFT_SPAN = 100  # events at each end of the long replay, for the drift of the medians
BIG_FILE, BIG_EVENTS = "bench-big.txt", 1600000  # 64 bytes a line: about 100 MB
VK_D = 0x44
VK_LBUTTON = 0x01  # klikzo-bench presses the left button for it
# From one trigger to the next: far more than a start takes, so a trial that is lost shows as lost.
TRIGGER_GAP_MS = 150
HANDOVER_GAP_MS = 20


class Sizes:
    def __init__(self, quick):
        self.n = 20 if quick else 200  # samples per row
        self.drift_events = 500 if quick else 5000
        self.drift_last_t = 5.99 if quick else 59.99


PLAIN_SECTIONS = {"key": "Comparison: a plain loop's key presses in klikzo-bench",
                  "click": "Comparison: a plain loop's clicks in klikzo-bench"}
STALLS_SECTION = "The machine's own stalls"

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
    "Hooks while a big recording is read":
        f"The macro page's key slot bound to a recording of {BIG_EVENTS:,} events (about 100 MB). One "
        "klikzo-bench process sends key D every 10 ms (n presses) into the probe; 0.5 s in, the driver "
        "presses 1180 (start all macros), which reads the whole recording. Latency = probe stamp of D's "
        "key-down - the counter read just before its SendInput. The same run without the arming beside it.",
    "CPU during a 1 ms-delay job":
        "Key page, key A, count 0 (until stopped), delay 1 ms, started with F8; the Linux CPU time "
        "(user + system) of klikzo.exe's Wine process over 10 s of the run, in percent of one core, against "
        "10 s of the same program idle.",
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


def counter_seconds():
    """Now, on the clock behind Wine's performance counter."""
    return time.clock_gettime(time.CLOCK_MONOTONIC_RAW)


def step_name(measure, extra):
    pages = {KEY_PAGE: "key page", MOUSE_PAGE: "mouse page"}
    words = [measure.__name__.removeprefix("measure_").replace("_", " ")]
    words += [pages.get(x, str(x)) if isinstance(x, int) else x for x in extra if isinstance(x, (int, str))]
    return " ".join(words)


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


# --- the programs ----------------------------------------------------------
class Bed:
    """The Wine bed with the tools of --tools and klikzo.exe of KLIKZO_WINDOWS_BUILD."""

    def __init__(self, tools):
        self.tools = Path(tools)
        self.wine = WineBed().start()
        self.probes = 0
        klikzo_app.DRIVER = self.tools / "klikzo-driver.exe"

    def install_tool(self, name):
        folder = self.wine.fresh_folder(Path(name).stem)
        target = folder / name
        target.write_bytes((self.tools / name).read_bytes())
        return target

    def bench(self, *args, timeout=600):
        result = run_bench(self.wine, *args, build=self.tools, timeout=timeout)
        if result.returncode != 0:
            command = " ".join(map(str, args))
            raise RuntimeError(f"klikzo-bench {command}: exit {result.returncode} {result.stderr}")
        return result.stdout

    def start_probe(self, *options):
        exe = self.install_tool("klikzo-probe.exe")
        log = exe.parent / "probe.log"
        self.probes += 1
        title = f"Klikzo Bench Probe {self.probes}"
        process = self.wine.spawn(exe, [str(log), "--no-text-input", "--title", title, *options])
        probe = Probe(self.wine, process, log, title)
        if "qpc" not in probe.ready:
            raise RuntimeError(f"the probe of {self.tools} has no qpc in its READY line")
        probe.qpc = float(probe.ready["qpc"])
        return probe

    def start_klikzo(self, tab, settings, recordings=None):
        exe = prepare_folder(self.wine, settings, recordings)
        process = self.wine.spawn(exe, [f"--tab={tab}"])
        return Klikzo(self.wine, process, exe.parent)

    def stop(self):
        self.wine.stop()


class Session:
    """Klikzo in one mode, and a probe in front of it (made after it, so on top)."""

    def __init__(self, bed, mode, tab, settings, recordings=None, probe_options=()):
        self.bed, self.mode = bed, mode
        self.app = bed.start_klikzo(tab, {"mode": mode, **settings}, recordings)
        if self.app.checked(MODE_RADIOS[mode]) != 1:
            raise RuntimeError(f"Klikzo did not take mode {mode} from its settings")
        self.probe = bed.start_probe(*probe_options)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            if self.app.running():
                self.app.close()
        finally:
            for process in (self.app.process, self.probe.process):
                if process.poll() is None:
                    process.kill()
                    process.wait(10)

    def press_hotkey(self, key="F8"):
        self.probe.focus()
        self.bed.wine.xdotool("key", key)

    def wait_idle(self, page):
        """Until the page's start button is usable again: the run has ended."""
        poll(lambda: self.app.enabled(START_BUTTON[page]), 30, "the run did not end")


def wait_events(probe, since, select, count, expected_s):
    """The selected events after index `since`, once there are `count` of them. Sleeps through
    most of the run first: reading the log while it runs would load the machine being measured."""
    time.sleep(expected_s)
    deadline = time.time() + 30 + expected_s
    while True:
        found = [e for e in probe.events()[since:] if select(e)]
        if len(found) >= count:
            return found
        if time.time() > deadline:
            raise RuntimeError(f"only {len(found)} of {count} events reached the probe")
        time.sleep(0.5)


def is_key(e):
    # Hotkey releases pass through to the probe; they are the user's, not the program's.
    return e.name in ("WM_KEYDOWN", "WM_KEYUP") and e.wparam not in HOTKEYS


def is_click(e):
    return e.name in ("WM_LBUTTONDOWN", "WM_LBUTTONUP")


def is_down(e):
    return e.name in ("WM_KEYDOWN", "WM_LBUTTONDOWN")


def alternation_faults(events):
    return sum(1 for i, e in enumerate(events) if is_down(e) != (i % 2 == 0))


# --- recordings ------------------------------------------------------------
def recording_text(times):
    """Key A down and up by turns at the given times (s)."""
    lines = [{"t": t, "k": "key", "v": "DOWN" if i % 2 == 0 else "UP", "vk": VK_A, "s": SCAN[VK_A]}
             for i, t in enumerate(times)]
    return "".join(json.dumps(e) + "\n" for e in lines)


def pause_times(n):
    """n pauses of each size in a fixed shuffled order, so no size always follows a key-down."""
    pauses = [p for p in PAUSES for _ in range(n)]
    random.Random(8).shuffle(pauses)
    times = [0.05]
    for pause in pauses:
        times.append(round(times[-1] + pause / 1000, 6))
    return times


def drift_times(sizes):
    count, last = sizes.drift_events, sizes.drift_last_t
    return [round((i + 1) * last / count, 6) for i in range(count)]


def recordings(sizes):
    trigger = [{"t": 0, "k": "key", "v": "DOWN", "vk": VK_C, "s": SCAN[VK_C]},
               {"t": 0.01, "k": "key", "v": "UP", "vk": VK_C, "s": SCAN[VK_C]}]
    return {PAUSES_FILE: recording_text(pause_times(sizes.n)),
            DRIFT_FILE: recording_text(drift_times(sizes)),
            TRIGGER_FILE: "".join(json.dumps(e) + "\n" for e in trigger)}


# --- the measurements --------------------------------------------------------
def measure_sleep(bed, report, sizes):
    print("plain Sleep", flush=True)
    for ms in DELAYS:
        samples = [float(v) - ms for v in bed.bench("sleep", ms, sizes.n).split()]
        report.row("Comparison: plain Sleep(N) in klikzo-bench", f"plain Sleep({ms})", ms, samples)


def measure_handover(bed, report, sizes):
    print("hand-over to a waiting thread", flush=True)
    section = "Hand-over to a waiting thread"
    lines = [line.split() for line in bed.bench("handover", sizes.n, HANDOVER_GAP_MS).splitlines()]
    for kind, name in (("std", "std::mutex and std::condition_variable"),
                       ("klikzo", "platform::Mutex and platform::WaitCondition (Klikzo's)")):
        report.row(section, name, 0, [float(ms) for k, ms in lines if k == kind], signed=False)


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
            s.app.settext(KEY_DELAY if page == KEY_PAGE else MOUSE_DELAY, str(delay))
            since = len(s.probe.events())
            s.press_hotkey("F8")
            events = wait_events(s.probe, since, select, 2 * presses, presses * (HOLD_MS + delay) / 1000)
            s.wait_idle(page)
            events = [e for e in s.probe.events()[since:] if select(e)]
            report_presses(report, section, s.probe, events, presses, delay,
                           (f"{what} hold, {mode}, delay {delay}", f"{what} delay, {mode}"),
                           f"{what} job ({mode}, delay {delay})")


def play_recording(s, name, expected_s, count):
    names = [e.text for e in s.app.entries(REC_LIST)]
    s.app.choose(REC_LIST, names.index(name))
    poll(lambda: s.app.selected(REC_LIST) == names.index(name), 10, f"{name} was not selected")
    since = len(s.probe.events())
    s.press_hotkey("F8")
    wait_events(s.probe, since, is_key, count, expected_s)
    s.wait_idle(REC_PAGE)
    return [e for e in s.probe.events()[since:] if is_key(e)]


def measure_replay(bed, report, sizes, mode, files):
    print(f"replay, {mode}", flush=True)
    settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False}
    with Session(bed, mode, REC_PAGE, settings, files) as s:
        # Playing, not recording: set without a click, which would take the focus from the probe.
        s.app.setcheck(REC_RECORD_MODE, 0)
        s.app.setcheck(REC_TURBO, 0)
        s.app.settext(REC_LOOP, "1")
        s.app.settext(REC_GAP, "0")

        times = pause_times(sizes.n)
        events = play_recording(s, PAUSES_FILE, times[-1], len(times))
        if len(events) != len(times) or alternation_faults(events):
            report.note(f"replay ({mode}): {len(events)} events for {len(times)}, "
                        f"{alternation_faults(events)} out of turn")
        by_pause = {p: [] for p in PAUSES}
        for i in range(1, min(len(events), len(times))):
            asked = (times[i] - times[i - 1]) * 1000
            span = (s.probe.qpc + events[i - 1].t, s.probe.qpc + events[i].t)
            by_pause[round(asked)].append(((events[i].t - events[i - 1].t) * 1000 - asked, span))
        for pause in PAUSES:
            report.spanned_row("Replay: pause error", f"replay pause, {mode}", pause, by_pause[pause])

        times = drift_times(sizes)
        events = play_recording(s, DRIFT_FILE, times[-1], len(times))
        if len(events) != len(times) or alternation_faults(events):
            report.note(f"long replay ({mode}): {len(events)} events for {len(times)}, "
                        f"{alternation_faults(events)} out of turn")
        events = events[:len(times)]
        late = [((e.t - events[0].t) - (t - times[0])) * 1000 for e, t in zip(events, times)]
        report.drift.append({
            "mode": mode, "events": len(events), "expected_ms": (times[-1] - times[0]) * 1000,
            "measured_ms": (events[-1].t - events[0].t) * 1000, "drift_ms": late[-1] - late[0],
            # The same without resting on two single events, which a stall of the machine can hit.
            "drift_100_ms": statistics.median(late[-DRIFT_SPAN:]) - statistics.median(late[:DRIFT_SPAN]),
            "worst_lateness_ms": max(late, key=abs)})
        spans = [(s.probe.qpc + a.t, s.probe.qpc + b.t) for a, b in zip(events, events[1:])]
        report.row("Long replay: lateness of each event", f"long replay lateness, {mode}", 0, late[1:], spans=spans)
        print(f"  drift {mode}: {report.drift[-1]}", flush=True)


HOOK_KEY_LINE = re.compile(r"(\d+\.\d{6}) LLKEY vk=0x([0-9A-F]+) (down|up)")
HOOK_MOUSE_LINE = re.compile(r"(\d+\.\d{6}) LLMOUSE (\w+)")


def hook_stamps(probe):
    """(seconds, what, down) of every key and button the probe's hooks stamped (probe option
    --hook-input): what is a key's vk, or a mouse message's name."""
    found = []
    for line in probe.lines():
        if match := HOOK_KEY_LINE.fullmatch(line):
            found.append((float(match[1]), int(match[2], 16), match[3] == "down"))
        elif match := HOOK_MOUSE_LINE.fullmatch(line):
            found.append((float(match[1]), match[2], match[2].endswith("DOWN")))
    return found


def pair_after(starts, events, limit):
    """For each start stamp, the first event at or after it and before the next start."""
    pairs, lost = [], 0
    for i, start in enumerate(starts):
        end = starts[i + 1] if i + 1 < len(starts) else limit
        first = next((t for t in events if start <= t < end), None)
        if first is None:
            lost += 1
        else:
            pairs.append((start, first))
    return pairs, lost


def measure_macro_trigger(bed, report, sizes, mode, files):
    print(f"macro trigger, {mode}", flush=True)
    settings = {"macros": [None, None, None, "B", "不执行", "不执行"],
                "macro_files": ["", "", "", TRIGGER_FILE, "", ""]}
    # Post mode's events go to the window and never pass the hooks.
    for hooked in (False, True) if mode != "post" else (False,):
        with Session(bed, mode, MACRO_PAGE, settings, files,
                     probe_options=("--hook-input",) if hooked else ()) as s:
            s.press_hotkey("F8")
            s.app.wait_text(STATUS, lambda t: t.startswith("宏已启动"))
            s.probe.focus()
            since, since_hook = len(s.probe.events()), len(hook_stamps(s.probe))
            sent = [t for vk, t in sent_keys(bed.bench("send", VK_B, "--gap", TRIGGER_GAP_MS, "--count", sizes.n))
                    if vk == VK_B]
            time.sleep(1)
            if hooked:
                stamps = hook_stamps(s.probe)[since_hook:]
                pressed = [t for t, vk, down in stamps if vk == VK_B and down]
                # Any other key: game mode sends scan codes, which the hooks see with a vk of their own.
                played = [t for t, vk, down in stamps if down and vk not in (VK_B, *HOTKEYS)]
                name = f"bound key at the hooks -> first replayed key at the hooks, {mode}"
            else:
                events = s.probe.events()[since:]
                pressed = [e.t for e in events if e.name == "WM_KEYDOWN" and e.wparam == VK_B]
                played = [e.t for e in events if e.name == "WM_KEYDOWN" and e.wparam not in (VK_B, *HOTKEYS)]
                name = f"bound key -> first replayed key, {mode}"
            pairs, lost = pair_after(pressed, played, float("inf"))
            if lost or len(pressed) != sizes.n:
                report.note(f"{name}: {len(pressed)} of {sizes.n} presses reached the probe, {lost} played nothing"
                            + (" before it (a posted key overtakes the trigger's, which is input)"
                               if mode == "post" else ""))
            report.row("Start latency", name, 0, [(b - a) * 1000 for a, b in pairs], signed=False)
            if not hooked:
                # From the trigger's SendInput, as the F8 rows: the trigger's own way to the window is
                # not in it, and a posted key that overtakes the trigger's still counts.
                name = f"bound key (counter before its SendInput) -> first replayed key, {mode}"
                pairs, lost = pair_after(sent, [s.probe.qpc + t for t in played], float("inf"))
                if lost or len(played) != len(sent):
                    report.note(f"{name}: {len(played)} played for {len(sent)} sent, {lost} without one")
                report.row("Start latency", name, 0, [(b - a) * 1000 for a, b in pairs], signed=False)
            s.press_hotkey("F9")


def measure_f8_start(bed, report, sizes, mode, page):
    what = "key" if page == KEY_PAGE else "click"
    print(f"F8 -> first {what}, {mode}", flush=True)
    # Until stopped, with a long delay: one press per trial, ended by F9.
    settings = {"key_key": "A", "key_count": "0", "key_delay": "100000", "mouse_action": "鼠标左键单击",
                "mouse_count": "0", "mouse_delay": "100000"}
    with Session(bed, mode, page, settings) as s:
        if page == MOUSE_PAGE:
            s.probe.move_to(60, 40)
        s.probe.focus()
        since = len(s.probe.events())
        sent = sent_keys(bed.bench("send", VK_F8, VK_F9, "--gap", TRIGGER_GAP_MS, "--count", sizes.n))
        time.sleep(1)
        s.wait_idle(page)
        starts = [t for vk, t in sent if vk == VK_F8]
        select = (lambda e: is_key(e) and e.name == "WM_KEYDOWN") if page == KEY_PAGE else (
            lambda e: e.name == "WM_LBUTTONDOWN")
        arrived = [s.probe.qpc + e.t for e in s.probe.events()[since:] if select(e)]
        pairs, lost = pair_after(starts, arrived, float("inf"))
        if lost or len(arrived) != len(starts):
            report.note(f"F8 -> first {what} ({mode}): {len(arrived)} presses for {len(starts)} starts, "
                        f"{lost} starts without one")
        report.row("Start latency", f"F8 -> first {what}, {mode}", 0, [(b - a) * 1000 for a, b in pairs],
                   signed=False)
    if mode == "post":
        return  # its events go to the window and never pass the hooks
    with Session(bed, mode, page, settings, probe_options=("--hook-input",)) as s:
        if page == MOUSE_PAGE:
            s.probe.move_to(60, 40)
        s.probe.focus()
        since_hook = len(hook_stamps(s.probe))
        bed.bench("send", VK_F8, VK_F9, "--gap", TRIGGER_GAP_MS, "--count", sizes.n)
        time.sleep(1)
        s.wait_idle(page)
        stamps = hook_stamps(s.probe)[since_hook:]
        hooked = [t for t, what, down in stamps if what == VK_F8 and down]
        # Any other key: game mode sends scan codes, which the hooks see with a vk of their own.
        sent_first = [t for t, what, down in stamps if down and (
            isinstance(what, int) and what not in HOTKEYS if page == KEY_PAGE else what == "WM_LBUTTONDOWN")]
        pairs, lost = pair_after(hooked, sent_first, float("inf"))
        if lost or len(hooked) != sizes.n:
            report.note(f"F8 at the hooks -> first {what} at the hooks ({mode}): {len(hooked)} F8 at the hooks "
                        f"for {sizes.n} sent, {lost} without a {what}")
        report.row("Start latency", f"F8 at the hooks -> first {what} at the hooks, {mode}", 0,
                   [(b - a) * 1000 for a, b in pairs], signed=False)


def big_recording():
    line = '{"t": %s, "k": "mouse", "v": "MOVE", "x": %d, "y": %d}\n'
    return "".join(line % (round(i * 0.02, 4), 100 + i % 1000, 200 + i % 500) for i in range(BIG_EVENTS))


def measure_hooks_while_reading(bed, report, sizes):
    print("hooks while a big recording is read", flush=True)
    settings = {"macros": [None, None, None, "B", "不执行", "不执行"],
                "macro_files": ["", "", "", BIG_FILE, "", ""]}
    with Session(bed, "office", MACRO_PAGE, settings, {BIG_FILE: big_recording()}) as s:
        for arm in (False, True):
            s.probe.focus()
            since = len(s.probe.events())
            count = max(sizes.n, 300)
            sender = subprocess.Popen(
                ["wine", str(bed.install_tool("klikzo-bench.exe")), "send", str(VK_D), "--gap", "10", "--count",
                 str(count)], env=bed.wine.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            if arm:
                time.sleep(0.5)
                began = time.time()
                s.app.click(1180)
                s.app.wait_text(STATUS, lambda t: t.startswith("宏已启动"), timeout=300)
                armed_s = time.time() - began
            out, _ = sender.communicate(timeout=600)
            starts = [t for vk, t in sent_keys(out) if vk == VK_D]
            time.sleep(1)
            arrived = [s.probe.qpc + e.t for e in s.probe.events()[since:]
                       if e.name == "WM_KEYDOWN" and e.wparam == VK_D]
            # In order, one each: held-up presses arrive late, not lost.
            pairs, lost = (list(zip(starts, arrived)), 0) if len(arrived) == len(starts) else pair_after(
                starts, arrived, float("inf"))
            if lost or len(arrived) != len(starts):
                report.note(f"hooks while reading: {len(arrived)} presses of D arrived for {len(starts)} sent")
            name = "key D through the hooks, while 1180 reads it" if arm else "key D through the hooks, idle"
            report.row("Hooks while a big recording is read", name, 0, [(b - a) * 1000 for a, b in pairs],
                       signed=False)
            if arm:
                report.note(f"arming the macros with the {BIG_EVENTS}-event recording took {armed_s:.2f} s "
                            "until the status line said so")
                s.app.click(1181)  # stop them again
                time.sleep(0.5)


def process_cpu_seconds(folder):
    """User + system CPU seconds of the Wine process of klikzo.exe in `folder`."""
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            command = (stat.parent / "cmdline").read_bytes().replace(b"\0", b" ").decode("utf-8", "replace")
            if "klikzo.exe" not in command or str(folder) not in command:
                continue
            fields = stat.read_text().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except OSError:
            continue
    raise RuntimeError("no process of klikzo.exe found")


def measure_cpu(bed, report, sizes):
    print("CPU during a 1 ms-delay job", flush=True)
    settings = {"key_key": "A", "key_count": "0", "key_delay": "1"}
    with Session(bed, "office", KEY_PAGE, settings) as s:
        rows = []
        for running in (False, True):
            if running:
                s.press_hotkey("F8")
                time.sleep(1)
            cpu0, wall0 = process_cpu_seconds(s.app.folder), time.time()
            time.sleep(10)
            cpu1, wall1 = process_cpu_seconds(s.app.folder), time.time()
            rows.append((running, 100 * (cpu1 - cpu0) / (wall1 - wall0)))
        s.press_hotkey("F9")
        s.wait_idle(KEY_PAGE)
    for running, percent in rows:
        name = "klikzo.exe, key job, delay 1 ms" if running else "klikzo.exe, idle"
        report.row("CPU during a 1 ms-delay job", name + " (% of one core)", 0, [percent], signed=False)


# --- the report file -----------------------------------------------------------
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
    }


def markdown(report, info, label, quick, seconds):
    title = f"Klikzo timing under Wine — {label}" if label else "Klikzo timing under Wine"
    lines = [f"# {title}", "",
             f"- date: {info['date']}; run took {seconds / 60:.1f} min{' (--quick)' if quick else ''}",
             f"- machine: nproc {info['nproc']}, {info['wine']}, Linux {info['kernel']}; load average "
             f"{' '.join(info['load_before'])} before, {' '.join(info.get('load_after', []))} after",
             f"- klikzo.exe: {info['klikzo']} (sha256 {info['klikzo_sha256']}); tools of tree {info['tree']}",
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
            lines += [f"| mode | events | recorded span ms | played span ms | drift ms | drift ms, median of the last "
                      f"{DRIFT_SPAN} - of the first {DRIFT_SPAN} | worst lateness ms |",
                      "|---|---:|---:|---:|---:|---:|---:|"]
            lines += [f"| {d['mode']} | {d['events']} | {d['expected_ms']:.3f} | {d['measured_ms']:.3f} | "
                      f"{d['drift_ms']:+.3f} | {d['drift_100_ms']:+.3f} | {d['worst_lateness_ms']:+.3f} |"
                      for d in report.drift]
            lines.append("")
    if report.watch:
        lines += stall_lines(report)
    if report.notes:
        lines += ["## Notes", ""] + [f"- {note}" for note in report.notes] + [""]
    return "\n".join(lines)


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
    report.steps = raw.get("steps", [])
    stalls = raw_path.with_name(raw_path.stem + "-stalls.txt")
    if stalls.exists():
        report.watch = Watch(stalls.read_text())
    target = raw_path.with_suffix(".md")
    text = markdown(report, raw["machine"], raw["label"], raw["quick"], raw["seconds"])
    target.write_text(text, encoding="utf-8")
    print(f"written to {target}")
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--label", default="", help="goes into the report's file name and heading")
    parser.add_argument("--quick", action="store_true", help="small n, to try the script out")
    parser.add_argument("--tools", default=str(ROOT / "build" / "windows"),
                        help="folder of klikzo-probe.exe, klikzo-driver.exe and klikzo-bench.exe")
    parser.add_argument("--modes", default=",".join(MODES), help="comma-separated subset of office,game,post")
    parser.add_argument("--only", default="", help="comma-separated words: only the measurements whose "
                        "function name holds one of them (sleep, plain, handover, jobs, replay, hooks, cpu, macro, f8)")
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
    steps += [(measure_hooks_while_reading, ()), (measure_cpu, ())]
    steps += [step for mode in modes for step in ((measure_macro_trigger, (mode, files)),
                                                  (measure_f8_start, (mode, KEY_PAGE)),
                                                  (measure_f8_start, (mode, MOUSE_PAGE)))]
    if args.only:
        words = [w for w in args.only.split(",") if w]
        steps = [step for step in steps if any(w in step[0].__name__ for w in words)]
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
           "steps": report.steps}
    (out / f"{name}.json").write_text(json.dumps(raw, ensure_ascii=False, indent=1), encoding="utf-8")
    print(f"\n{text}\nwritten to {out / (name + '.md')} and .json ({seconds / 60:.1f} min)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

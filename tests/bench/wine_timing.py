#!/usr/bin/env python3
"""The timing run under Wine (`./dev bench`): drives klikzo.exe as a user would (settings file,
recordings, the driver, F8/F9) with klikzo-probe.exe as the target, and writes what reached the
probe as a table to build/measurements/wine-timing[-LABEL].md, raw samples beside it (.json).

klikzo.exe comes from $KLIKZO_WINDOWS_BUILD (default build/windows); the probe, the driver and
klikzo-bench come from --tools (default this tree's build/windows), so another build's klikzo.exe
can be measured with the same tools."""

import argparse
import datetime
import hashlib
import json
import math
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
from machine_stalls import StallWatch  # noqa: E402
from klikzo_app import Klikzo, poll, prepare_folder  # noqa: E402
from probe import Probe  # noqa: E402
from timing_report import (BIG_EVENTS, DRIFT_SPAN, PLAIN_SECTIONS, TRIGGER_GAP_MS, Report,  # noqa: E402
                           distribution, markdown, write_again)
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
BIG_FILE = "bench-big.txt"
VK_D = 0x44
VK_LBUTTON = 0x01  # klikzo-bench presses the left button for it
HANDOVER_GAP_MS = 20


class Sizes:
    def __init__(self, quick):
        self.n = 20 if quick else 200  # samples per row
        self.drift_events = 500 if quick else 5000
        self.drift_last_t = 5.99 if quick else 59.99


def counter_seconds():
    """Now, on the clock behind Wine's performance counter."""
    return time.clock_gettime(time.CLOCK_MONOTONIC_RAW)


def step_name(measure, extra):
    pages = {KEY_PAGE: "key page", MOUSE_PAGE: "mouse page"}
    words = [measure.__name__.removeprefix("measure_").replace("_", " ")]
    words += [pages.get(x, str(x)) if isinstance(x, int) else x for x in extra if isinstance(x, (int, str))]
    return " ".join(words)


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
        samples = [float(v) - ms for v in bed.bench("sleep", ms, sizes.n).splitlines() if not v.startswith("cpu")]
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



# --- the extras --------------------------------------------------------------
POINT = (60, 40)  # the probe's client point that the clicks aim at
SPEED_FILE = "bench-speed.txt"


def aim_at_probe(s):
    """The mouse page's fixed point on the probe's POINT; its screen position."""
    x, y = s.probe.origin[0] + POINT[0], s.probe.origin[1] + POINT[1]
    s.app.setcheck(1113, 1)
    s.app.settext(1114, str(x))
    s.app.settext(1115, str(y))
    return x, y


def click_distances(events, point):
    return [math.hypot((e.lparam & 0xFFFF) - point[0], (e.lparam >> 16) - point[1])
            for e in events if e.name == "WM_LBUTTONDOWN"]


def measure_clicks_at_a_point(bed, report, sizes, mode):
    print(f"clicks at a fixed point, {mode}", flush=True)
    presses = sizes.n + 1
    delay = 30
    settings = {"mouse_action": "鼠标左键单击", "mouse_count": str(presses), "mouse_delay": str(delay)}
    section = "Clicks at a fixed point"
    for covered in ((False, True) if mode == "post" else (False,)):
        with Session(bed, mode, MOUSE_PAGE, settings) as s:
            target = s.probe
            if covered:
                # Picked with the pick button while on top; then a second probe covers it.
                s.app.click(1116)
                poll(lambda: s.app.state()["iconic"], 10, "the window did not get out of the way")
                x, y = target.origin[0] + POINT[0], target.origin[1] + POINT[1]
                bed.wine.xdotool("mousemove", str(x), str(y))
                poll(lambda: target.pointer() == (x, y), 10, "the pointer did not get there")
                bed.wine.xdotool("click", "1")
                s.app.wait_text(STATUS, lambda t: t.startswith("已选定位置"))
                cover = bed.start_probe()
            else:
                aim_at_probe(s)
            if mode == "post":
                target.move_to(300, 250)
            else:
                target.move_to(*POINT)
            since = len(target.events())
            if covered:
                cover.focus()
                bed.wine.xdotool("key", "F8")
            else:
                s.press_hotkey("F8")
            events = wait_events(target, since, is_click, 2 * presses, presses * (HOLD_MS + delay) / 1000)
            s.wait_idle(MOUSE_PAGE)
            events = [e for e in target.events()[since:] if is_click(e)]
            name = f"{mode}{', covered' if covered else ''}"
            report.row(section, f"distance from the point, px, {name}", 0, click_distances(events, POINT),
                       signed=False)
            report_presses(report, section, target, events, presses, delay,
                           (f"click hold at a point, {name}", f"click delay at a point, {name}"),
                           f"clicks at a point ({name})")
            if covered:
                stray = [e for e in cover.events() if is_click(e)]
                if stray:
                    report.note(f"clicks at a covered point: {len(stray)} clicks reached the cover")
                cover.process.kill()


def measure_random_area(bed, report, sizes):
    print("a random area of radius 10", flush=True)
    clicks, radius = max(sizes.n, 200), 10
    settings = {"mouse_action": "鼠标左键单击", "mouse_count": str(clicks), "mouse_delay": "5",
                "mouse_hold": "5", "mouse_area": str(radius)}
    with Session(bed, "post", MOUSE_PAGE, settings) as s:
        aim_at_probe(s)
        since = len(s.probe.events())
        s.press_hotkey("F8")
        events = wait_events(s.probe, since, is_click, 2 * clicks, clicks * 0.01)
        s.wait_idle(MOUSE_PAGE)
        distances = click_distances([e for e in s.probe.events()[since:] if is_click(e)], POINT)
        points = {e.lparam for e in events if e.name == "WM_LBUTTONDOWN"}
        report.distributions.append(distribution(f"random area r {radius}, post: distance from the point",
                                                 distances, "px", 2 * radius / 3, radius / math.sqrt(18)))
        report.note(f"random area r {radius}: {len(points)} distinct points of {len(distances)} clicks, "
                    f"the farthest {max(distances):.2f} px")


def press_intervals(probe, events):
    downs = [probe.qpc + e.t for e in events if e.name == "WM_KEYDOWN"]
    return [(b - a) * 1000 for a, b in zip(downs, downs[1:])]


def measure_jitter(bed, report, sizes):
    print("a random rhythm: delay 50 ± 20", flush=True)
    presses = 400 if sizes.n >= 200 else 40
    for jitter in (20, 0):
        settings = {"key_key": "A", "key_count": str(presses), "key_delay": "50", "key_jitter": str(jitter)}
        with Session(bed, "office", KEY_PAGE, settings) as s:
            since = len(s.probe.events())
            s.press_hotkey("F8")
            events = wait_events(s.probe, since, is_key, 2 * presses, presses * 0.08)
            s.wait_idle(KEY_PAGE)
            events = [e for e in s.probe.events()[since:] if is_key(e)]
            report.distributions.append(distribution(
                f"key presses, delay 50 ± {jitter}, hold 30: from one press to the next", press_intervals(s.probe, events),
                "ms", 80, 40 / math.sqrt(12) if jitter else 0))


def measure_holds(bed, report, sizes):
    print("hold times 0, 10, 100", flush=True)
    presses, delay = sizes.n + 1, 30
    for hold in (0, 10, 100):
        settings = {"key_key": "A", "key_count": str(presses), "key_delay": str(delay), "key_hold": str(hold)}
        with Session(bed, "office", KEY_PAGE, settings) as s:
            since = len(s.probe.events())
            s.press_hotkey("F8")
            events = wait_events(s.probe, since, is_key, 2 * presses, presses * (hold + delay) / 1000)
            s.wait_idle(KEY_PAGE)
            events = [e for e in s.probe.events()[since:] if is_key(e)]
            if len(events) != 2 * presses or alternation_faults(events):
                report.note(f"hold {hold}: {len(events)} events, {alternation_faults(events)} out of turn")
            holds, _ = holds_and_delays(s.probe, events, hold, delay)
            report.spanned_row("Hold time", f"key hold {hold}", hold, holds)


def measure_replay_speed(bed, report, sizes):
    print("replay at 2x and 0.5x", flush=True)
    times = [round(i * 0.012, 6) for i in range(1000)]
    settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False}
    with Session(bed, "office", REC_PAGE, settings, {SPEED_FILE: recording_text(times)}) as s:
        s.app.setcheck(REC_RECORD_MODE, 0)
        for speed in (2, 0.5):
            s.app.settext(1157, f"{speed:g}")
            events = play_recording(s, SPEED_FILE, times[-1] / speed, len(times))[:len(times)]
            if len(events) != len(times) or alternation_faults(events):
                report.note(f"replay at {speed:g}x: {len(events)} events for {len(times)}")
            late = [((e.t - events[0].t) - (t - times[0]) / speed) * 1000 for e, t in zip(events, times)]
            report.drift.append({
                "mode": f"office, {speed:g}x", "events": len(events), "expected_ms": (times[-1] - times[0]) / speed * 1000,
                "measured_ms": (events[-1].t - events[0].t) * 1000, "drift_ms": late[-1] - late[0],
                "drift_100_ms": statistics.median(late[-DRIFT_SPAN:]) - statistics.median(late[:DRIFT_SPAN]),
                "worst_lateness_ms": max(late, key=abs)})
            spans = [(s.probe.qpc + a.t, s.probe.qpc + b.t) for a, b in zip(events, events[1:])]
            report.row("Replay speed: lateness of each event", f"lateness at {speed:g}x", 0, late[1:], spans=spans)
            print(f"  {report.drift[-1]}", flush=True)


def measure_hold_to_run(bed, report, sizes):
    print("hold-to-run: the release to the last event", flush=True)
    settings = {"key_key": "A", "key_count": "0", "key_delay": "5", "key_hold": "5", "hold_to_run": True}
    with Session(bed, "office", KEY_PAGE, settings, probe_options=("--hook-input",)) as s:
        s.probe.focus()
        since, since_hook = len(s.probe.events()), len(hook_stamps(s.probe))
        bed.bench("send", VK_F8, "--hold", 200, "--gap", 600, "--count", sizes.n)
        time.sleep(1)
        s.wait_idle(KEY_PAGE)
        releases = [s.probe.qpc + t for t, what, down in hook_stamps(s.probe)[since_hook:] if what == VK_F8 and not down]
        keys = [(s.probe.qpc + e.t, e.name) for e in s.probe.events()[since:] if is_key(e)]
        held = 0
        samples = []
        for i, release in enumerate(releases):
            until = releases[i + 1] - 0.5 if i + 1 < len(releases) else float("inf")
            before = [k for k in keys if k[0] <= until]
            if not before:
                continue
            samples.append(((before[-1][0] - release) * 1000, (release, before[-1][0])))
            held += before[-1][1] == "WM_KEYDOWN"
            keys = keys[len(before):]
        if held or len(releases) != sizes.n:
            report.note(f"hold-to-run: {len(releases)} releases for {sizes.n}, {held} runs that left A down")
        report.spanned_row("Hold-to-run: from the release to the last event", "F8 released -> last key A event",
                           0, samples)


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


def process_cpu_seconds(match):
    """User + system CPU seconds of the processes whose command line holds every word of `match`."""
    total, found = 0.0, False
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            command = (stat.parent / "cmdline").read_bytes().replace(b"\0", b" ").decode("utf-8", "replace")
            if not all(word in command for word in match):
                continue
            fields = stat.read_text().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
            found = True
        except OSError:
            continue
    if not found:
        raise RuntimeError(f"no process of {' '.join(match)} found")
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
            s.app.settext(KEY_DELAY, str(delay))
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
        s.app.setcheck(REC_RECORD_MODE, 0)
        names = [e.text for e in s.app.entries(REC_LIST)]
        s.app.choose(REC_LIST, names.index(DRIFT_FILE))
        s.press_hotkey("F8")
        time.sleep(1)
        klikzo, server = cpu_windows(s.app.folder, max(1, int(times[-1] - 3) // CPU_WINDOW_S))
        s.wait_idle(REC_PAGE)
        report.row("CPU of a run", "klikzo.exe, the long replay", 0, klikzo, signed=False)
        report.row("CPU of a run", "wineserver, the long replay", 0, server, signed=False)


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


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--label", default="", help="goes into the report's file name and heading")
    parser.add_argument("--quick", action="store_true", help="small n, to try the script out")
    parser.add_argument("--tools", default=str(ROOT / "build" / "windows"),
                        help="folder of klikzo-probe.exe, klikzo-driver.exe and klikzo-bench.exe")
    parser.add_argument("--modes", default=",".join(MODES), help="comma-separated subset of office,game,post")
    parser.add_argument("--only", default="", help="comma-separated words: only the measurements whose "
                        "function name holds one of them (sleep, plain, handover, jobs, replay, hooks, cpu, macro, f8, "
                        "point, area, jitter, holds, speed, hold_to_run)")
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
    steps += [(measure_random_area, ()), (measure_jitter, ()), (measure_holds, ()), (measure_replay_speed, ()),
              (measure_hold_to_run, ())]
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
           "distributions": report.distributions,
           "steps": report.steps}
    (out / f"{name}.json").write_text(json.dumps(raw, ensure_ascii=False, indent=1), encoding="utf-8")
    print(f"\n{text}\nwritten to {out / (name + '.md')} and .json ({seconds / 60:.1f} min)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

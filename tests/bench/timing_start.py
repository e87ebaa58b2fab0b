"""Start latency under Wine: from F8 and from a macro's bound key to the first key or click Klikzo
sends, in each mode, from the key's SendInput to the probe's window and from the hooks to the
hooks; and the hooks' latency while the macros read a big recording."""

import json
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from bench_tool import sent_keys  # noqa: E402
from timing_bed import (HOTKEYS, KEY_PAGE, MACRO_PAGE, MOUSE_PAGE, VK_B, VK_F8, VK_F9, Session,  # noqa: E402
                        hook_stamps, is_key)
from timing_replays import TRIGGER_FILE  # noqa: E402
from timing_report import BIG_EVENTS, TRIGGER_GAP_MS  # noqa: E402

BIG_FILE = "bench-big.txt"
VK_D = 0x44
VK_F6, VK_F7 = 0x75, 0x76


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
            s.app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("宏已启动"))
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


def measure_profile_hotkey(bed, report, sizes, mode):
    """F8 and two profiles' hotkeys in turn, in one session: from each key's SendInput to the
    first key of the job it starts. A profile's hotkey switches to its profile first."""
    print(f"a profile's hotkey beside F8, {mode}", flush=True)
    job = {"key_key": "A", "key_count": "0", "key_delay": "100000"}
    # Profiles that differ from each other and from the window in what their page shows.
    profiles = {f"{name}.json": json.dumps({"mode": mode, **job, "key_delay": delay, "key_hold": hold,
                                            "profile_hotkey": key}, ensure_ascii=False)
                for name, key, delay, hold in (("甲", "F6", "90000", "20"), ("乙", "F7", "80000", "25"))}
    with Session(bed, mode, KEY_PAGE, job, profiles=profiles) as s:
        s.probe.focus()
        since = len(s.probe.events())
        sent = sent_keys(bed.bench("send", VK_F8, VK_F9, VK_F6, VK_F9, VK_F7, VK_F9, "--gap", TRIGGER_GAP_MS,
                                   "--count", sizes.n))
        time.sleep(1)
        s.wait_idle(KEY_PAGE)
        arrived = [s.probe.qpc + e.t for e in s.probe.events()[since:]
                   if is_key(e) and e.name == "WM_KEYDOWN" and e.wparam not in (VK_F6, VK_F7, *HOTKEYS)]
        starts = [(vk, t) for vk, t in sent if vk != VK_F9]
        rows = {VK_F8: [], VK_F6: [], VK_F7: []}
        lost = 0
        for i, (vk, start) in enumerate(starts):
            end = starts[i + 1][1] if i + 1 < len(starts) else float("inf")
            first = next((t for t in arrived if start <= t < end), None)
            if first is None:
                lost += 1
            else:
                rows[vk].append(((first - start) * 1000, (start, first)))
        if lost or len(arrived) != len(starts):
            report.note(f"profile hotkeys ({mode}): {len(arrived)} presses for {len(starts)} starts, {lost} without one")
        for name, measured in ((f"F8 -> first key, beside profile hotkeys, {mode}", rows[VK_F8]),
                               (f"profile hotkey (F6, F7 in turn) -> switch and first key, {mode}",
                                rows[VK_F6] + rows[VK_F7])):
            report.row("Start latency", name, 0, [m for m, _ in measured], signed=False,
                       spans=[span for _, span in measured])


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
                s.app.click(ids.IDC_MACRO_START_ALL)
                s.app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("宏已启动"), timeout=300)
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
            # The row keeps the name earlier reports give it, the number of the button that arms the
            # macros: --again and comparisons between runs find rows by name.
            name = "key D through the hooks, while 1180 reads it" if arm else "key D through the hooks, idle"
            report.row("Hooks while a big recording is read", name, 0, [(b - a) * 1000 for a, b in pairs],
                       signed=False)
            if arm:
                report.note(f"arming the macros with the {BIG_EVENTS}-event recording took {armed_s:.2f} s "
                            "until the status line said so")
                s.app.click(ids.IDC_MACRO_STOP_ALL)  # stop them again
                time.sleep(0.5)

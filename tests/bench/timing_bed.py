"""The bed of the timing run under Wine and what its measurements share: the programs (klikzo.exe
in one mode with a probe in front of it, the tools), the sizes of a run, the keys and pages they
press, waiting for the probe's events, the probe's hook stamps, and the name each step goes by."""

import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
import klikzo_app  # noqa: E402
from bench_tool import run_bench  # noqa: E402
from klikzo_app import Klikzo, poll, prepare_folder  # noqa: E402
from probe import Probe  # noqa: E402
from winebed import WineBed  # noqa: E402

MODES = ("office", "game", "post")
MODE_RADIOS = {"office": ids.IDC_MODE_OFFICE, "game": ids.IDC_MODE_GAME, "post": ids.IDC_MODE_POST}
DELAYS = (1, 10, 30, 100)
HOLD_MS = 30  # fixed by the program
VK_A, VK_B, VK_C, VK_F8, VK_F9 = 0x41, 0x42, 0x43, 0x77, 0x78
SCAN = {VK_A: 0x1E, VK_C: 0x2E}
HOTKEYS = (VK_F8, VK_F9)
KEY_PAGE, MOUSE_PAGE, REC_PAGE, MACRO_PAGE, SEQ_PAGE = 1, 0, 2, 3, 4
START_BUTTON = {KEY_PAGE: ids.IDC_KEY_START, MOUSE_PAGE: ids.IDC_MOUSE_START, REC_PAGE: ids.IDC_REC_START,
                SEQ_PAGE: ids.IDC_SEQ_START}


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

    def start_klikzo(self, tab, settings, recordings=None, profiles=None):
        exe = prepare_folder(self.wine, settings, recordings, profiles=profiles)
        process = self.wine.spawn(exe, [f"--tab={tab}"])
        return Klikzo(self.wine, process, exe.parent)

    def stop(self):
        self.wine.stop()


# In the probe's client area, right of every point a sequence aims at, left of where Klikzo's window
# covers the probe (from client x 298).
ACTIVATING_CLICK = (270, 20)


class Session:
    """Klikzo in one mode, and a probe in front of it (made after it, so on top)."""

    def __init__(self, bed, mode, tab, settings, recordings=None, probe_options=(), sequence=None, profiles=None):
        """`sequence`: gives the click sequence's steps for the probe, which then starts first (its
        points are on it) and is brought to the front after Klikzo has started. `profiles`: file
        name -> text, written to profiles/.

        Brought to the front as a user does it, with a click: under Wine, X's focus does not make a
        window active, and the first click into a window that is not active goes to activating it,
        which can hold back or swallow the run's first clicks."""
        self.bed, self.mode = bed, mode
        probe = bed.start_probe(*probe_options) if sequence else None
        if sequence:
            settings = {**settings, "sequence": sequence(probe)}
        self.app = bed.start_klikzo(tab, {"mode": mode, **settings}, recordings, profiles)
        if self.app.checked(MODE_RADIOS[mode]) != 1:
            raise RuntimeError(f"Klikzo did not take mode {mode} from its settings")
        self.probe = probe or bed.start_probe(*probe_options)
        if sequence:
            self.take_probe_back()

    def take_probe_back(self):
        """A click in the probe, away from every point a sequence aims at, and its arrival."""
        since = len(self.probe.events())
        self.probe.move_to(*ACTIVATING_CLICK)
        self.bed.wine.xdotool("click", "1")
        poll(lambda: any(e.name == "WM_LBUTTONUP" for e in self.probe.events()[since:]), 10,
             "the click that activates the probe did not reach it")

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

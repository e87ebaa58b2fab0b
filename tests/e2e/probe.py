"""klikzo-probe.exe as the tests see it: start it, aim at it, read what reached it."""

import itertools
import re
import time
from collections import namedtuple

import pytest

MK_LBUTTON = 0x0001
VK_A = 0x41
VK_MENU = 0x12
VK_F4 = 0x73
SCAN_A = 0x1E

Event = namedtuple("Event", "t name wparam lparam window time")
EVENT_LINE = re.compile(r"(\d+\.\d{6}) (WM_\w+) wParam=0x([0-9A-F]+) lParam=0x([0-9A-F]{8,}) "
                        r"window=(\S+) time=(\d+)")
_titles = itertools.count(1)


def make_lparam(x, y):
    return (y << 16) | x


def rect_centre(text):
    left, top, right, bottom = (int(v) for v in text.split(","))
    return (left + right) // 2, (top + bottom) // 2


class Probe:
    def __init__(self, wine, process, log, title):
        self.wine, self.process, self.log, self.title = wine, process, log, title
        self.window = wine.wait_window(title)
        ready = self.wait_for_line(lambda line: line.startswith("READY "))
        self.ready = dict(field.split("=", 1) for field in ready.split()[1:])
        self.origin = tuple(int(v) for v in self.ready["client_origin"].split(","))

    def lines(self):
        """The complete lines so far; a line still being written is left for the next read."""
        if not self.log.exists():
            return []
        text = self.log.read_bytes().decode("utf-8")
        return text.split("\n")[:-1]

    def wait_for_line(self, predicate, timeout=15):
        deadline = time.time() + timeout
        while True:
            for line in self.lines():
                if predicate(line):
                    return line
            if time.time() > deadline:
                raise AssertionError(f"no such line in the probe's log within {timeout} s:\n"
                                     + "\n".join(self.lines()))
            time.sleep(0.05)

    def events(self):
        found = []
        for line in self.lines():
            match = EVENT_LINE.fullmatch(line)
            if match:
                t, name, wparam, lparam, window, stamp = match.groups()
                found.append(Event(float(t), name, int(wparam, 16), int(lparam, 16), window, int(stamp)))
        return found

    def wait_for(self, predicate, count=1, timeout=15):
        """Every event up to and including the `count`-th one that satisfies `predicate`."""
        deadline = time.time() + timeout
        while True:
            events = self.events()
            matches = [index for index, event in enumerate(events) if predicate(event)]
            if len(matches) >= count:
                return events[:matches[count - 1] + 1]
            if time.time() > deadline:
                raise AssertionError(f"no such event in the probe's log within {timeout} s:\n"
                                     + "\n".join(self.lines()))
            time.sleep(0.05)

    def handle(self, name):
        return int(self.ready[name], 16)

    def focus(self):
        self.wine.xdotool("windowfocus", "--sync", self.window)

    def move_to(self, x, y, timeout=10):
        """Puts the pointer on a point given in the main window's client coordinates."""
        target = (self.origin[0] + x, self.origin[1] + y)
        # Not `mousemove --sync`: that waits for the pointer to leave where it was, which takes
        # 15 s when it is there already.
        self.wine.xdotool("mousemove", str(target[0]), str(target[1]))
        deadline = time.time() + timeout
        while self.pointer() != target:
            if time.time() > deadline:
                raise AssertionError(f"the pointer is at {self.pointer()}, not at {target}")
            time.sleep(0.02)

    def pointer(self):
        shell = self.wine.xdotool("getmouselocation", "--shell")
        location = dict(line.split("=", 1) for line in shell.split())
        return int(location["X"]), int(location["Y"])


@pytest.fixture
def start_probe(wine):
    started = []

    def start(*options, title=None):
        exe = wine.install("klikzo-probe.exe")
        log = exe.parent / "probe.log"
        args = [str(log), *options]
        if title is None:
            # A title of its own, so that no other probe's window can answer for this one.
            title = f"Klikzo Probe {next(_titles)}"
            args += ["--title", title]
        process = wine.spawn(exe, args)
        started.append(process)
        return Probe(wine, process, log, title)

    yield start
    for process in started:
        if process.poll() is None:
            process.kill()
            process.wait(10)


KEY_MESSAGES = ("WM_KEYDOWN", "WM_KEYUP", "WM_CHAR", "WM_SYSKEYDOWN", "WM_SYSKEYUP")


def key_events(events):
    return [e for e in events if e.name in KEY_MESSAGES]


def button_events(events):
    return [e for e in events if "BUTTON" in e.name]



"""Klikzo as the tests see it: installed in a fresh folder with the settings and recordings a
test asks for, started, and operated through klikzo-driver.exe (tools/driver/README.md)."""

import json
import select
import shutil
import subprocess
import time
import warnings
from collections import namedtuple
from pathlib import Path

import pytest

from winebed import BUILD

DRIVER = BUILD / "klikzo-driver.exe"
# What a user gets, and the same program with the tests' switches (--test-...).
SHIPPED = "klikzo.exe"
TESTABLE = "klikzo-testable.exe"
SETTINGS = "clicker_config.json"
RECORDINGS = "recordings"
PROFILES = "profiles"

# Driver exit codes.
FOUND_NONE = 1
REFUSED = 3

Entry = namedtuple("Entry", "text selected")
MessageBox = namedtuple("MessageBox", "icon buttons text")
Rect = namedtuple("Rect", "window client_origin client_size")


class DriverError(AssertionError):
    def __init__(self, args, code, stderr):
        super().__init__(f"klikzo-driver {' '.join(map(str, args))} exited with {code}: {stderr.strip()}")
        self.code = code


def _numbers(text):
    return tuple(int(v) for v in text.split(","))


def _entries(output):
    return [Entry(line[2:], line.startswith("* ")) for line in output.split("\n")[:-1]]


def run_driver(wine, args, cwd, timeout=60):
    """Runs klikzo-driver.exe and gives (exit code, stdout, stderr).

    The driver names the reason of every failure it reports. A failure without one did not
    come from the driver (seen once: Wine ended a run with 1 and no output); that run is tried
    again."""
    for _ in range(3):
        result = wine.run(DRIVER, args, timeout=timeout, cwd=cwd)
        if result.returncode == 0 or result.stderr.strip():
            break
    return result.returncode, result.stdout, result.stderr


class DriverServer:
    """One `klikzo-driver.exe --serve` per test bed: a command then costs a line on a pipe, not a
    Wine process (about 180 ms each). Same commands, same answers as a run of its own."""

    def __init__(self, wine):
        self.wine, self.process, self.driver = wine, None, None

    def _start(self):
        self.driver = DRIVER
        errors = self.wine.work / "stderr"
        errors.mkdir(parents=True, exist_ok=True)
        with open(errors / "klikzo-driver-serve.txt", "ab") as err:
            self.process = subprocess.Popen(["wine", str(DRIVER), "--serve"], stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=err, env=self.wine.env(),
                                            cwd=Path(DRIVER).parent)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        self.process = None

    @staticmethod
    def _escape(arg):
        return str(arg).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")

    def _read(self, size, deadline):
        data = b""
        out = self.process.stdout
        while len(data) < size:
            left = deadline - time.time()
            if left <= 0 or not select.select([out], [], [], left)[0]:
                raise TimeoutError("the driver did not answer in time")
            chunk = out.read1(size - len(data))
            if not chunk:
                raise EOFError("the driver ended")
            data += chunk
        return data

    def _read_line(self, deadline):
        line = b""
        while not line.endswith(b"\n"):
            line += self._read(1, deadline)
        return line.decode("ascii")

    def run(self, args, timeout):
        """(exit code, stdout, stderr) of one command."""
        for attempt in range(2):
            if self.process is None or self.process.poll() is not None or self.driver != DRIVER:
                self.stop()
                self._start()
            deadline = time.time() + timeout
            try:
                self.process.stdin.write(("\t".join(map(self._escape, args)) + "\n").encode("utf-8"))
                self.process.stdin.flush()
                _, code, out_size, err_size = self._read_line(deadline).split()
                out = self._read(int(out_size), deadline).decode("utf-8")
                err = self._read(int(err_size), deadline).decode("utf-8")
                return int(code), out, err
            except (EOFError, BrokenPipeError, TimeoutError):
                # Its state is unknown now: a fresh one answers the next command.
                self.stop()
                if attempt == 1:
                    raise
        raise AssertionError("unreachable")


def driver_server(wine):
    """The bed's driver server, started on first use and ended with the bed."""
    if getattr(wine, "driver_server", None) is None:
        wine.driver_server = DriverServer(wine)
    return wine.driver_server


def poll(predicate, timeout, what):
    """Calls `predicate` until it gives something true, and gives that."""
    deadline = time.time() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError(f"{what} within {timeout} s")
        time.sleep(0.1)


class NeverRan(AssertionError):
    """Wine ended the process before Klikzo's own code ran: exit code 1, no log, nothing of
    Klikzo's on stderr (Klikzo itself ends a start only with 10 or 11, saying why in its log)."""


class Klikzo:
    def __init__(self, wine, process, folder, startup_timeout=30):
        self.wine, self.process, self.folder = wine, process, Path(folder)
        self.exit_code = None
        self.hwnd, self.pid = self._wait_for_window(startup_timeout)

    def _stderr(self):
        path = getattr(self.process, "stderr_path", None)
        return path.read_text("utf-8", "replace").strip() if path and path.exists() else ""

    def _wait_for_window(self, timeout):
        deadline = time.time() + timeout
        while True:
            # A short wait per run, so that a program that died is noticed early.
            code, out, err = self.driver("wait-window", "1", own=False)
            if code == 0:
                fields = dict(field.split("=", 1) for field in out.split())
                return int(fields["hwnd"], 16), int(fields["pid"])
            if self.process.poll() is not None:
                code, stderr = self.process.returncode, self._stderr()
                what = f"Klikzo ended with {code} before showing its window; stderr: {stderr or '(nothing)'}"
                if code == 1 and not (self.folder / "clicker.log").exists() and "Klikzo" not in stderr:
                    raise NeverRan(what)
                raise AssertionError(what)
            if time.time() > deadline:
                raise AssertionError(f"Klikzo showed no main window within {timeout} s: {err.strip()}")

    # --- the driver -----------------------------------------------------
    def driver(self, *args, wait=None, window=None, force=False, own=True):
        """Runs the driver against this Klikzo and gives (exit code, stdout, stderr)."""
        options = []
        if own:
            options += ["--pid", str(self.pid)]
        if wait:
            options += ["--wait", str(wait)]
        if window:
            options += ["--window", window]
        if force:
            options += ["--force"]
        return driver_server(self.wine).run([*options, *args], timeout=60 + (wait or 0))

    def call(self, *args, **options):
        """Runs the driver and gives its output; a failure is a DriverError."""
        code, out, err = self.driver(*args, **options)
        if code != 0:
            raise DriverError(args, code, err)
        return out

    def output(self, *args, **options):
        """The output of a command that prints one result, without its final line break."""
        out = self.call(*args, **options)
        return out[:-1] if out.endswith("\n") else out

    # --- controls -------------------------------------------------------
    def click(self, control, **options):
        self.call("click", control, **options)

    def bmclick(self, control, **options):
        self.call("bmclick", control, **options)

    def text(self, control, **options):
        return self.output("text", control, **options)

    def wait_text(self, control, expected, timeout=10, **options):
        """Waits until the control shows `expected` (a text, or a test of the text) and gives the text."""
        test = expected if callable(expected) else (lambda text: text == expected)
        seen = []

        def shown():
            seen.append(self.text(control, **options))
            return test(seen[-1])

        try:
            poll(shown, timeout, f"control {control} did not show {expected!r}")
        except AssertionError as error:
            raise AssertionError(f"{error} (last {seen[-1:]!r})") from None
        return seen[-1]

    def settext(self, control, text, **options):
        self.call("settext", control, text, **options)

    def checked(self, control, **options):
        return int(self.output("checked", control, **options))

    def setcheck(self, control, state, **options):
        self.call("setcheck", control, int(state), **options)

    def visible(self, control):
        return self.output("visible", control) == "1"

    def enabled(self, control):
        return self.output("enabled", control) == "1"

    def item_rect(self, control):
        return _numbers(self.output("itemrect", control))

    def point_at(self, control):
        """Focuses the window and moves the real pointer onto the middle of the control, as a user
        about to click it."""
        self.wine.xdotool("windowfocus", "--sync", self.wine.wait_window("Klikzo"))
        left, top, right, bottom = self.item_rect(control)
        self.wine.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2))
        time.sleep(0.2)

    def entries(self, control, **options):
        return _entries(self.call("entries", control, **options))

    def rows(self, control):
        """A list view's rows: each its cells, and whether it is chosen."""
        return [Entry(tuple(entry.text.split("\t")), entry.selected) for entry in _entries(self.call("rows", control))]

    def selected(self, control):
        """The index of the (first) selected entry, or None."""
        return next((i for i, entry in enumerate(self.entries(control)) if entry.selected), None)

    def choose(self, control, index, **options):
        self.call("choose", control, index, **options)

    def dblclick(self, control, index, **options):
        self.call("dblclick", control, index, **options)

    def controls(self, window=None):
        return self.call("controls", window=window)

    def clipped(self, window=None):
        """What a user would see cut off in the main window or a dialog: one line per fault."""
        return self.call("clipped", window=window).splitlines()

    def control_ids(self):
        """The ids of the controls that exist (shown or not) in the main window."""
        return {int(line.split()[0]) for line in self.controls().splitlines() if line.strip()}

    # --- the window -----------------------------------------------------
    def tab(self, index):
        self.call("tab", index)

    def current_tab(self):
        return int(self.output("currenttab"))

    def tabs(self):
        return _entries(self.call("tabs"))

    def rect(self, window=None):
        fields = dict(field.split("=", 1) for field in self.output("rect", window=window).split())
        return Rect(_numbers(fields["window"]), _numbers(fields["client_origin"]),
                    _numbers(fields["client_size"]))

    def state(self, window=None):
        """{"iconic": bool, "foreground": bool, "visible": bool} of the main window (or the dialog)."""
        return {key: value == "1" for key, value in
                (field.split("=", 1) for field in self.output("state", window=window).split())}

    def msgbox(self, timeout=10):
        """The message box that is open or opens within `timeout`."""
        header, _, text = self.call("msgbox", wait=timeout).partition("\n")
        fields = dict(field.split("=", 1) for field in header.split())
        return MessageBox(fields["icon"], fields["buttons"].split(",") if fields["buttons"] else [],
                          text[:-1] if text.endswith("\n") else text)

    def next_msgbox(self, answered, timeout=10):
        """The box that follows the one whose text was `answered`, once that one has gone."""
        found = []

        def opened():
            try:
                box = self.msgbox(timeout=1)
            except DriverError:  # the answered box was closing
                return False
            found[:] = [box]
            return box.text != answered

        poll(opened, timeout, "no box followed: " + answered)
        return found[0]

    def msgbox_open(self):
        return self.driver("msgbox")[0] == 0

    def wait_msgbox_closed(self, timeout=10):
        poll(lambda: not self.msgbox_open(), timeout, "the message box stayed open")

    def press(self, button, timeout=10, window=None):
        """Presses a button of the message box or the name dialog, once one is open."""
        self.call("press", button, wait=timeout, window=window)

    def dialog(self, caption, timeout=10):
        """The text of the name field of the dialog with this caption, once it is open."""
        return self.output("dialog", caption, wait=timeout)

    def dialog_open(self, caption):
        return self.driver("dialog", caption)[0] == 0

    def dialogset(self, caption, text, timeout=10):
        self.call("dialogset", caption, text, wait=timeout)

    def close(self, timeout=20):
        """Asks the main window to close and gives the program's exit code."""
        self.call("close")
        try:
            self.exit_code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"Klikzo did not end within {timeout} s of WM_CLOSE") from None
        return self.exit_code

    def running(self):
        return self.process.poll() is None

    # --- files and pictures ---------------------------------------------
    def files(self):
        """Every file in Klikzo's folder except the program itself: relative path -> bytes."""
        return {path.relative_to(self.folder).as_posix(): path.read_bytes()
                for path in self.folder.rglob("*") if path.is_file() and path.name != "klikzo.exe"}

    def settings(self):
        return json.loads((self.folder / SETTINGS).read_text(encoding="utf-8"))

    def screenshot(self, path):
        return self.wine.screenshot(path)


def prepare_folder(wine, settings=None, recordings=None, exe=SHIPPED, profiles=None):
    """A fresh folder holding klikzo.exe and, when given, its settings, recordings and profiles.

    `settings`: a dict (written as JSON) or the file's text or bytes. `recordings`: name ->
    text or bytes, written to recordings/NAME.txt (".txt" is added when the name lacks it).
    `profiles`: file name -> text or bytes, written to profiles/ as they are.
    `exe`: the build installed as klikzo.exe; TESTABLE for the tests' own switches."""
    folder = wine.fresh_folder("klikzo")
    shutil.copy2(BUILD / exe, folder / SHIPPED)
    exe = folder / SHIPPED
    if settings is not None:
        if isinstance(settings, dict):
            settings = json.dumps(settings, ensure_ascii=False, indent=2)
        data = settings.encode("utf-8") if isinstance(settings, str) else settings
        (folder / SETTINGS).write_bytes(data)
    if recordings is not None:
        (folder / RECORDINGS).mkdir()
        for name, content in recordings.items():
            data = content.encode("utf-8") if isinstance(content, str) else content
            file_name = name if name.lower().endswith(".txt") else f"{name}.txt"
            (folder / RECORDINGS / file_name).write_bytes(data)
    if profiles is not None:
        (folder / PROFILES).mkdir()
        for file_name, content in profiles.items():
            data = content.encode("utf-8") if isinstance(content, str) else content
            (folder / PROFILES / file_name).write_bytes(data)
    return exe


@pytest.fixture
def start_klikzo(wine):
    """start_klikzo(*args, settings=None, recordings=None, profiles=None, exe=SHIPPED) -> Klikzo,
    shown and ready."""
    started = []

    def start(*args, settings=None, recordings=None, profiles=None, startup_timeout=30, exe=SHIPPED):
        for attempt in range(3):
            exe_path = prepare_folder(wine, settings, recordings, exe, profiles)
            process = wine.spawn(exe_path, [str(a) for a in args])
            started.append(process)
            try:
                return Klikzo(wine, process, exe_path.parent, startup_timeout)
            except NeverRan as never:
                if attempt == 2:
                    raise
                # Outside Klikzo: the test goes on with a fresh start, and says so.
                warnings.warn(f"start {attempt + 1} of Klikzo never ran, started again: {never}")
        raise AssertionError("unreachable")

    yield start
    for process in started:
        if process.poll() is None:
            process.kill()
            process.wait(10)

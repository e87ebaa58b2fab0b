"""The Wine test bed: a private prefix, a private X display, the CJK fonts, and
a way to run a Windows program in a fresh folder and collect what it did."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("KLIKZO_WINDOWS_BUILD", ROOT / "build" / "windows"))
BED = Path(os.environ.get("KLIKZO_WINE_BED", ROOT / "build" / "wine"))
# The version as the project sets it, in CMakeLists.txt and nowhere else.
VERSION = re.search(r"project\(Klikzo VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)

# Face names that our windows ask for, and what stands in for them on Linux.
FONT_REPLACEMENTS = {
    "微软雅黑": "WenQuanYi Micro Hei",
    "Microsoft YaHei": "WenQuanYi Micro Hei",
    "Tahoma": "WenQuanYi Micro Hei",
    "MS Shell Dlg": "WenQuanYi Micro Hei",
    "MS Shell Dlg 2": "WenQuanYi Micro Hei",
    "SimSun": "WenQuanYi Micro Hei",
    "宋体": "WenQuanYi Micro Hei",
}

# Wine draws the glyphs of caption buttons with Marlett; without it they show as the letters "0 1 r".
# Debian's fonts-wine ships it, in a folder that this Wine does not search, so the prefix gets a copy.
GLYPH_FONT = Path("/usr/share/wine/fonts/marlett.ttf")

# What the programs a test ran wrote to stderr, Wine's messages included: (what ran, a file's path
# or the text itself). conftest.py empties it before each test and shows it when the test fails.
STDERR_OF_THIS_TEST = []


def stderr_texts():
    """(what ran, its stderr) for each program of this test that wrote any."""
    texts = []
    for label, where in STDERR_OF_THIS_TEST:
        text = where.read_text("utf-8", "replace") if isinstance(where, Path) and where.exists() else where
        if isinstance(text, str) and text.strip():
            texts.append((label, text))
    return texts


class Result:
    def __init__(self, returncode, stdout, stderr, folder):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.folder = Path(folder)

    def files(self):
        """Every file the run left in its folder, relative path -> bytes."""
        return {str(p.relative_to(self.folder)): p.read_bytes() for p in self.folder.rglob("*") if p.is_file()}


class Xvfb:
    def __init__(self, width=1280, height=800):
        self.display = None
        self.process = None
        self.size = (width, height)

    def start(self):
        for number in range(91, 140):
            if Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists():
                continue
            process = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if Path(f"/tmp/.X11-unix/X{number}").exists():
                    self.display, self.process = f":{number}", process
                    return self.display
                if process.poll() is not None:
                    break
                time.sleep(0.05)
            process.kill()
        raise RuntimeError("no free X display for Xvfb")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.process = None


class WineBed:
    """One prefix under the build folder, created once and reused."""

    def __init__(self, display=None, bed=BED, dpi=96):
        self.bed = Path(bed)
        self.dpi = dpi
        self.prefix = self.bed / "prefix"
        self.work = self.bed / "runs"
        self.xvfb = None
        self.display = display

    # --- set-up ---------------------------------------------------------
    def env(self):
        env = dict(os.environ)
        env.update(WINEPREFIX=str(self.prefix), WINEDEBUG="-all", WINEARCH="win64",
                   WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY=self.display, LANG="C.UTF-8")
        return env

    def start(self):
        if not self.display:
            self.xvfb = Xvfb()
            self.display = self.xvfb.start()
        self.work.mkdir(parents=True, exist_ok=True)
        ready = self.prefix / ".klikzo-ready-3"
        if not ready.exists():
            shutil.rmtree(self.prefix, ignore_errors=True)
            self.prefix.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["wineboot", "-i"], env=self.env(), check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._write_settings()
            self._copy_glyph_font()
            self.wineserver_wait()
            ready.write_text("ok\n")
        return self

    def _write_settings(self):
        lines = ["Windows Registry Editor Version 5.00", "",
                 "[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]"]
        lines += [f'"{face}"="{stand_in}"' for face, stand_in in FONT_REPLACEMENTS.items()]
        # Wine draws the window frames itself: captions show in screenshots, and a closing
        # window does not wait 2 s for a window manager that is not there.
        lines += ["", "[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]", '"Managed"="N"']
        # The screen's scale (96 is 100 %), where Wine reads it first and where it read it before.
        for key in ("HKEY_CURRENT_USER\\Control Panel\\Desktop",
                    "HKEY_CURRENT_CONFIG\\Software\\Fonts"):
            lines += ["", f"[{key}]", f'"LogPixels"=dword:{self.dpi:08x}']
        reg = self.bed / "settings.reg"
        # A Chinese face name survives only in a UTF-16 .reg file.
        reg.write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-16"))
        subprocess.run(["wine", "regedit", "/S", str(reg)], env=self.env(), check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _copy_glyph_font(self):
        if not GLYPH_FONT.exists():
            raise RuntimeError(f"{GLYPH_FONT} is missing: apt-get install fonts-wine")
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(GLYPH_FONT, fonts / GLYPH_FONT.name)

    def wineserver_wait(self):
        subprocess.run(["wineserver", "-w"], env=self.env(), timeout=120)

    def stop(self):
        """Ends this prefix's Wine processes only, then the private display."""
        server = getattr(self, "driver_server", None)
        if server:
            server.stop()
        subprocess.run(["wineserver", "-k"], env=self.env(), timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.stop()

    # --- running programs ----------------------------------------------
    def fresh_folder(self, name="run"):
        return Path(tempfile.mkdtemp(prefix=name + "-", dir=self.work))

    def install(self, exe_name, folder=None):
        """Copies a built program into a fresh folder (its data folder) and gives its path."""
        folder = Path(folder) if folder else self.fresh_folder(Path(exe_name).stem)
        target = folder / exe_name
        shutil.copy2(BUILD / exe_name, target)
        return target

    def run(self, exe, args=(), timeout=120, cwd=None):
        """Runs a program to its end and collects its exit code, output and folder.

        Output goes to files, not pipes: a Wine helper process that a run happens to start (the
        first one in a prefix) inherits the pipes and keeps them open, so reading them to their
        end would wait until the prefix shuts down."""
        exe = Path(exe)
        cwd = Path(cwd) if cwd else exe.parent
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            completed = subprocess.run(["wine", str(exe), *map(str, args)], env=self.env(), cwd=cwd,
                                       timeout=timeout, stdout=out, stderr=err)
            out.seek(0)
            err.seek(0)
            result = Result(completed.returncode, out.read().decode("utf-8", "replace"),
                            err.read().decode("utf-8", "replace"), exe.parent)
        if result.stderr:
            STDERR_OF_THIS_TEST.append((f"{exe.name} {' '.join(map(str, args))}", result.stderr))
        return result

    def spawn(self, exe, args=()):
        """Starts a program and gives its process; what it and Wine write to stderr is kept in a
        file of the bed's (the process's `stderr_path`), which a failing test shows."""
        exe = Path(exe)
        errors = self.work / "stderr"
        errors.mkdir(parents=True, exist_ok=True)
        path = Path(tempfile.mkstemp(prefix=f"{exe.parent.name}-{exe.stem}-", suffix=".txt", dir=errors)[1])
        with open(path, "wb") as err:
            process = subprocess.Popen(["wine", str(exe), *map(str, args)], env=self.env(), cwd=exe.parent,
                                       stdout=subprocess.DEVNULL, stderr=err)
        process.stderr_path = path
        STDERR_OF_THIS_TEST.append((f"{exe.name} in {exe.parent.name}", path))
        return process

    # --- the X side -----------------------------------------------------
    def xdotool(self, *args, timeout=30, check=True):
        completed = subprocess.run(["xdotool", *args], env=self.env(), timeout=timeout, capture_output=True,
                                   text=True)
        if check and completed.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)} failed: {completed.stderr.strip()}")
        return completed.stdout.strip()

    def wait_window(self, title, timeout=30):
        """The X id of the first visible window whose title is exactly `title`."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", f"^{title}$", check=False)
            if found:
                return found.split()[0]
            time.sleep(0.2)
        raise TimeoutError(f"no window titled {title!r} within {timeout} s")

    def window_closed(self, window_id, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.xdotool("getwindowname", window_id, check=False) == "":
                return True
            time.sleep(0.2)
        return False

    def screenshot(self, path):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-window", "root", str(path)], env=self.env(), check=True, timeout=60)
        return path


def main(argv):
    """`./dev run`: Klikzo under Wine on $DISPLAY, or on a private Xvfb with a screenshot."""
    if len(argv) < 1 or argv[0] != "run":
        print("usage: winebed.py run [klikzo arguments]")
        return 2
    args = argv[1:]
    display = os.environ.get("DISPLAY")
    bed = WineBed(display=display).start()
    folder = BED / "app"
    folder.mkdir(parents=True, exist_ok=True)
    exe = bed.install("klikzo.exe", folder)
    print(f"Klikzo runs from {folder} (its data folder) on display {bed.display}")
    if display:
        try:
            return subprocess.run(["wine", str(exe), *args], env=bed.env(), cwd=folder).returncode
        finally:
            bed.stop()
    process = bed.spawn(exe, args)
    try:
        bed.wait_window("Klikzo")
        time.sleep(1.5)  # let it paint
        shot = bed.screenshot(ROOT / "build" / "shots" / "klikzo-run.png")
        print(f"No $DISPLAY: Klikzo ran on a private Xvfb; screenshot saved to {shot}")
        return 0
    except TimeoutError as error:
        print(f"Klikzo showed no window: {error}")
        return 1
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        bed.stop()


if __name__ == "__main__":
    import sys
    sys.exit(main(sys.argv[1:]))

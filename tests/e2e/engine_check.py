"""klikzo-engine-check.exe: the engine and the hooks through the real Win32 pieces."""

import time
from pathlib import Path


class EngineCheck:
    def __init__(self, wine, folder):
        self.wine = wine
        self.folder = Path(folder)
        self.exe = wine.install("klikzo-engine-check.exe", self.folder)
        self.log = self.folder / "check.log"
        self.process = None

    def run(self, *args, timeout=60):
        """Runs a job to its end and gives the lines the owner window got."""
        result = self.wine.run(self.exe, ["check.log", *map(str, args)], timeout=timeout, cwd=self.folder)
        assert result.returncode == 0, f"exit code {result.returncode}\n" + result.stdout + result.stderr + self.text()
        return self.lines()

    def spawn(self, *args):
        self.log.unlink(missing_ok=True)
        self.process = self.wine.spawn(self.exe, ["check.log", *map(str, args)])
        return self

    def text(self):
        return self.log.read_text(encoding="utf-8") if self.log.exists() else ""

    def lines(self):
        """Each complete line without its time stamp."""
        return [line.split(" ", 1)[1] for line in self.text().split("\n")[:-1]]

    def wait_line(self, wanted, timeout=15):
        deadline = time.time() + timeout
        while wanted not in self.lines():
            if time.time() > deadline:
                raise AssertionError(f"no line {wanted!r}:\n{self.text()}")
            time.sleep(0.05)

    def flag(self, name):
        (self.folder / name).write_text("")

    def finish(self, timeout=20):
        self.flag("quit.flag")
        assert self.process.wait(timeout) == 0, self.text()

"""klikzo-bench.exe as the tests and the timing run see it (tools/bench/README.md)."""

import re
import shutil
from pathlib import Path

from winebed import BUILD

SEND_LINE = re.compile(r"0x([0-9A-F]+) (\d+\.\d{6})")


def run_bench(wine, *args, build=BUILD, timeout=60):
    """Runs klikzo-bench.exe of `build` from a fresh folder; gives the winebed Result."""
    folder = wine.fresh_folder("klikzo-bench")
    exe = folder / "klikzo-bench.exe"
    shutil.copy2(Path(build) / "klikzo-bench.exe", exe)
    return wine.run(exe, [str(a) for a in args], timeout=timeout)


def counter_now(wine, build=BUILD):
    """The performance counter in seconds, as another Windows process reads it now."""
    result = run_bench(wine, "now", build=build)
    assert result.returncode == 0, result.stderr
    assert re.fullmatch(r"\d+\.\d{6}\n", result.stdout), result.stdout
    return float(result.stdout)


def sent_keys(stdout):
    """The (virtual key, counter seconds) of each key-down that `send` printed."""
    lines = stdout.split("\n")[:-1]
    assert all(SEND_LINE.fullmatch(line) for line in lines), lines
    return [(int(vk, 16), float(t)) for vk, t in (SEND_LINE.fullmatch(line).groups() for line in lines)]

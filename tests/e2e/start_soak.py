"""Starts and closes Klikzo many times under the bed, as the tests do, and counts how each start
ended: `python3 start_soak.py [N]`. A start that ends before its window shows is reported with its
exit code, what it wrote to stderr (Wine's messages included) and the files it left."""

import sys
import time

from klikzo_app import Klikzo, prepare_folder
from winebed import WineBed


def main(argv):
    count = int(argv[0]) if argv else 500
    bed = WineBed().start()
    outcomes = {}
    started = time.time()
    try:
        for run in range(count):
            probe_exe = bed.install("klikzo-probe.exe")
            probe_process = bed.spawn(probe_exe, [str(probe_exe.parent / "probe.log"), "--title", f"Soak {run}"])
            exe = prepare_folder(bed, recordings={"mine.txt": ""})
            process = bed.spawn(exe, [])
            try:
                app = Klikzo(bed, process, exe.parent)
                code = app.close()
                outcome = f"shown, closed with {code}"
            except AssertionError as error:
                outcome = f"failed: {str(error)[:80]}"
                stderr = process.stderr_path.read_text("utf-8", "replace") if process.poll() is not None else ""
                files = sorted(p.name for p in exe.parent.rglob("*"))
                print(f"run {run}: {error}\n  stderr: {stderr.strip()!r}\n  files: {files}", flush=True)
                if process.poll() is None:
                    process.kill()
            finally:
                probe_process.kill()
                probe_process.wait(10)
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
            if (run + 1) % 50 == 0:
                print(f"{run + 1} starts in {time.time() - started:.0f} s: {outcomes}", flush=True)
    finally:
        bed.stop()
    print(f"{count} starts: {outcomes}")
    return 0 if list(outcomes) == ["shown, closed with 0"] else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

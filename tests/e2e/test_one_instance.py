"""One Klikzo at a time: a second start shows the running window and ends, so that the first one's
stop hotkey still stops it; a --play given to a second start is played by the running one, and the
second start ends with its exit code."""

import subprocess

from endless_job import key_downs, start_endless_key_job, stop_with_f9
from klikzo_app import poll

VK_A = 0x41
PRESS_A = ('{"t": 0, "k": "key", "v": "DOWN", "vk": 65, "s": 30}\n'
           '{"t": 0.01, "k": "key", "v": "UP", "vk": 65, "s": 30}\n')


def klikzo_processes(app):
    """How many programs run from this Klikzo's folder (other beds may run theirs meanwhile)."""
    found = subprocess.run(["pgrep", "-f", str(app.folder / "klikzo.exe")], capture_output=True, text=True)
    return len(found.stdout.split())


def test_a_second_start_ends_and_the_first_ones_stop_hotkey_still_stops(start_klikzo, start_probe, wine):
    app, probe = start_endless_key_job(start_klikzo, start_probe, wine)
    second = wine.spawn(app.folder / "klikzo.exe", ["--tab=0"])
    assert second.wait(30) == 0
    assert klikzo_processes(app) == 1
    # The running window came to the front; some presses went to it meanwhile.
    poll(lambda: app.state()["foreground"], 10, "the running window did not come to the front")
    # As a user takes the probe back: a click in it (X's focus never left it, so a focus request
    # would change nothing).
    probe.move_to(50, 50)
    wine.xdotool("click", "1")
    before = len(key_downs(probe))
    poll(lambda: len(key_downs(probe)) >= before + 3, 10, "the job did not go on")
    assert stop_with_f9(app, probe, wine, all_in_probe=False).startswith("已停止")
    assert app.close() == 0


def test_a_play_of_a_second_start_is_played_by_the_running_one(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", recordings={"a.txt": PRESS_A})
    probe = start_probe("--no-text-input")
    exe = app.folder / "klikzo.exe"
    probe.focus()
    played = wine.spawn(exe, ["--play=a", "--count=2", "--gap=50"])
    assert played.wait(60) == 0
    poll(lambda: len(key_downs(probe, VK_A)) == 2, 10, "the running Klikzo did not play it")
    assert klikzo_processes(app) == 1

    missing = wine.spawn(exe, ["--play=missing"])
    assert missing.wait(60) == 2
    assert "missing.txt" in missing.stderr_path.read_text("utf-8")

    probe.focus()
    endless = wine.spawn(exe, ["--play=a", "--count=0", "--gap=20"])
    poll(lambda: len(key_downs(probe, VK_A)) >= 5, 10, "the endless play did not begin")
    busy = wine.spawn(exe, ["--play=a"])  # one play at a time
    assert busy.wait(60) == 2
    probe.focus()
    wine.xdotool("key", "F9")
    assert endless.wait(30) == 1
    assert app.running()
    assert app.close() == 0

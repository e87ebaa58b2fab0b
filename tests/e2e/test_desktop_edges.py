"""The edges of a real desktop: the process (or the machine) stops for seconds and goes on, the
machine goes to sleep, the user's session ends. A run never sends what it missed in a burst, a
sleep stops it as the stop hotkey does, and the end of the session loses no recording."""

import os
import signal
import subprocess
import time
from pathlib import Path

import control_ids as ids
from endless_job import key_downs, key_ups, start_endless_key_job, stop_with_f9
from klikzo_app import poll

VK_A = 0x41
WM_POWERBROADCAST, PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC = 0x218, 4, 0x12


def linux_pid(app):
    """The Linux process that runs this Klikzo: the one Wine started for it."""
    pid = app.process.pid
    assert "klikzo.exe" in Path(f"/proc/{pid}/cmdline").read_bytes().decode("utf-8", "replace")
    return pid


def test_a_stalled_process_goes_on_from_now_without_a_burst(start_klikzo, start_probe, wine):
    app, probe = start_endless_key_job(start_klikzo, start_probe, wine)
    pid = linux_pid(app)
    os.kill(pid, signal.SIGSTOP)
    try:
        time.sleep(5)
    finally:
        os.kill(pid, signal.SIGCONT)
    resumed = len(key_downs(probe))
    poll(lambda: len(key_downs(probe)) >= resumed + 12, 15, "the presses did not go on")
    downs = [e.t for e in key_downs(probe)]
    gap = max(range(1, len(downs)), key=lambda i: downs[i] - downs[i - 1])
    assert downs[gap] - downs[gap - 1] > 4.5
    after = downs[gap:]
    apart = [(b - a) * 1000 for a, b in zip(after, after[1:])]
    in_first_second = sum(1 for t in after if t - after[0] < 1.0)
    print(f"after a 5 s stall: {in_first_second} presses in the first second, "
          f"shortest gap {min(apart):.1f} ms, gaps {[round(a) for a in apart[:10]]}")
    # 130 ms a press (hold 30, delay 100): 8 in a second, none closer than the rhythm allows.
    assert in_first_second <= 8
    assert min(apart) > 50
    assert stop_with_f9(app, probe, wine).startswith("已停止")
    assert app.close() == 0


def test_a_sleep_of_the_machine_stops_the_run_with_everything_released(start_klikzo, start_probe, wine):
    app, probe = start_endless_key_job(start_klikzo, start_probe, wine)
    # Posted, as any program could: no sleep, the run goes on.
    app.call("post", hex(WM_POWERBROADCAST), str(PBT_APMSUSPEND), "0")
    before = len(key_downs(probe))
    poll(lambda: len(key_downs(probe)) >= before + 3, 10, "a posted notice stopped the run")
    # Sent, as the system tells every window.
    assert app.output("send", hex(WM_POWERBROADCAST), str(PBT_APMSUSPEND), "0") == "1"
    assert app.wait_text(ids.IDC_STATUS, lambda t: not t.startswith("执行中")) == "电脑进入睡眠，已停止"
    time.sleep(0.3)
    stopped = len(key_downs(probe))
    assert len(key_ups(probe)) == stopped
    time.sleep(0.5)
    assert len(key_downs(probe)) == stopped
    app.call("send", hex(WM_POWERBROADCAST), str(PBT_APMRESUMEAUTOMATIC), "0")
    # Back from the sleep, F8 starts as before.
    probe.focus()
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中"))
    assert stop_with_f9(app, probe, wine).startswith("已停止")
    assert app.close() == 0


def test_the_end_of_the_users_session_saves_the_recording_and_the_exit_line(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2")
    app.setcheck(ids.IDC_REC_RECORD_MODE, 1)
    probe = start_probe("--no-text-input")
    probe.focus()
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("录制中"))
    for _ in range(3):
        wine.xdotool("key", "a")
    poll(lambda: len(key_ups(probe, VK_A)) >= 3, 10, "the keys did not reach the probe")
    # As Windows does at a logoff: every window is asked, then told.
    subprocess.run(["wine", "wineboot", "--end-session"], env=wine.env(), timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app.process.wait(20)
    recordings = list((app.folder / "recordings").glob("*.txt"))
    assert len(recordings) == 1
    lines = recordings[0].read_text("utf-8").splitlines()
    assert sum(1 for line in lines if '"vk": 65' in line) == 6
    log = (app.folder / "clicker.log").read_bytes().decode("utf-8")
    assert "EXIT " in log
    assert (app.folder / "clicker_config.json").exists()

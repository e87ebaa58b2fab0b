"""Nothing lost, nothing frozen: the user's settings and recordings survive files that cannot be
used or written, and the hooks keep working while the window's thread is busy or after the
system dropped them."""

import json
import os
import re
import time

import pytest

import control_ids as ids
import timing
from klikzo_app import TESTABLE, poll
from test_recording import RECORDING, hold_hotkey, open_recording, read_lines, saved_status, selected_name
from winebed import BUILD

VK_A, VK_B, VK_C = 0x41, 0x42, 0x43
VK_F8, VK_F9 = 0x77, 0x78


def log_text(app):
    path = app.folder / "clicker.log"
    return path.read_text(encoding="utf-8") if path.exists() else ""


@pytest.mark.parametrize("broken", [
    b'{"mode": "game", "hotkey_start": "F6", "hotkey_stop": "F7", "key_key": "SPACE", "key_count": "500",}',
    b'{"mode": "game", "key_count": "500"\x00}',
], ids=["trailing-comma", "nul-byte"])
def test_a_broken_settings_file_is_kept_and_the_user_told(start_klikzo, broken):
    app = start_klikzo(settings=broken)
    notice = app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("设置文件已损坏"))
    match = re.fullmatch(r"设置文件已损坏，已改名为 (clicker_config\.json\.\d{8}-\d{6}\.bad) 保留，本次使用默认设置", notice)
    assert match, notice
    kept = app.folder / match[1]
    assert kept.read_bytes() == broken
    app.close()
    assert kept.read_bytes() == broken  # still there, untouched, after the close
    assert app.settings()["mode"] == "office"  # this session's settings, the defaults
    assert "设置文件已损坏: " in log_text(app)
    assert [p.name for p in app.folder.glob("*.bad")] == [match[1]]


def test_a_recording_whose_file_is_read_only_is_saved_elsewhere(start_klikzo, start_probe, wine):
    app, probe = open_recording(start_klikzo, start_probe, select="mine.txt", recordings={"mine.txt": ""})
    target = app.folder / "recordings" / "mine.txt"
    os.chmod(target, 0o444)  # read-only, as Windows sees it
    hold_hotkey(wine, app, "F8", RECORDING)
    wine.xdotool("key", "a")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    wine.xdotool("keydown", "F9")
    try:
        box = app.msgbox(timeout=15)
    finally:
        wine.xdotool("keyup", "F9")
    assert box.icon == "warning"
    match = re.search(r"录制已另存为：\n(.+)$", box.text)
    assert match and "mine.txt 无法写入" in box.text, box.text
    app.press("ok")
    saved_as = match[1].rsplit("\\", 1)[-1]
    assert re.fullmatch(r"录制_\d{6}(_\d+)?\.txt", saved_as), saved_as
    status = app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("无法写入 mine.txt"))
    assert status == f"无法写入 mine.txt，录制已另存为 {saved_as}（2 条事件）"
    assert [e["vk"] for e in read_lines(app, saved_as)] == [VK_A, VK_A]
    assert selected_name(app) == saved_as
    os.chmod(target, 0o644)
    assert target.read_bytes() == b""
    assert "保存录制失败: mine.txt" in log_text(app)
    app.close()


def bench_send(wine, folder, *keys):
    """Presses keys as the user would (no marker) and gives the counter reading of each key-down."""
    result = wine.run(BUILD / "klikzo-bench.exe", ["send", *[hex(k) for k in keys], "--gap", "20"], cwd=folder)
    assert result.returncode == 0, result.stderr
    return [float(line.split()[1]) for line in result.stdout.split("\n") if line.strip()]


def absolute(probe, event):
    return float(probe.ready["qpc"]) + event.t


def test_f9_stops_the_engine_while_the_window_is_blocked(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", "--test-block-window=2500", exe=TESTABLE,
                       settings={"key_key": "B", "key_count": "0", "key_delay": "10"})
    probe = start_probe("--no-text-input")
    probe.focus()
    bench_send(wine, app.folder, VK_F8)  # the window's thread then sleeps for 2.5 s
    probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == VK_B, count=5)
    f9 = bench_send(wine, app.folder, VK_F9)[0]
    time.sleep(0.5)
    presses = [e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == VK_B]
    releases = [e for e in probe.events() if e.name == "WM_KEYUP" and e.wparam == VK_B]
    # The stop did not wait for the window, which sleeps for 2.5 s: the figure itself (within
    # 5 ms) goes to the timing report; a test asserts no timing.
    late = [absolute(probe, e) - f9 for e in presses if absolute(probe, e) > f9]
    assert late == [] or max(late) < 0.5, late
    last = max([absolute(probe, e) for e in presses + releases if absolute(probe, e) > f9], default=f9)
    timing.record("F9 to the job's last event, window blocked", 0, [(last - f9) * 1000])
    assert len(releases) == len(presses)  # and nothing is left down
    status = app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已停止"), timeout=10)  # the window catches up
    assert int(status.removeprefix("已停止（共 ").removesuffix(" 次）")) in (len(presses) - 1, len(presses))
    app.close()


def test_a_recording_keeps_what_is_typed_while_the_window_is_blocked(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2", "--test-block-window=2000", recordings={"r.txt": ""}, exe=TESTABLE)
    app.choose(ids.IDC_REC_LIST, 0)
    app.setcheck(ids.IDC_REC_RECORD_MODE, 1)
    probe = start_probe("--no-text-input")
    probe.focus()
    wine.xdotool("key", "F8")  # starts the recording, then the window's thread sleeps
    time.sleep(0.3)
    wine.xdotool("type", "--delay", "50", "abc")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)
    status = hold_hotkey(wine, app, "F9", saved_status)
    typed = [(e["v"], e["vk"]) for e in read_lines(app, "r.txt") if e["vk"] in (VK_A, VK_B, VK_C)]
    assert typed == [("DOWN", VK_A), ("UP", VK_A), ("DOWN", VK_B), ("UP", VK_B), ("DOWN", VK_C), ("UP", VK_C)]
    assert status.startswith("已保存 r.txt")
    app.close()


def test_hooks_the_system_dropped_are_put_back(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", "--test-drop-hooks=500", exe=TESTABLE,
                       settings={"key_key": "B", "key_count": "0", "key_delay": "50"})
    probe = start_probe("--no-text-input")
    time.sleep(1.0)  # the hooks are gone by now
    app.click(ids.IDC_KEY_START)  # the page's start button: F8 would not be heard
    probe.focus()
    poll(lambda: "全局钩子被系统移除，已重新安装" in log_text(app), 10, "the lost hooks were not noticed")
    wine.xdotool("key", "F9")  # heard again
    assert app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已停止"), timeout=10)
    app.close()

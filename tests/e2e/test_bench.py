"""klikzo-bench.exe, the Windows half of the timing run: its Sleep figures are in ms, its keys
arrive as a user's in the order and at the counter readings it prints."""

import re

import pytest

import control_ids as ids
from bench_tool import counter_now, run_bench, sent_keys
from klikzo_app import poll
from probe import SCAN_A, VK_A, make_lparam

VK_B, VK_F8 = 0x42, 0x77


def sent(result):
    assert result.returncode == 0, result.stderr
    return sent_keys(result.stdout)


def test_sleep_prints_the_length_of_each_call_in_ms(wine):
    result = run_bench(wine, "sleep", 20, 5)
    assert result.returncode == 0, result.stderr
    *lines, cpu = result.stdout.split("\n")[:-1]
    assert len(lines) == 5 and all(re.fullmatch(r"\d+\.\d{4}", line) for line in lines), lines
    # A Sleep is never cut short by half: a smaller figure would be in another unit.
    assert all(float(line) >= 10 for line in lines), lines
    assert re.fullmatch(r"cpu \d+\.\d", cpu), cpu  # the thread's CPU over the loop, ms


def test_wait_times_the_engines_own_wait_against_its_deadlines(wine):
    result = run_bench(wine, "wait", 20, 10)
    assert result.returncode == 0, result.stderr
    *lines, cpu, margins = result.stdout.split("\n")[:-1]
    assert len(lines) == 10, lines
    # How late each deadline was met, in ms: never early.
    assert all(re.fullmatch(r"\d+\.\d{4}", line) for line in lines), lines
    assert re.fullmatch(r"cpu \d+\.\d", cpu), cpu
    assert re.fullmatch(r"margins kernel \d+\.\d{3} nap \d+\.\d{3}", margins), margins


def test_handover_times_each_wake_up_of_both_kinds_in_ms(wine):
    result = run_bench(wine, "handover", 4, 5)
    assert result.returncode == 0, result.stderr
    lines = [line.split() for line in result.stdout.split("\n")[:-1]]
    assert [kind for kind, _ in lines] == ["std"] * 4 + ["klikzo"] * 4, lines
    # Some time, and well under a second: anything else would be another unit.
    assert all(re.fullmatch(r"\d+\.\d{4}", ms) and 0 < float(ms) < 1000 for _, ms in lines), lines


def test_send_presses_each_key_in_turn_at_the_times_it_prints(start_probe, wine):
    probe = start_probe("--no-text-input")
    probe.focus()
    before = counter_now(wine)
    keys = sent(run_bench(wine, "send", "0x41", VK_B, "--gap", 30, "--count", 2))
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_B, count=2)
    after = counter_now(wine)
    assert [vk for vk, _ in keys] == [VK_A, VK_B] * 2
    stamps = [t for _, t in keys]
    assert before < stamps[0] and stamps[-1] < after
    # Each key leaves on its deadline, never before.
    assert all(b - a >= 0.030 - 2e-6 for a, b in zip(stamps, stamps[1:])), stamps  # six decimals each
    pressed = [e for e in events if e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    assert [(e.name, e.wparam) for e in pressed] == [
        ("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A), ("WM_KEYDOWN", VK_B), ("WM_KEYUP", VK_B)] * 2
    assert pressed[0].lparam == make_lparam(1, SCAN_A)  # with the scan code a keyboard gives
    # Sent before it arrived, and arrived before the reading taken once it was seen.
    arrived = [float(probe.ready["qpc"]) + e.t for e in pressed if e.name == "WM_KEYDOWN"]
    assert all(s <= a <= after for s, a in zip(stamps, arrived)), (stamps, arrived, after)


def test_send_holds_each_key_for_the_time_asked(start_probe, wine):
    probe = start_probe("--no-text-input")
    probe.focus()
    sent(run_bench(wine, "send", "0x41", "--hold", 30, "--gap", 50, "--count", 3))
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A, count=3)
    pressed = [e for e in events if e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    assert [e.name for e in pressed] == ["WM_KEYDOWN", "WM_KEYUP"] * 3
    # Released after the hold, not at once; the median, as one late key-down under a loaded
    # Wine shortens the hold seen at the probe.
    holds = sorted(up.t - down.t for down, up in zip(pressed[::2], pressed[1::2]))
    assert holds[1] >= 0.025, holds


def test_send_with_a_keyboard_hook_of_its_own_still_passes_every_key_on(start_probe, wine):
    probe = start_probe("--no-text-input")
    probe.focus()
    result = run_bench(wine, "send", "0x41", VK_B, "--own-hook", "--sleep-only", "--hold", 20, "--gap", 40,
                       "--count", 2)
    assert [vk for vk, _ in sent(result)] == [VK_A, VK_B] * 2
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_B, count=2)
    pressed = [(e.name, e.wparam) for e in events if e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    assert pressed == [("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A), ("WM_KEYDOWN", VK_B), ("WM_KEYUP", VK_B)] * 2
    assert re.fullmatch(r"cpu \d+\.\d", result.stderr.strip()), result.stderr


def test_send_presses_a_mouse_buttons_code_as_that_button_where_the_pointer_is(start_probe, wine):
    probe = start_probe("--no-text-input")
    probe.focus()
    probe.move_to(60, 40)
    keys = sent(run_bench(wine, "send", "0x01", "0x02", "--hold", 20, "--gap", 40))
    assert [vk for vk, _ in keys] == [0x01, 0x02]
    events = probe.wait_for(lambda e: e.name == "WM_RBUTTONUP")
    pressed = [e for e in events if "BUTTON" in e.name or e.name.startswith("WM_KEY")]
    assert [(e.name, e.lparam) for e in pressed] == [
        (name, make_lparam(60, 40)) for name in ("WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN", "WM_RBUTTONUP")]


def test_clicks_clicks_each_step_at_its_point_held_and_spaced_as_asked(start_probe, wine):
    probe = start_probe("--no-text-input")
    probe.focus()
    x0, y0 = probe.origin
    points = [(40, 30), (120, 90)]
    steps = [f"{x0 + 40},{y0 + 30},30,60", f"{x0 + 120},{y0 + 90},5,90"]
    result = run_bench(wine, "clicks", *steps, "--count", 2, "--gap", 100)
    assert result.returncode == 0, result.stderr
    events = [e for e in probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=4) if "LBUTTON" in e.name]
    assert [(e.name, e.lparam) for e in events] == [
        (name, make_lparam(*point)) for point in points * 2 for name in ("WM_LBUTTONDOWN", "WM_LBUTTONUP")]
    gaps = [(b.t - a.t) * 1000 for a, b in zip(events, events[1:])]
    # Held 30, waited 60, held 5, waited 90 + the 100 between passes, held 30, waited 60, held 5; the
    # median error, as one stall of a loaded Wine moves two gaps.
    errors = sorted(abs(gap - asked) for gap, asked in zip(gaps, [30, 60, 5, 190, 30, 60, 5]))
    assert errors[3] < 5, gaps
    assert gaps[3] > 150, gaps  # the gap between passes


def test_f8_sent_without_a_marker_is_klikzos_start_hotkey(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "1", "key_delay": "0"})
    probe = start_probe("--no-text-input")
    probe.focus()
    sent(run_bench(wine, "send", VK_F8))
    final = app.wait_text(ids.IDC_STATUS, lambda t: re.fullmatch(r"已(完成|停止)（共 \d+ 次）", t))
    assert final == "已完成（共 1 次）"
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    # The hook took the press for the user's and withheld it; only its release went on.
    keys = [(e.name, e.wparam) for e in events if e.name in ("WM_KEYDOWN", "WM_KEYUP")]
    assert ("WM_KEYDOWN", VK_F8) not in keys
    assert [key for key in keys if key[1] != VK_F8] == [("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A)]
    poll(lambda: app.enabled(ids.IDC_KEY_START), 10, "the start button stayed disabled")
    app.close()


@pytest.mark.parametrize("args", [
    [], ["bogus"], ["now", "1"], ["sleep", "1"], ["sleep", "x", "1"], ["sleep", "1", "0"],
    ["send"], ["send", "A"], ["send", "255"], ["send", "0x41", "--gap"], ["send", "0x41", "--bogus"],
    ["send", "0x41", "--count", "0"], ["send", "0x41", "--hold", "50", "--gap", "40"],
    ["clicks"], ["clicks", "10,20,5"], ["clicks", "10,20,5,5,5"], ["clicks", "-1,20,5,5"], ["clicks", "10,20,5,5", "--count", "0"],
    ["clicks", "10,20,5,5", "--gap"],
    ["handover", "1"], ["handover", "0", "20"], ["handover", "5", "0"]])
def test_a_bad_command_line_exits_with_2_and_says_why(wine, args):
    result = run_bench(wine, *args)
    assert result.returncode == 2
    assert result.stderr.startswith("klikzo-bench: ")
    assert result.stdout == ""

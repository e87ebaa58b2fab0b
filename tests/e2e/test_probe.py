"""klikzo-probe.exe, the target window of the input tests: it must log the keys and clicks that
really reach it, with the right window, parameters and order, and say where it is."""

import re

import pytest

from bench_tool import counter_now
from probe import (MK_LBUTTON, SCAN_A, VK_A, VK_F4, VK_MENU, button_events, key_events, make_lparam,
                   rect_centre)


def test_ready_line_says_where_the_window_and_its_children_are(start_probe, wine):
    probe = start_probe()
    assert probe.lines()[0].startswith("READY ")
    # Wine draws the frame itself, so the X window is the whole window with the client area inside.
    geometry = wine.xdotool("getwindowgeometry", "--shell", probe.window)
    shown = {key: int(value) for key, value in (line.split("=", 1) for line in geometry.splitlines())}
    assert probe.ready["client_size"] == "400,300"
    x, y = probe.origin
    assert shown["X"] < x and x + 400 <= shown["X"] + shown["WIDTH"]
    assert shown["Y"] < y and y + 300 <= shown["Y"] + shown["HEIGHT"]
    assert probe.handle("hwnd") != 0
    assert probe.handle("edit") != 0 and probe.handle("richedit") != 0
    assert len({probe.handle("hwnd"), probe.handle("edit"), probe.handle("richedit")}) == 3
    assert probe.handle("static") == 0
    assert probe.handle("focus") == probe.handle("hwnd")


def test_ready_line_gives_time_zero_on_the_counter_that_other_programs_read(start_probe, wine):
    before = counter_now(wine)
    probe = start_probe()
    after = counter_now(wine)
    assert re.fullmatch(r"\d+\.\d{6}", probe.ready["qpc"])
    assert before < float(probe.ready["qpc"]) < after


def test_a_real_key_reaches_the_main_window_in_order(start_probe, wine):
    probe = start_probe()
    probe.focus()
    wine.xdotool("key", "a")
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    keys = key_events(events)
    assert [(e.name, e.wparam, e.window) for e in keys] == [
        ("WM_KEYDOWN", VK_A, "main"), ("WM_CHAR", ord("a"), "main"), ("WM_KEYUP", VK_A, "main")]
    down, _, up = keys
    assert down.lparam == make_lparam(1, SCAN_A)  # one repeat, scan code, key was up
    assert up.lparam == 0xC0000000 | make_lparam(1, SCAN_A)  # key was down and goes up
    assert [e.t for e in events] == sorted(e.t for e in events)


def test_a_real_click_is_logged_in_client_coordinates(start_probe, wine):
    probe = start_probe()
    probe.focus()
    probe.move_to(60, 40)
    wine.xdotool("click", "1")
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    assert [(e.name, e.wparam, e.lparam, e.window) for e in button_events(events)] == [
        ("WM_LBUTTONDOWN", MK_LBUTTON, make_lparam(60, 40), "main"),
        ("WM_LBUTTONUP", 0, make_lparam(60, 40), "main")]


@pytest.mark.parametrize("options, second_press", [((), "WM_LBUTTONDOWN"),
                                                   (("--double-clicks",), "WM_LBUTTONDBLCLK")])
def test_a_quick_second_click_is_a_double_click_only_when_asked(start_probe, wine, options, second_press):
    probe = start_probe(*options)
    probe.focus()
    probe.move_to(80, 50)
    wine.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=2)
    assert [e.name for e in button_events(events)] == [
        "WM_LBUTTONDOWN", "WM_LBUTTONUP", second_press, "WM_LBUTTONUP"]


def test_clicks_pass_over_the_hidden_edit_and_land_in_the_rich_edit(start_probe, wine):
    probe = start_probe()
    probe.focus()
    probe.move_to(*rect_centre(probe.ready["edit_rect"]))
    wine.xdotool("click", "1")
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    assert [e.window for e in button_events(events)] == ["main", "main"]

    left, top = (int(v) for v in probe.ready["richedit_rect"].split(",")[:2])
    probe.move_to(left + 30, top + 20)
    wine.xdotool("click", "1")
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP" and e.window == "richedit")
    down = [e for e in events if e.name == "WM_LBUTTONDOWN"][-1]
    border = 1  # WS_BORDER
    assert down.window == "richedit"
    assert down.lparam == make_lparam(30 - border, 20 - border)

    # The click gave the rich edit the focus.
    wine.xdotool("key", "a")
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    assert {e.window for e in key_events(events)} == {"richedit"}


@pytest.mark.parametrize("home", ["richedit", "edit"])
def test_the_focus_option_sends_keys_to_a_child(start_probe, wine, home):
    probe = start_probe("--focus", home)
    assert probe.handle("focus") == probe.handle(home)
    probe.focus()
    wine.xdotool("key", "a")
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_A)
    assert [(e.name, e.window) for e in key_events(events)] == [
        ("WM_KEYDOWN", home), ("WM_CHAR", home), ("WM_KEYUP", home)]


def test_without_text_inputs_there_is_only_a_label_and_it_lets_clicks_through(start_probe, wine):
    probe = start_probe("--no-text-input")
    assert probe.handle("edit") == 0 and probe.handle("richedit") == 0
    assert "edit_rect" not in probe.ready and "richedit_rect" not in probe.ready
    assert probe.handle("static") != 0
    probe.focus()
    x, y = rect_centre(probe.ready["static_rect"])
    probe.move_to(x, y)
    wine.xdotool("click", "1")
    events = probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    assert [(e.name, e.lparam, e.window) for e in button_events(events)] == [
        ("WM_LBUTTONDOWN", make_lparam(x, y), "main"), ("WM_LBUTTONUP", make_lparam(x, y), "main")]


def test_alt_f4_closes_the_probe_with_exit_code_zero(start_probe, wine):
    probe = start_probe(title="Klikzo Probe")  # the default title
    probe.focus()
    wine.xdotool("key", "alt+F4")
    assert probe.process.wait(20) == 0
    lines = probe.lines()
    assert re.fullmatch(r"\d+\.\d{6} EXIT code=0", lines[-1])
    assert [(e.name, e.wparam) for e in probe.events()][-2:] == [("WM_SYSKEYDOWN", VK_MENU),
                                                                 ("WM_SYSKEYDOWN", VK_F4)]
    assert wine.window_closed(probe.window)


@pytest.mark.parametrize("args", [[], ["--title"], ["probe.log", "--bogus"],
                                  ["probe.log", "--focus", "edit", "--no-text-input"]])
def test_a_bad_command_line_fails_before_it_writes_a_log(wine, args):
    exe = wine.install("klikzo-probe.exe")
    result = wine.run(exe, args, timeout=60)
    assert result.returncode == 2
    assert "klikzo-probe" in result.stderr
    assert not (exe.parent / "probe.log").exists()

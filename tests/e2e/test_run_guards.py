"""What watches over a run, end to end with real input: the user's mouse stops a run and the
run's own moves never do, a time limit ends it, a delayed start counts down and F9 cancels it;
and the options dialog "运行选项", from its button and the system menu, its fields saved and
back after a restart."""

import time

import pytest

import control_ids as ids
from klikzo_app import poll
from probe import VK_A
from test_extras import aim, button_events_of
from test_run_control import final_status, press_in_probe

OPTIONS = "运行选项"
RUN_OPTIONS_COMMAND = 0x20


def keys_of_a(probe):
    """The run's presses of A: the hotkeys' releases reach the probe too."""
    return [e for e in probe.events() if e.name in ("WM_KEYDOWN", "WM_KEYUP") and e.wparam == VK_A]


def dialog_shown(app):
    return app.driver("rect", window=OPTIONS)[0] == 0


def open_options(app, from_menu=False):
    if from_menu:
        app.call("sysmenu", RUN_OPTIONS_COMMAND)
    else:
        app.click(ids.IDC_RUN_OPTIONS)
    poll(lambda: dialog_shown(app), 10, "the options dialog did not open")


def fields(app):
    w = OPTIONS
    return {
        "stop": app.checked(ids.IDC_OPT_MOUSE_STOP, window=w),
        "px": app.text(ids.IDC_OPT_MOUSE_PX, window=w),
        "limit": app.text(ids.IDC_OPT_TIME_LIMIT, window=w),
        "delay": app.text(ids.IDC_OPT_START_DELAY, window=w),
        "schedule": app.checked(ids.IDC_OPT_SCHEDULE, window=w),
        "time": app.text(ids.IDC_OPT_SCHEDULE_TIME, window=w),
        "repeat": next(e.text for e in app.entries(ids.IDC_OPT_SCHEDULE_REPEAT, window=w) if e.selected),
        "start": next(e.text for e in app.entries(ids.IDC_OPT_SCHEDULE_PROFILE, window=w) if e.selected),
        "tray": app.checked(ids.IDC_OPT_TRAY, window=w),
    }


def test_the_options_dialog_saves_its_fields_and_shows_them_after_a_restart(start_klikzo, wine):
    app = start_klikzo(profiles={"挖矿.json": "{}"})
    open_options(app)
    assert fields(app) == {"stop": 0, "px": "30", "limit": "0", "delay": "0", "schedule": 0, "time": "09:00:00",
                           "repeat": "一次", "start": "当前页面", "tray": 0}
    assert [e.text for e in app.entries(ids.IDC_OPT_SCHEDULE_PROFILE, window=OPTIONS)] == ["当前页面", "挖矿"]
    assert [e.text for e in app.entries(ids.IDC_OPT_SCHEDULE_REPEAT, window=OPTIONS)] == \
        ["一次", "每天", "工作日（周一至周五）"]
    # A distance or a time can be typed only while its box is ticked.
    assert app.output("enabled", ids.IDC_OPT_MOUSE_PX, window=OPTIONS) == "0"
    app.bmclick(ids.IDC_OPT_MOUSE_STOP, window=OPTIONS)
    poll(lambda: app.output("enabled", ids.IDC_OPT_MOUSE_PX, window=OPTIONS) == "1", 10, "the distance stayed off")
    app.settext(ids.IDC_OPT_MOUSE_PX, "40", window=OPTIONS)
    app.settext(ids.IDC_OPT_TIME_LIMIT, "90", window=OPTIONS)  # not H:MM:SS
    app.settext(ids.IDC_OPT_START_DELAY, "3", window=OPTIONS)
    app.bmclick(ids.IDC_OPT_SCHEDULE, window=OPTIONS)
    poll(lambda: app.output("enabled", ids.IDC_OPT_SCHEDULE_TIME, window=OPTIONS) == "1", 10, "the time stayed off")
    app.settext(ids.IDC_OPT_SCHEDULE_TIME, "21:30:00", window=OPTIONS)
    app.choose(ids.IDC_OPT_SCHEDULE_REPEAT, 2, window=OPTIONS)
    app.choose(ids.IDC_OPT_SCHEDULE_PROFILE, 1, window=OPTIONS)
    app.bmclick(ids.IDC_OPT_TRAY, window=OPTIONS)
    app.press("ok", window=OPTIONS)
    # The first field that cannot be used is named with what it may hold; the dialog stays, on it.
    box = app.msgbox()
    assert (box.icon, box.text) == ("warning", "运行时长 必须是 0 或 时:分:秒，最长 99:59:59")
    app.press("ok")
    app.wait_msgbox_closed()
    assert dialog_shown(app)
    assert app.output("focus", window=OPTIONS).split()[0] == str(ids.IDC_OPT_TIME_LIMIT)
    app.settext(ids.IDC_OPT_TIME_LIMIT, "1:30:00", window=OPTIONS)
    app.press("ok", window=OPTIONS)
    poll(lambda: not dialog_shown(app), 10, "the options dialog stayed open")
    # Saved once the dialog has gone.
    poll(lambda: (app.folder / "clicker_config.json").exists() and "time_limit" in app.settings(), 10,
         "the options were not saved")
    saved = app.settings()
    assert {k: saved[k] for k in ("stop_on_mouse_move", "stop_on_mouse_move_px", "time_limit", "start_delay",
                                  "schedule", "schedule_time", "schedule_repeat", "schedule_profile", "tray")} == {
        "stop_on_mouse_move": True, "stop_on_mouse_move_px": "40", "time_limit": "1:30:00", "start_delay": "3",
        "schedule": True, "schedule_time": "21:30:00", "schedule_repeat": "weekdays", "schedule_profile": "挖矿",
        "tray": True}
    settings_file = (app.folder / "clicker_config.json").read_bytes()
    assert app.close() == 0

    again = start_klikzo(settings=settings_file, profiles={"挖矿.json": "{}"})
    open_options(again, from_menu=True)
    assert fields(again) == {"stop": 1, "px": "40", "limit": "1:30:00", "delay": "3", "schedule": 1,
                             "time": "21:30:00", "repeat": "工作日（周一至周五）", "start": "挖矿", "tray": 1}
    again.press("cancel", window=OPTIONS)
    poll(lambda: not dialog_shown(again), 10, "the options dialog stayed open")
    again.close()


def test_a_user_mouse_move_stops_the_run_and_a_small_one_does_not(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=0", settings={"mouse_count": "0", "mouse_delay": "10", "stop_on_mouse_move": True})
    probe = start_probe("--no-text-input")
    probe.focus()
    probe.move_to(60, 40)
    press_in_probe(wine, probe, "F8")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=5)
    wine.xdotool("mousemove_relative", "--", "20", "0")
    time.sleep(0.5)
    assert app.text(ids.IDC_STATUS).startswith("执行中")
    wine.xdotool("mousemove_relative", "--", "40", "0")  # 60 px from where the run found the pointer
    assert app.wait_text(ids.IDC_STATUS, lambda t: not t.startswith("执行中")) == "检测到鼠标移动，已停止"
    clicks = len(button_events_of(probe))
    time.sleep(0.3)
    assert len(button_events_of(probe)) == clicks  # over
    assert clicks % 2 == 0  # the last press released
    app.close()


# The run moves the pointer to its point for every click: its own moves never stop it.
@pytest.mark.parametrize("mode", ["office", "game"])
def test_two_hundred_clicks_at_a_point_all_complete_with_the_watch_on(start_klikzo, start_probe, wine, mode):
    app = start_klikzo("--tab=0", settings={"mode": mode, "mouse_count": "200", "mouse_delay": "5",
                                            "mouse_hold": "5", "stop_on_mouse_move": True})
    probe = start_probe("--no-text-input")
    aim(app, probe)
    probe.focus()
    probe.move_to(300, 250)  # the run starts far from its point
    press_in_probe(wine, probe, "F8")
    assert final_status(app, timeout=60).startswith("已完成（共 200 次")
    events = poll(lambda: (lambda found: found if len(found) >= 400 else None)(button_events_of(probe)), 20,
                  "not every click arrived")
    assert len([e for e in events if e.name == "WM_LBUTTONDOWN"]) == 200
    app.close()


def test_a_time_limit_ends_the_run_showing_the_time_left(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "0", "key_delay": "50",
                                            "time_limit": "0:00:03"})
    probe = start_probe()
    press_in_probe(wine, probe, "F8")
    started = time.monotonic()
    running = app.wait_text(ids.IDC_STATUS, lambda t: " · 剩余 0:00:0" in t)
    assert running.startswith("执行中… 已执行 ")
    assert final_status(app, timeout=20) == "已完成（到时）"
    assert 2.5 < time.monotonic() - started < 6
    presses = keys_of_a(probe)
    assert presses and presses[-1].name == "WM_KEYUP"  # released
    app.close()


def test_a_delayed_start_counts_down_and_f9_cancels_it(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "1", "start_delay": "5"})
    probe = start_probe()
    press_in_probe(wine, probe, "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t in ("5 秒后开始…", "4 秒后开始…"))
    app.wait_text(ids.IDC_STATUS, "3 秒后开始…")
    press_in_probe(wine, probe, "F9")
    assert app.wait_text(ids.IDC_STATUS, "已取消") == "已取消"
    time.sleep(3.5)
    assert not keys_of_a(probe)  # nothing went out, not even once the delay was over
    app.close()


def test_a_delayed_start_runs_once_its_countdown_is_over(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "1", "start_delay": "2"})
    probe = start_probe()
    press_in_probe(wine, probe, "F8")
    pressed = time.monotonic()
    app.wait_text(ids.IDC_STATUS, "1 秒后开始…")
    assert not keys_of_a(probe)
    assert final_status(app) == "已完成（共 1 次）"
    assert time.monotonic() - pressed >= 1.9
    assert [e.name for e in keys_of_a(probe)] == ["WM_KEYDOWN", "WM_KEYUP"]
    app.close()

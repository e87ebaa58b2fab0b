"""The start at a set time and the tray under Wine: a schedule a few seconds ahead starts the key
page's job at the probe and turns itself off; with the tray on, the icon is added (the testable
build logs every call to the shell), minimising hides the window, the icon's click and menu
commands (posted to the window as the shell and the menu would) show it, start and stop, a
TaskbarCreated broadcast adds the icon again and the close removes it."""

import math
import time

import control_ids as ids
from klikzo_app import TESTABLE, poll
from probe import VK_A
from test_run_control import final_status

WM_COMMAND = 0x0111
WM_SYSCOMMAND_MINIMIZE = 0xF020
UM_TRAY = 0x8000 + 12
WM_LBUTTONUP = 0x0202


def clock_in(seconds):
    """The local time a whole second at least `seconds` ahead, as the settings hold it."""
    at = math.ceil(time.time() + seconds)
    return time.strftime("%H:%M:%S", time.localtime(at)), time.strftime("%m-%d", time.localtime(at)), at


def key_downs(probe, vk):
    return [e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == vk]


def log_text(app):
    path = app.folder / "clicker.log"
    return path.read_text("utf-8") if path.exists() else ""


def test_a_start_at_a_set_time_runs_the_key_pages_job_once(start_klikzo, start_probe):
    when, day, at = clock_in(8)
    app = start_klikzo("--tab=1", settings={"key_key": "A", "key_count": "3", "key_delay": "50",
                                           "schedule": True, "schedule_time": when, "schedule_repeat": "once"})
    app.wait_text(ids.IDC_STATUS, f"定时启动：{day} {when}")
    probe = start_probe()
    probe.focus()
    assert not key_downs(probe, VK_A)
    poll(lambda: len(key_downs(probe, VK_A)) == 3, at - time.time() + 15, "the scheduled job did not press A")
    assert final_status(app) == "已完成（共 3 次）", "once: nothing armed after it"
    assert app.close() == 0
    assert "schedule" not in app.settings(), "once turned itself off: back to its default"
    assert app.settings()["schedule_time"] == when


def test_the_tray_icon_its_menu_minimising_and_a_restarted_shell(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", "--test-tray-log", exe=TESTABLE,
                       settings={"tray": True, "key_key": "A", "key_count": "0", "key_delay": "100"})
    poll(lambda: "托盘 NIM_ADD 成功" in log_text(app), 10, "the icon was not added")

    app.call("sysmenu", str(WM_SYSCOMMAND_MINIMIZE))
    poll(lambda: not app.state()["visible"], 10, "minimising did not hide the window into the tray")
    app.call("post", hex(UM_TRAY), "1", hex(WM_LBUTTONUP))
    poll(lambda: app.state()["visible"] and not app.state()["iconic"], 10, "a click on the icon did not show it")
    app.call("sysmenu", str(WM_SYSCOMMAND_MINIMIZE))
    poll(lambda: not app.state()["visible"], 10, "minimised again, it did not hide")
    app.call("post", hex(WM_COMMAND), str(ids.IDC_TRAY_SHOW), "0")
    poll(lambda: app.state()["visible"] and not app.state()["iconic"], 10, "显示窗口 did not show it")

    probe = start_probe()
    probe.focus()
    app.call("post", hex(WM_COMMAND), str(ids.IDC_TRAY_START), "0")
    poll(lambda: len(key_downs(probe, VK_A)) >= 2, 15, "启动 did not start the key page's job")
    app.call("post", hex(WM_COMMAND), str(ids.IDC_TRAY_STOP), "0")
    assert final_status(app).startswith("已停止")

    adds = log_text(app).count("托盘 NIM_ADD")
    app.call("broadcast", "TaskbarCreated")
    poll(lambda: log_text(app).count("托盘 NIM_ADD") > adds, 10, "TaskbarCreated did not add the icon again")

    app.call("post", hex(WM_COMMAND), str(ids.IDC_TRAY_EXIT), "0")
    poll(lambda: not app.running(), 20, "退出 did not close the program")
    assert app.process.wait(10) == 0
    assert "托盘 NIM_DELETE 成功" in log_text(app), "no icon left behind"
    assert app.settings()["tray"] is True, "the close saved the settings"


def test_without_the_option_no_icon_is_added(start_klikzo):
    app = start_klikzo("--tab=1", "--test-tray-log", exe=TESTABLE)
    app.call("sysmenu", str(WM_SYSCOMMAND_MINIMIZE))
    poll(lambda: app.state()["iconic"], 10, "the window did not minimise")
    assert app.state()["visible"], "minimised to the taskbar, not hidden"
    assert app.close() == 0
    assert "托盘" not in log_text(app)

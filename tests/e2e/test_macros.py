"""Macros with real presses in the probe: a bound key or button plays its recording once per
press while the macros are armed, and nothing once they are not."""

import json
import re
import time

import pytest

import control_ids as ids
import timing

VK_B, VK_C, VK_D = 0x42, 0x43, 0x44
ARMED_1_1 = "宏已启动：鼠标 1 项 / 键盘 1 项（按 F9 停止）"
NOTHING_BOUND = "还没有配置任何宏。\n请在「后执行」里选择录制文件，或到「录制混合」页点「绑定」。"
# The probe's log shows what the user pressed and what the replays played.
SHOWN = ("WM_KEYDOWN", "WM_KEYUP", "WM_LBUTTONDOWN")
# Whole texts only: a read while the line changes may catch the new text cut to the old length.
FINAL = r"已(完成|停止)（共 \d+ 次）|宏已停止"
# After each replay while armed, the line still says that the macros are.
REPLAYED_WHILE_ARMED = "宏已启动 · 上次：已完成"


def press_and_release(vk, up_at, scan):
    return "".join(json.dumps(e) + "\n" for e in [
        {"t": 0.05, "k": "key", "v": "DOWN", "vk": vk, "s": scan},
        {"t": up_at, "k": "key", "v": "UP", "vk": vk, "s": scan}])


def choose_text(app, control, text):
    app.choose(control, [e.text for e in app.entries(control)].index(text))


def settle():
    # Only time shows that nothing more comes; a fired macro plays within some 50 ms.
    time.sleep(0.6)


def seen(probe):
    """What reached the probe, without the hotkeys' releases and the user's key releases, whose
    place beside a replay is a matter of a few milliseconds."""
    return [(e.name, e.wparam) for e in probe.events() if e.name in SHOWN
            and e.wparam not in (0x77, 0x78) and not (e.name == "WM_KEYUP" and e.wparam == VK_B)]


def armed_probe(start_probe):
    probe = start_probe("--no-text-input")
    probe.focus()
    probe.move_to(50, 50)
    return probe


def test_bound_key_and_button_play_once_per_press_while_armed(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=3", recordings={"c.txt": press_and_release(VK_C, 0.6, 0x2E),
                                              "d.txt": press_and_release(VK_D, 0.07, 0x20)})
    # The page's lists as they stand count, not the settings.
    choose_text(app, 1173, "B")
    choose_text(app, 1174, "c.txt")
    choose_text(app, 1170, "d.txt")
    probe = armed_probe(start_probe)
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, ARMED_1_1)
    settings = app.settings()  # saved when they were armed
    assert (settings["macros"][3], settings["macro_files"][3], settings["macro_files"][0]) == ("B", "c.txt", "d.txt")

    wine.xdotool("key", "b")
    probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == VK_C)
    wine.xdotool("key", "b")  # while c.txt plays: dropped, not queued
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)
    app.wait_text(ids.IDC_STATUS, REPLAYED_WHILE_ARMED)
    wine.xdotool("click", "1")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_D)
    settle()
    assert seen(probe) == [
        ("WM_KEYDOWN", VK_B), ("WM_KEYDOWN", VK_C),  # the bound key itself still reaches the program
        ("WM_KEYDOWN", VK_B), ("WM_KEYUP", VK_C),
        ("WM_LBUTTONDOWN", 1), ("WM_KEYDOWN", VK_D), ("WM_KEYUP", VK_D)]
    downs = [e.t for e in probe.events() if e.name in ("WM_KEYDOWN", "WM_LBUTTONDOWN")]
    timing.record("macro: press to its first event (t 0.05)", 50,
                  [(downs[1] - downs[0]) * 1000, (downs[4] - downs[3]) * 1000])

    # A mode picked while armed counts from the next press: game mode sends scan codes, which
    # arrive as virtual key 0 under Wine.
    before = seen(probe)
    app.bmclick(ids.IDC_MODE_GAME)
    app.wait_text(ids.IDC_MODE_DESCRIPTION, lambda t: t.startswith("游戏模式："))
    # The radio took the focus to Klikzo. The X focus and a click give it back, as Wine sees it
    # too; the right button is not bound.
    probe.focus()
    wine.xdotool("click", "3")
    wine.xdotool("key", "b")
    played = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == 0)
    assert seen(probe) == before + [("WM_KEYDOWN", VK_B), ("WM_KEYDOWN", 0), ("WM_KEYUP", 0)]
    assert (played[-1].lparam >> 16) & 0xFF == 0x2E

    wine.xdotool("key", "F9")
    app.wait_text(ids.IDC_STATUS, "宏已停止")
    before = seen(probe)
    wine.xdotool("key", "b")
    wine.xdotool("click", "1")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=2)
    settle()
    assert seen(probe) == before + [("WM_KEYDOWN", VK_B), ("WM_LBUTTONDOWN", 1)]
    assert app.text(ids.IDC_STATUS) == "宏已停止"
    app.close()


def trigger_a_replay_that_holds_c(start_klikzo, start_probe, wine, up_at):
    """Armed with B on keyboard slot 2; B pressed; gives the moment C went down in the probe."""
    app = start_klikzo("--tab=3", recordings={"c.txt": press_and_release(VK_C, up_at, 0x2E)})
    choose_text(app, 1175, "B")
    choose_text(app, 1176, "c.txt")
    probe = armed_probe(start_probe)
    app.click(ids.IDC_MACRO_START_ALL)
    app.wait_text(ids.IDC_STATUS, "宏已启动：鼠标 0 项 / 键盘 1 项（按 F9 停止）")
    wine.xdotool("key", "b")
    pressed = probe.wait_for(lambda e: e.name == "WM_KEYDOWN" and e.wparam == VK_C)[-1]
    return app, probe, pressed.t


# F9 and the macro page's stop both end the replay and let go of C (else held for 30 s).
@pytest.mark.parametrize("stop, up_at, final", [("F9", 30, "已停止（共 0 次）"), (1181, 30, "宏已停止")],
                         ids=["stop-hotkey", "stop-all-button"])
def test_stopping_the_macros_during_a_triggered_replay(start_klikzo, start_probe, wine, stop, up_at, final):
    app, probe, pressed = trigger_a_replay_that_holds_c(start_klikzo, start_probe, wine, up_at)
    if stop == "F9":
        wine.xdotool("key", "F9")
    else:
        app.click(stop)
    assert app.wait_text(ids.IDC_STATUS, lambda t: re.fullmatch(FINAL, t), timeout=10) == final
    released = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)[-1]
    timing.record(f"macro: C held, stopped by {stop}", 0, [(released.t - pressed) * 1000])
    assert released.t - pressed < 5, f"C was let go {released.t - pressed:.2f} s after it went down"
    wine.xdotool("key", "b")
    probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_B, count=2)
    settle()
    assert seen(probe) == [("WM_KEYDOWN", VK_B), ("WM_KEYDOWN", VK_C), ("WM_KEYUP", VK_C), ("WM_KEYDOWN", VK_B)]
    app.close()


# The release of C goes through Klikzo's own hooks on the thread that waits for the engine: the
# wait must serve them, or the release waits for the hook time-out (and Windows drops such hooks).
def test_f9_lets_go_of_a_held_key_at_once(start_klikzo, start_probe, wine):
    app, probe, pressed = trigger_a_replay_that_holds_c(start_klikzo, start_probe, wine, 30)
    wine.xdotool("key", "F9")
    released = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == VK_C)[-1]
    app.close()
    assert released.t - pressed < 1.0, f"C was let go {released.t - pressed:.2f} s after it went down"


# The button goes down where the bound left button is pressed, on Klikzo's own window: the
# replay would type C into Klikzo and run on after the line says that the macros stopped.
def test_a_click_on_klikzos_own_stop_button_fires_no_mouse_macro(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=3", recordings={"c.txt": press_and_release(VK_C, 1.0, 0x2E)})
    choose_text(app, ids.IDC_MACRO_FILE_LEFT, "c.txt")
    probe = armed_probe(start_probe)
    app.click(ids.IDC_MACRO_START_ALL)
    app.wait_text(ids.IDC_STATUS, "宏已启动：鼠标 1 项 / 键盘 0 项（按 F9 停止）")
    app.point_at(ids.IDC_MACRO_STOP_ALL)
    wine.xdotool("mousedown", "1")
    time.sleep(0.5)  # a replay fired by the press would be under way now, and say so
    assert app.text(ids.IDC_STATUS) == "宏已启动：鼠标 1 项 / 键盘 0 项（按 F9 停止）"
    wine.xdotool("mouseup", "1")
    app.wait_text(ids.IDC_STATUS, "宏已停止")
    time.sleep(1.5)  # the replay, had it started, would have ended by now
    assert app.text(ids.IDC_STATUS) == "宏已停止"
    assert seen(probe) == []
    app.close()


GOOD = press_and_release(VK_C, 0.1, 0x2E)


# Which slots can be armed is judged natively (tests/unit/session); here, the
# real files of the recordings folder and the box.
@pytest.mark.parametrize("macros, files", [
    # A recording without events, and one whose lines are no event objects.
    ([None, None, None, "B", "不执行", "不执行"], ["empty.txt", "", "", "garbage.txt", "", ""]),
], ids=["empty-recordings"])
def test_nothing_to_arm_says_how_to_bind(start_klikzo, macros, files):
    settings = {"macros": macros, "macro_files": files} if macros else {}
    app = start_klikzo("--tab=3", settings=settings, recordings={
        "empty.txt": "", "garbage.txt": "[1]\n7\nnot json\n", "good.txt": GOOD})
    stored = (app.folder / "clicker_config.json").read_bytes()
    app.click(ids.IDC_MACRO_START_ALL)
    box = app.msgbox()
    assert (box.icon, box.text) == ("information", NOTHING_BOUND)
    app.press("ok")
    app.wait_msgbox_closed()
    assert app.text(ids.IDC_STATUS) == "未执行"
    assert (app.folder / "clicker_config.json").read_bytes() == stored  # nothing armed, nothing saved
    app.close()


def test_starting_a_page_job_disarms_the_macros_first(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=3", settings={
        "mouse_count": "1", "mouse_delay": "0", "key_count": "x",
        "macros": [None, None, None, "不执行", "不执行", "不执行"], "macro_files": ["d.txt", "", "", "", "", ""],
    }, recordings={"d.txt": press_and_release(VK_D, 0.07, 0x20)})
    probe = armed_probe(start_probe)
    app.click(ids.IDC_MACRO_START_ALL)
    app.wait_text(ids.IDC_STATUS, "宏已启动：鼠标 1 项 / 键盘 0 项（按 F9 停止）")
    # F8 on the key page: the macros are disarmed before its fields are looked at.
    app.tab(1)
    wine.xdotool("key", "F8")
    box = app.msgbox()
    assert (box.icon, box.text) == ("warning", "点击次数 必须是整数")
    assert app.text(ids.IDC_STATUS) == "宏已停止"
    app.press("ok")
    app.wait_msgbox_closed()

    app.tab(3)
    app.click(ids.IDC_MACRO_START_ALL)
    app.wait_text(ids.IDC_STATUS, "宏已启动：鼠标 1 项 / 键盘 0 项（按 F9 停止）")
    # The mouse page's own button: disarmed, then its click lands in the probe.
    app.tab(0)
    app.click(ids.IDC_MOUSE_START)
    app.wait_text(ids.IDC_STATUS, "已完成（共 1 次）")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
    wine.xdotool("click", "1")
    probe.wait_for(lambda e: e.name == "WM_LBUTTONUP", count=2)
    settle()
    assert seen(probe) == [("WM_LBUTTONDOWN", 1)] * 2  # the job's click, then the user's: no D
    assert app.text(ids.IDC_STATUS) == "已完成（共 1 次）"
    app.close()

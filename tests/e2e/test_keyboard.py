"""The keyboard as a Windows user expects it: Esc closes a dropped list and nothing else, Enter on
the window's own controls does nothing, Alt+F4 closes wherever the focus is, and Tab walks the
window in a sensible order."""

import time

import pytest

from klikzo_app import poll

KEY_FIELD, KEY_COUNT, KEY_DELAY, KEY_START, KEY_STOP = 1121, 1124, 1127, 1130, 1131
KEY_JITTER, KEY_HOLD = 1132, 1133
MOUSE_ACTION = 1101
START_HOTKEY, STOP_HOTKEY, HOLD_TO_RUN, SAVE_HOTKEYS, OFFICE, TABS = 1011, 1013, 1015, 1014, 1003, 1007
PROFILE, PROFILE_MENU = 1251, 1250
RUN_OPTIONS = 1301


def focused(app):
    return int(app.output("focus").split()[0])


def focus_window(wine, app):
    window = wine.wait_window("Klikzo")
    wine.xdotool("windowfocus", "--sync", window)
    return window


def press(wine, app, key):
    """Presses a focus-moving key and waits until the focus has moved: X delivers the key to
    Wine after xdotool returns, so a look at once may still see the old focus."""
    before = focused(app)
    wine.xdotool("key", key)
    poll(lambda: focused(app) != before, 5, f"{key} did not move the focus from {before}")


def tab_until(wine, app, control, limit=30):
    for _ in range(limit):
        if focused(app) == control:
            return
        press(wine, app, "Tab")
    raise AssertionError(f"Tab never reached control {control}")


def test_tab_walks_the_window_in_order(start_klikzo, wine):
    app = start_klikzo("--tab=1")
    focus_window(wine, app)
    tab_until(wine, app, OFFICE)
    order = []
    for _ in range(16):
        order.append(focused(app))
        press(wine, app, "Tab")
    # The mode, the profile beside it, the tabs, the page that shows, then the hotkey row, the options
    # button last (it sits apart, above the mode, which keeps the first focus), and round again.
    assert order == [OFFICE, PROFILE, PROFILE_MENU, TABS, KEY_FIELD, KEY_COUNT, KEY_DELAY, KEY_JITTER, KEY_HOLD,
                     KEY_START, KEY_STOP, START_HOTKEY, STOP_HOTKEY, HOLD_TO_RUN, SAVE_HOTKEYS, RUN_OPTIONS]
    assert focused(app) == OFFICE  # round again
    press(wine, app, "shift+Tab")
    assert focused(app) == RUN_OPTIONS
    press(wine, app, "shift+Tab")
    assert focused(app) == SAVE_HOTKEYS
    press(wine, app, "shift+Tab")
    assert focused(app) == HOLD_TO_RUN
    app.close()


@pytest.mark.parametrize("tab", [0, 2, 3])
def test_tab_walks_every_other_page_in_reading_order(start_klikzo, wine, tab):
    app = start_klikzo(f"--tab={tab}")
    focus_window(wine, app)
    tab_until(wine, app, TABS)
    press(wine, app, "Tab")
    walked = []
    while focused(app) != START_HOTKEY:
        assert len(walked) < 40, walked
        walked.append(focused(app))
        press(wine, app, "Tab")
    assert walked and len(set(walked)) == len(walked), walked
    # Row by row, and left to right within a row (a row: tops within a few pixels).
    rects = [app.item_rect(control) for control in walked]
    for (a, b), pair in zip(zip(rects, rects[1:]), zip(walked, walked[1:])):
        same_row = abs(a[1] - b[1]) <= 6
        assert (same_row and b[0] > a[0]) or (not same_row and b[1] > a[1]), (pair, a, b)
    app.close()


def test_escape_closes_a_dropped_list_and_nothing_else(start_klikzo, wine):
    app = start_klikzo("--tab=0")
    focus_window(wine, app)
    tab_until(wine, app, MOUSE_ACTION)
    wine.xdotool("key", "alt+Down")  # drops the list, as F4 does
    poll(lambda: app.output("dropped", MOUSE_ACTION) == "1", 5, "the list did not drop")
    wine.xdotool("key", "Escape")
    poll(lambda: app.output("dropped", MOUSE_ACTION) == "0", 5, "Esc did not close the list")
    wine.xdotool("key", "Escape")  # with nothing dropped: nothing at all
    time.sleep(0.5)
    assert app.running()
    assert not app.msgbox_open()
    assert focused(app) == MOUSE_ACTION
    app.close()


def test_enter_on_the_windows_own_controls_does_nothing(start_klikzo, wine):
    app = start_klikzo("--tab=1")
    focus_window(wine, app)
    tab_until(wine, app, SAVE_HOTKEYS)
    wine.xdotool("key", "Return")
    time.sleep(0.8)
    assert not app.msgbox_open()  # the hotkeys were not saved
    assert not (app.folder / "clicker_config.json").exists()
    assert app.running()
    app.close()


def test_alt_f4_closes_even_from_the_key_field(start_klikzo, wine):
    app = start_klikzo("--tab=1")
    focus_window(wine, app)
    tab_until(wine, app, KEY_FIELD)  # where every other key is captured as the key to press
    wine.xdotool("key", "alt+F4")
    assert app.process.wait(15) == 0
    assert "EXIT " in (app.folder / "clicker.log").read_text(encoding="utf-8")

"""An endless key job of Klikzo's into the probe, as the tests of a real desktop's edges start it:
D pressed every 130 ms (held 30, 100 between), until the stop hotkey."""

import time

import control_ids as ids
from klikzo_app import poll
from probe import key_events

VK_D = 0x44
ENDLESS_D = {"key_key": "D", "key_count": "0", "key_delay": "100"}


def key_downs(probe, vk=VK_D):
    return [e for e in key_events(probe.events()) if e.name == "WM_KEYDOWN" and e.wparam == vk]


def key_ups(probe, vk=VK_D):
    return [e for e in key_events(probe.events()) if e.name == "WM_KEYUP" and e.wparam == vk]


def start_endless_key_job(start_klikzo, start_probe, wine):
    """Klikzo on the key page and the probe in front, the job started with F8 and under way."""
    app = start_klikzo("--tab=1", settings=ENDLESS_D)
    probe = start_probe()
    probe.focus()
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中"))
    try:
        poll(lambda: len(key_downs(probe)) >= 5, 5, "the presses did not begin")
    except AssertionError:
        # The first window of a new bed may not have had the focus yet: the presses went elsewhere.
        probe.focus()
        poll(lambda: len(key_downs(probe)) >= 5, 10, "the presses did not begin")
    return app, probe


def stop_with_f9(app, probe, wine, all_in_probe=True):
    """Presses F9 in the probe; gives the final status once no press follows and, when every press
    went to the probe (`all_in_probe`), every press was released."""
    probe.focus()
    wine.xdotool("key", "F9")
    final = app.wait_text(ids.IDC_STATUS, lambda t: not t.startswith("执行中"))
    # What was on its way to the probe as the stop came has arrived by then.
    time.sleep(0.3)
    stopped = len(key_downs(probe))
    assert not all_in_probe or len(key_ups(probe)) == stopped
    time.sleep(0.5)
    assert len(key_downs(probe)) == stopped
    return final

"""What other programs post to Klikzo's window: every message number of its own, with made-up
values, from another process, while idle and while a job runs, starts nothing, stops nothing and
crashes nothing. Its own messages travel inside the process."""

import time

import control_ids as ids
from klikzo_app import poll
from probe import key_events

WM_APP = 0x8000
OWN_MESSAGES = range(WM_APP + 1, WM_APP + 11)
# Values a pointer or a count could not be: nothing, small numbers, the top of the range.
MADE_UP = [(0, 0), (1, 1), (0x41, 0x12345678), (0xFFFFFFFF, 0xDEADBEEF), (2, 0x7FFFFFFFFFFF)]
KEY_JOB = {"key_key": "D", "key_count": "0", "key_delay": "100"}


def post_every_message(app):
    """Posts each message with each made-up value pair; gives how many were posted."""
    for message in OWN_MESSAGES:
        for wparam, lparam in MADE_UP:
            app.call("post", hex(message), hex(wparam), hex(lparam))
    return len(OWN_MESSAGES) * len(MADE_UP)


VK_D = 0x44


def d_events(probe, name):
    return [e for e in key_events(probe.events()) if e.name == name and e.wparam == VK_D]


def presses(probe):
    return d_events(probe, "WM_KEYDOWN")


def test_posted_while_idle_nothing_starts_and_nothing_breaks(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings=KEY_JOB)
    probe = start_probe()
    probe.focus()
    idle = app.wait_text(ids.IDC_STATUS, lambda t: t != "")
    posted = post_every_message(app)
    time.sleep(1.5)
    assert posted == 50
    assert app.running()
    assert app.text(ids.IDC_STATUS) == idle
    assert presses(probe) == []
    assert app.enabled(ids.IDC_KEY_START)
    # The hotkeys still work afterwards: the hooks were neither doubled nor lost.
    probe.focus()
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中"))
    wine.xdotool("key", "F9")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已停止"))
    assert app.close() == 0


def test_posted_while_a_job_runs_it_runs_on_until_the_stop_hotkey(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings=KEY_JOB)
    probe = start_probe()
    probe.focus()
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中"))
    post_every_message(app)
    before = len(presses(probe))
    poll(lambda: len(presses(probe)) >= before + 5, 10, "the job did not go on after the posts")
    assert app.text(ids.IDC_STATUS).startswith("执行中")
    probe.focus()
    wine.xdotool("key", "F9")
    final = app.wait_text(ids.IDC_STATUS, lambda t: t.startswith(("已停止", "已完成", "出错")))
    assert final.startswith("已停止")
    stopped_at = len(presses(probe))
    time.sleep(0.5)
    assert len(presses(probe)) == stopped_at
    # Nothing is left down: every press was released.
    assert len(d_events(probe, "WM_KEYUP")) == stopped_at
    assert app.close() == 0

"""What other programs post to Klikzo's window: every message number of its own, with made-up
values, from another process, while idle and while a job runs, starts nothing, stops nothing and
crashes nothing. Its own messages travel inside the process."""

import time

import control_ids as ids
from endless_job import ENDLESS_D, key_downs, start_endless_key_job, stop_with_f9
from klikzo_app import poll

WM_APP = 0x8000
OWN_MESSAGES = range(WM_APP + 1, WM_APP + 11)
# Values a pointer or a count could not be: nothing, small numbers, the top of the range.
MADE_UP = [(0, 0), (1, 1), (0x41, 0x12345678), (0xFFFFFFFF, 0xDEADBEEF), (2, 0x7FFFFFFFFFFF)]


def post_every_message(app):
    """Posts each message with each made-up value pair; gives how many were posted."""
    for message in OWN_MESSAGES:
        for wparam, lparam in MADE_UP:
            app.call("post", hex(message), hex(wparam), hex(lparam))
    return len(OWN_MESSAGES) * len(MADE_UP)


def test_posted_while_idle_nothing_starts_and_nothing_breaks(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1", settings=ENDLESS_D)
    probe = start_probe()
    probe.focus()
    idle = app.wait_text(ids.IDC_STATUS, lambda t: t != "")
    posted = post_every_message(app)
    time.sleep(1.5)
    assert posted == 50
    assert app.running()
    assert app.text(ids.IDC_STATUS) == idle
    assert key_downs(probe) == []
    assert app.enabled(ids.IDC_KEY_START)
    # The hotkeys still work afterwards: the hooks were neither doubled nor lost.
    probe.focus()
    wine.xdotool("key", "F8")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("执行中"))
    wine.xdotool("key", "F9")
    app.wait_text(ids.IDC_STATUS, lambda t: t.startswith("已停止"))
    assert app.close() == 0


def test_posted_while_a_job_runs_it_runs_on_until_the_stop_hotkey(start_klikzo, start_probe, wine):
    app, probe = start_endless_key_job(start_klikzo, start_probe, wine)
    post_every_message(app)
    before = len(key_downs(probe))
    poll(lambda: len(key_downs(probe)) >= before + 5, 10, "the job did not go on after the posts")
    assert app.text(ids.IDC_STATUS).startswith("执行中")
    assert stop_with_f9(app, probe, wine).startswith("已停止")
    assert app.close() == 0

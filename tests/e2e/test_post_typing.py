"""Post mode types what the recorded modifiers made: a recording of "Hello, World!" typed with
Shift, replayed into Wine's Notepad, which translates each posted key with its own keyboard
state (where no posted Shift is down), reads back exactly as it was typed."""

import json
import subprocess

import pytest

import control_ids as ids
from klikzo_app import poll
from test_run_control import final_status

NOTEPAD_TITLE = "Untitled - Notepad"
SHIFT, COMMA, SPACE = 0xA0, 0xBC, 0x20


def typing(text):
    """The key events of typing `text` on a US keyboard, Shift held around each capital and '!'."""
    shifted = {"!": ord("1")}
    plain = {",": COMMA, " ": SPACE}
    keys = []
    for char in text:
        if char.isupper() or char in shifted:
            vk = shifted.get(char, ord(char))
            keys += [(SHIFT, "DOWN"), (vk, "DOWN"), (vk, "UP"), (SHIFT, "UP")]
        else:
            vk = plain.get(char, ord(char.upper()))
            keys += [(vk, "DOWN"), (vk, "UP")]
    return "".join(json.dumps({"t": round(0.02 * i, 3), "k": "key", "v": v, "vk": vk}) + "\n"
                   for i, (vk, v) in enumerate(keys))


@pytest.fixture
def start_notepad(wine):
    """start_notepad() -> the X window of a new Notepad, which takes the focus as it opens."""
    started = []

    def start():
        errors = wine.work / "stderr"
        errors.mkdir(parents=True, exist_ok=True)
        with open(errors / "notepad.txt", "ab") as err:
            started.append(subprocess.Popen(["wine", "notepad"], env=wine.env(), cwd=wine.work,
                                            stdout=subprocess.DEVNULL, stderr=err))
        return wine.wait_window(NOTEPAD_TITLE)

    yield start
    for process in started:
        process.kill()
        process.wait(10)


def test_a_post_mode_replay_types_hello_world_into_notepad(start_klikzo, start_notepad, wine):
    app = start_klikzo("--tab=2", settings={"mode": "post"}, recordings={"hello.txt": typing("Hello, World!")})
    app.choose(ids.IDC_REC_LIST, 0)
    # Opened after Klikzo, so that it is in front with the focus in its text.
    notepad = start_notepad()
    wine.xdotool("windowfocus", "--sync", notepad)
    wine.xdotool("key", "F8")
    assert final_status(app) == "已完成（共 1 次）"
    # The last key, Shift+1, is the last to arrive, whatever it made.
    typed = poll(lambda: (lambda text: text if text[-1:] in ("!", "1") else None)(
        app.output("windowtext", NOTEPAD_TITLE, "Edit")), 10, "the typing did not reach Notepad")
    assert typed == "Hello, World!"
    app.close()


def test_a_window_that_reads_keys_still_gets_every_key_and_each_character_once(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=2", settings={"mode": "post"}, recordings={"hi.txt": typing("Hi, Al!")})
    app.choose(ids.IDC_REC_LIST, 0)
    probe = start_probe()
    probe.focus()
    wine.xdotool("key", "F8")
    assert final_status(app) == "已完成（共 1 次）"
    events = probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == SHIFT, count=3)
    downs = [e.wparam for e in events if e.name == "WM_KEYDOWN"]
    assert downs == [SHIFT, ord("H"), ord("I"), COMMA, SPACE, SHIFT, ord("A"), ord("L"), SHIFT, ord("1")]
    assert "".join(chr(e.wparam) for e in events if e.name == "WM_CHAR") == "Hi, Al!"
    app.close()

"""Post mode types what the recorded modifiers made: a recording of "Hello, World!" typed with
Shift, replayed into Wine's Notepad, which translates each posted key with its own keyboard
state (where no posted Shift is down), reads back exactly as it was typed."""

import json
import subprocess

import pytest

import control_ids as ids
import timing
from klikzo_app import poll
from test_run_control import final_status

NOTEPAD_TITLE = "Untitled - Notepad"
SHIFT, COMMA, SPACE = 0xA0, 0xBC, 0x20
KEY_GAP_MS = 20


def keys_typing(text):
    """(key code, "DOWN" or "UP") of typing `text` on a US keyboard, Shift held around each
    capital and '!'."""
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
    return keys


def typing(text):
    """A recording of typing `text`, one key event every KEY_GAP_MS."""
    return "".join(json.dumps({"t": round(KEY_GAP_MS / 1000 * i, 3), "k": "key", "v": v, "vk": vk}) + "\n"
                   for i, (vk, v) in enumerate(keys_typing(text)))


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
    text = "Hi, Al! " * 8
    app = start_klikzo("--tab=2", settings={"mode": "post"}, recordings={"hi.txt": typing(text)})
    app.choose(ids.IDC_REC_LIST, 0)
    probe = start_probe()
    probe.focus()
    wine.xdotool("key", "F8")
    assert final_status(app) == "已完成（共 1 次）"
    recorded = keys_typing(text)
    keys = [e for e in probe.wait_for(lambda e: e.name == "WM_KEYUP" and e.wparam == SPACE, count=text.count(" "))
            if e.name in ("WM_KEYDOWN", "WM_KEYUP", "WM_CHAR") and e.wparam != 0x77]  # not F8's release
    assert [e.wparam for e in keys if e.name == "WM_KEYDOWN"] == [vk for vk, v in recorded if v == "DOWN"]
    assert "".join(chr(e.wparam) for e in keys if e.name == "WM_CHAR") == text
    # Figures: a typed key goes out on its deadline as a plain one does.
    moves = [e for e in keys if e.name != "WM_CHAR"]
    for kind, typed in (("typed", True), ("plain", False)):
        timing.record(f"post replay key-down ({kind})", KEY_GAP_MS,
                      [(key.t - before.t) * 1000 for before, key in zip(moves, moves[1:])
                       if key.name == "WM_KEYDOWN" and bool(key.lparam & 0x80000000) == typed])
    app.close()

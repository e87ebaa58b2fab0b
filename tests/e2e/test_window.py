"""klikzo.exe starts under Wine, shows its window, and Alt+F4 closes it the orderly way."""

import re

import control_ids as ids
from klikzo_app import prepare_folder, Klikzo


def test_alt_f4_closes_the_program_with_its_exit_record(wine):
    exe = prepare_folder(wine)
    process = wine.spawn(exe)
    try:
        app = Klikzo(wine, process, exe.parent)
        # The focus goes to a hotkey field first: the key page's key field would take Alt and F4
        # as the key to press, and Wine's drop-down lists take F4 even with Alt.
        app.point_at(ids.IDC_START_HOTKEY)
        wine.xdotool("click", "1")
        wine.xdotool("key", "alt+F4")
        assert process.wait(20) == 0
    finally:
        if process.poll() is None:
            process.kill()
    log = (exe.parent / "clicker.log").read_bytes().decode("utf-8")
    assert re.fullmatch(r"EXIT [-: \d]{19}\r\n\r\n", log)
    assert (exe.parent / "clicker_config.json").exists()

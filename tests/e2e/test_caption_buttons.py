"""The test bed looks like Windows: the caption buttons that Wine draws show their glyphs, not the
letters that stand for them in the Marlett font."""

import time

from caption_buttons import button_faces, close_problem, grey_pixels, minimise_problem
from winebed import ROOT

SHOT = ROOT / "build" / "shots" / "caption-buttons.png"


def problems(faces):
    if len(faces) != 3:  # minimise, maximise (greyed), close
        return [f"{len(faces)} buttons, not 3"]
    found = []
    for name, problem in (("minimise", minimise_problem(faces[0])), ("close", close_problem(faces[-1]))):
        if problem:
            found.append(f"{name}: {problem}")
    return found


def test_minimise_and_close_buttons_show_a_bar_and_an_x(wine, start_klikzo):
    app = start_klikzo()
    rect = app.rect()
    left, top, right, _ = rect.window
    middle = (left + right) // 2
    # The right half of the caption: its buttons, and none of its text.
    band = (middle, top, right - middle, rect.client_origin[1] - top)
    deadline = time.time() + 15
    while True:
        # A window is shown before its frame is painted: look again until the picture settles.
        found = problems(button_faces(grey_pixels(wine.screenshot(SHOT), *band)))
        if not found or time.time() > deadline:
            break
        time.sleep(0.5)
    assert not found, f"the caption buttons in {SHOT}: {'; '.join(found)}"

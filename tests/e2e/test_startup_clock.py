"""klikzo-startup-clock.exe and the X stamp of `./dev bench startup`: a start is stamped before its
window's map, the program is closed afterwards, and a window that never shows is given up on."""

from klikzo_app import poll
from startup_clock import counter_clock, start_and_close
from winebed import BUILD

TITLE = "Klikzo Minimal Dialog"


def gone(wine, title):
    """Waits until no window titled `title` is on the screen: X unmaps it as its process ends."""
    poll(lambda: wine.xdotool("search", "--onlyvisible", "--name", f"^{title}$", check=False) == "", 10,
         f"a window titled {title!r} stayed on the screen")


def test_a_start_is_stamped_before_its_window_appears_and_the_program_then_closes(wine):
    counter = counter_clock(wine)
    start = start_and_close(wine, wine.install("klikzo-startup-clock.exe"),
                            wine.install("klikzo-minimal-dialog.exe"), TITLE, counter)
    assert start.returncode == 0, start.stderr
    assert start.mapped is not None, "no map of the dialog's window seen on X"
    assert start.launched < start.mapped and start.launched < start.polled
    assert start.ended == "0"  # WM_CLOSE ended the dialog, as a click on its close button would
    gone(wine, TITLE)


def test_a_window_that_never_shows_is_given_up_on_and_its_program_ended(wine):
    counter = counter_clock(wine)
    start = start_and_close(wine, wine.install("klikzo-startup-clock.exe"),
                            wine.install("klikzo-minimal-dialog.exe"), "No Such Window", counter, timeout=2)
    assert start.returncode == 1
    assert "no window titled as asked within 2 s" in start.stderr
    assert start.mapped is None
    gone(wine, TITLE)


def test_a_bad_command_line_is_refused(wine):
    clock = wine.install("klikzo-startup-clock.exe")
    result = wine.run(clock, ["--poll", "0", "Title", str(BUILD / "x.exe")])
    assert result.returncode == 2
    assert result.stderr.startswith("klikzo-startup-clock: bad option")

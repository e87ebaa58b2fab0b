"""klikzo.exe starts under Wine, shows its window and closes cleanly."""


def test_program_shows_its_window_and_closes(wine, tmp_path):
    exe = wine.install("klikzo.exe")
    process = wine.spawn(exe)
    try:
        window = wine.wait_window("Klikzo")
        geometry = wine.xdotool("getwindowgeometry", window)
        assert "Geometry:" in geometry
        wine.screenshot(tmp_path / "window.png")
        wine.xdotool("windowfocus", "--sync", window)
        wine.xdotool("key", "--window", window, "alt+F4")
        assert process.wait(20) == 0
    finally:
        if process.poll() is None:
            process.kill()

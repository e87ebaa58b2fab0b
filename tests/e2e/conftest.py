import pytest

from klikzo_app import start_klikzo  # noqa: F401  (a fixture for every test module)
from probe import start_probe  # noqa: F401  (a fixture for every test module)
from winebed import WineBed


@pytest.fixture(scope="session")
def wine():
    bed = WineBed().start()
    yield bed
    bed.stop()


def pytest_terminal_summary(terminalreporter):
    import timing
    text = timing.report()
    if text:
        terminalreporter.write_sep("-", f"timing (also in {timing.REPORT})")
        terminalreporter.write(text)

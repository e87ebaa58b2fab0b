import pytest

from klikzo_app import start_klikzo  # noqa: F401  (a fixture for every test module)
from probe import start_probe  # noqa: F401  (a fixture for every test module)
import winebed
from winebed import WineBed


@pytest.fixture(scope="session")
def wine():
    bed = WineBed().start()
    yield bed
    bed.stop()


@pytest.fixture(autouse=True)
def _stderr_of_the_test():
    winebed.STDERR_OF_THIS_TEST.clear()
    yield


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """A failing test shows what its programs and Wine wrote to stderr."""
    outcome = yield
    report = outcome.get_result()
    if report.failed:
        for label, text in winebed.stderr_texts():
            report.sections.append((f"stderr of {label}", text))


def pytest_terminal_summary(terminalreporter):
    import timing
    text = timing.report()
    if text:
        terminalreporter.write_sep("-", f"timing (also in {timing.REPORT})")
        terminalreporter.write(text)

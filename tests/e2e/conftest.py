import pytest

from winebed import WineBed


@pytest.fixture(scope="session")
def wine():
    bed = WineBed().start()
    yield bed
    bed.stop()

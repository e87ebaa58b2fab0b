"""How the timing run reads klikzo-stall-watch and decides which samples fell near a stall of the
machine. Plain Python: no Wine."""

import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "bench"))

from machine_stalls import Watch  # noqa: E402

# cpu 1 is out for 30 ms up to 10.030; cpu 0 for 1.5 ms up to 10.010, and for 0.4 ms (not counted)
# up to 10.100.
OUTPUT = """WATCH cpus=2 policy=fifo period_us=1000 threshold_us=250
STALL cpu=0 at=10.010000 late_ms=1.500
STALL cpu=1 at=10.030000 late_ms=30.000
STALL cpu=0 at=10.100000 late_ms=0.400
TOTAL cpu=0 ticks=5000
TOTAL cpu=1 ticks=4990
"""


def test_the_header_totals_and_stalls_are_read():
    watch = Watch(OUTPUT)
    assert (watch.policy, watch.threshold_ms, watch.ticks) == ("fifo", 0.25, {0: 5000, 1: 4990})
    assert [(s.cpu, round(s.start, 4), s.end) for s in watch.stalls] == [
        (0, 10.0085, 10.010), (1, 10.000, 10.030), (0, 10.0996, 10.100)]
    assert (watch.count(1), watch.count(2), watch.count(1, cpu=0), watch.count(0.25)) == (2, 1, 1, 3)


@pytest.mark.parametrize("first, last, near", [
    (10.001, 10.004, True),   # cpu 1's long stall overlaps it, though cpu 0's, which ends first, does not
    (10.020, 10.025, True),   # inside the long stall
    (10.032, 10.040, True),   # begins within 3 ms of a stall's end
    (10.034, 10.040, False),  # begins later than that
    (10.090, 10.110, False),  # only a stall under 1 ms
    (9.980, 9.995, False),    # ends before any stall began
])
def test_a_sample_is_near_a_stall_of_a_millisecond_or_more_that_overlaps_it(first, last, near):
    assert Watch(OUTPUT).near(first, last) is near


def test_the_stalls_of_a_stretch_of_time_are_those_that_ended_in_it():
    watch = Watch(OUTPUT)
    assert [s.cpu for s in watch.ending_between(10.010, 10.100, 1)] == [0, 1]
    assert [s.cpu for s in watch.ending_between(10.011, 10.100, 0.25)] == [1, 0]
    assert watch.ending_between(10.031, 10.099, 0.25) == []

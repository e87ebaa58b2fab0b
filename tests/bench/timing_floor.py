"""The floor any program meets on this machine under Wine, beside which the timing run's rows are
read: plain Sleep(N) in klikzo-bench, and one thread waking another that waits for a job, as the
window's thread wakes the engine (the standard library's pair against the engine's own)."""

from timing_bed import DELAYS

HANDOVER_GAP_MS = 20


def measure_sleep(bed, report, sizes):
    print("plain Sleep", flush=True)
    for ms in DELAYS:
        samples = [float(v) - ms for v in bed.bench("sleep", ms, sizes.n).splitlines() if not v.startswith("cpu")]
        report.row("Comparison: plain Sleep(N) in klikzo-bench", f"plain Sleep({ms})", ms, samples)


def measure_handover(bed, report, sizes):
    print("hand-over to a waiting thread", flush=True)
    section = "Hand-over to a waiting thread"
    lines = [line.split() for line in bed.bench("handover", sizes.n, HANDOVER_GAP_MS).splitlines()]
    for kind, name in (("std", "std::mutex and std::condition_variable"),
                       ("klikzo", "platform::Mutex and platform::WaitCondition (Klikzo's)")):
        report.row(section, name, 0, [float(ms) for k, ms in lines if k == kind], signed=False)

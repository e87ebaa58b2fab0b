#pragma once

#include "platform/clock.h"
#include "platform/manual_reset_event.h"
#include "engine/wait_calibration.h"

namespace klikzo {

// What every wait inside the engine waits on: the stop request, and the clock
// that the engine's deadlines are read from.
class StopSignal {
public:
    virtual ~StopSignal() = default;
    // Seconds, on the clock the deadlines are given in.
    virtual double Now() = 0;
    // Waits until the clock reaches `deadline` or the stop comes, whichever is
    // first; true when stopped. A deadline that has passed only looks.
    virtual bool WaitUntil(double deadline) = 0;
    // Waits about `seconds` without watching the clock (it may end a little
    // late), or until the stop comes; true when stopped. For waits that no
    // schedule hangs on.
    virtual bool Nap(double seconds) { return WaitUntil(Now() + seconds); }
    // Only looks.
    virtual bool IsSet() = 0;
};

// The engine's stop: an event that wakes a wait under way at once, and that the
// fast paths read without a system call.
class StopEvent : public StopSignal {
public:
    void Set() { event_.Set(); }
    void Reset() { event_.Reset(); }
    double Now() override { return NowSeconds(); }
    // Waits on the event until shortly before the deadline, then sleeps most of
    // the rest in short precise naps, looking at the stop between them, then
    // finishes on the clock: a kernel wait ends late by a fraction of a
    // millisecond that grows with its length, which would add up over a long
    // run. How shortly before each stage ends is learned from how late its
    // waits end (WaitCalibration), so the clock is watched only as long as this
    // system needs.
    bool WaitUntil(double deadline) override;
    bool Nap(double seconds) override;
    bool IsSet() override { return event_.IsSet(); }
    // Learns how late this system's naps end, with a few of them (a few
    // milliseconds, before the first run): until it knows, the last stretch
    // before a deadline is spent on the clock.
    void Calibrate();
    // What it learned: how early a kernel wait of `seconds`, and the naps of a wait
    // with `left` seconds to go (a millisecond at most each), end before the deadline.
    double KernelMargin(double seconds) const { return kernelWaits_.Margin(seconds); }
    double NapMargin(double left) const;

private:
    // One kernel wait of `seconds`, its lateness learned; true when stopped.
    // `precise`: to the fraction of a millisecond, where the system can.
    bool KernelWait(double seconds, bool precise);
    // One precise nap of `seconds`, its lateness learned.
    void PreciseNap(double seconds);

    platform::ManualResetEvent event_;
    // A kernel wait that ends late leaves more to the naps, which cost little: its
    // margin covers nearly every wait. A nap that ends late costs the deadline: the
    // machine's own rare stalls must not move its margin (they would catch the clock
    // as well), and where naps end no nearer than a kernel wait they are not taken.
    WaitCalibration kernelWaits_{0.99};
    WaitCalibration naps_{0.95};
    // Whether the last wait took a nap (and so kept the naps' margin current).
    bool napped_ = true;
};

}  // namespace klikzo

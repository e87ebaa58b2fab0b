#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/stop_signal.h"

namespace klikzo {

// The running status of a run ("执行中…" and the progress after it), told to the
// window while the engine waits, not as it sends: the window repainting its
// status line takes the processor that the event just sent needs on its way to
// the target (under Wine a run's first event reached it 1 ms and more later).
// A text waits for a wait with time to spare, and never longer than 80 ms.
// Every wait of the run goes through here; the stop is the one passed in.
class QuietStatus : public StopSignal {
public:
    using Post = std::function<void(const std::string& text)>;

    QuietStatus(StopSignal& stop, Post post) : stop_(stop), post_(std::move(post)) {}

    // Replaces a text that still waits; the 80 ms count from the first.
    void Tell(std::string text);
    // Posts a text that still waits, at once.
    void Flush();

    double Now() override { return stop_.Now(); }
    bool WaitUntil(double deadline) override;
    bool Nap(double seconds) override { return stop_.Nap(seconds); }
    bool IsSet() override;

private:
    void FlushIfOverdue(double now);

    StopSignal& stop_;
    Post post_;
    std::string pending_;
    bool hasPending_ = false;
    double pendingSince_ = 0;
};

}  // namespace klikzo

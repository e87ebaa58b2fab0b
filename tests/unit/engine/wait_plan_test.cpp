#include "engine/wait_plan.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

using Kind = WaitStep::Kind;

// Margins as this machine's Wine learns them: kernel waits end up to 1.5 ms late,
// naps 0.2 ms.
constexpr WaitMargins kWine{0.0015, 0.0002};

TEST(NextWaitStep, EachStageEndsItsMarginBeforeTheDeadline) {
    struct Case {
        const char* what;
        double left;
        WaitMargins margins;
        bool trialDue;
        Kind kind;
        double seconds;
        bool precise;
    };
    const Case cases[] = {
        {"a long wait starts in the kernel", 0.1, kWine, false, Kind::KernelWait, 0.0985, false},
        {"then naps, a millisecond at most", 0.0015, kWine, false, Kind::Nap, 0.001, false},
        {"the last nap ends the naps' margin early", 0.0006, kWine, false, Kind::Nap, 0.0004, false},
        {"a nap of a few hundredths of a millisecond still saves clock watching", 0.00025, kWine, false,
         Kind::Nap, 0.00005, false},
        {"inside the naps' margin, the clock", 0.00021, kWine, false, Kind::Clock, 0.00021, false},
        // A busy moment can teach naps a margin of most of a millisecond: they still
        // end nearer the deadline than the kernel wait, and still save the clock.
        {"slowish naps still take over from the kernel wait", 0.0015, {0.0015, 0.0008}, false, Kind::Nap,
         0.0007, true},
        {"naps no nearer than the kernel wait are not taken", 0.0015, {0.0015, 0.0015}, false, Kind::Clock,
         0.0015, true},
        {"coarse naps ask the kernel wait to be precise", 0.1, {0.0005, 0.003}, false, Kind::KernelWait, 0.0995,
         true},
        {"a due trial nap comes first where a coarse one fits", 0.02, {0.0005, 0.003}, true, Kind::TrialNap,
         kTrialNap, false},
        {"not where it might not", 0.0199, {0.0005, 0.003}, true, Kind::KernelWait, 0.0194, true},
        // Replays send every few milliseconds: a margin that a busy start inflated
        // must be learned again there too.
        {"in a short wait where the naps' margin vouches for it", 0.0038, {0.0005, 0.0008}, true,
         Kind::TrialNap, kTrialNap, false},
        {"not where it does not", 0.0036, {0.0005, 0.0008}, true, Kind::KernelWait, 0.0031, true},
        // A wait that the kernel wait leaves too short for a nap is no sign that naps are slow.
        {"none where the naps' margin is as low as it gets", 0.1, {0.0005, 0.00025}, true, Kind::KernelWait,
         0.0995, false},
        {"one where it can still come down", 0.1, {0.0005, 0.00035}, true, Kind::TrialNap, kTrialNap, false},
    };
    for (const Case& c : cases) {
        const WaitStep step = NextWaitStep(c.left, c.margins, c.trialDue);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        EXPECT_NEAR(step.seconds, c.seconds, 1e-12) << c.what;
        if (step.kind == Kind::KernelWait) {
            EXPECT_EQ(step.precise, c.precise) << c.what;
        }
    }
}

}  // namespace
}  // namespace klikzo

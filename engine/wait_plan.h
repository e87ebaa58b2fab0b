#pragma once

namespace klikzo {

// What a deadline's wait does next, from how much is left and how early each kind
// of wait has to end on this system.
struct WaitStep {
    enum class Kind {
        // A short nap long before the deadline, only to learn how naps go now.
        TrialNap,
        // One wait that the stop ends at once; `precise` asks the system for its
        // finest timer (where naps cannot do the last milliseconds).
        KernelWait,
        // A nap of `seconds`, after which the stop is looked at.
        Nap,
        // The clock alone, for the rest.
        Clock,
    };
    Kind kind = Kind::Clock;
    double seconds = 0;
    bool precise = false;
};

struct WaitMargins {
    double kernel = 0;  // how early a kernel wait of what is left has to end
    double nap = 0;     // how early a nap has to end
};

// `trialDue`: the last wait found no room for a nap, so the naps' margin may be a
// busy moment's and is worth learning again.
WaitStep NextWaitStep(double left, WaitMargins margins, bool trialDue);

// Naps last a millisecond at most, so that the stop is never kept waiting longer.
inline constexpr double kLongestNap = 0.001;
// How long a trial nap lasts.
inline constexpr double kTrialNap = kLongestNap / 2;

}  // namespace klikzo

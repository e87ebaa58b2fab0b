/*
 * Times how long a sleeping thread takes to wake, once per kind of mutex and condition variable.
 * TimeHandovers runs the same two-thread exchange on either pair: the calling thread stamps the
 * clock and raises a counter, and the engine thread waits for that counter and records the delay.
 * Results are printed only after both threads are done, so output doesn't disturb the samples.
 */
#include "tools/bench/handover_loop.h"

#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wait_condition.h"
#include "tools/bench/bench_clock.h"

namespace bench {

namespace {

// The std and the Klikzo pair behind one interface, so that both are timed by the same loop.
struct StdPair {
    std::mutex mutex;
    std::condition_variable wake;
    template <class Ready>
    void Wait(Ready ready) {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, ready);
    }
    template <class Change>
    void Notify(Change change) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        // Notified after the lock is released, so the woken thread doesn't run straight into a
        // mutex still held here.
        wake.notify_one();
    }
};

struct KlikzoPair {
    klikzo::platform::Mutex mutex;
    klikzo::platform::WaitCondition wake;
    template <class Ready>
    void Wait(Ready ready) {
        std::lock_guard<klikzo::platform::Mutex> lock(mutex);
        wake.Wait(mutex, ready);
    }
    template <class Change>
    void Notify(Change change) {
        {
            std::lock_guard<klikzo::platform::Mutex> lock(mutex);
            change();
        }
        wake.NotifyOne();
    }
};

template <class Pair>
std::vector<double> TimeHandovers(const BenchClock& clock, unsigned count, unsigned gapMs) {
    Pair pair;
    unsigned handed = 0;  // behind the pair's mutex
    double notifiedAt = 0;  // behind the pair's mutex too
    std::vector<double> ms;
    // Room for all samples up front, so that no reallocation falls between hand-overs.
    ms.reserve(count);
    std::thread engine([&] {
        for (unsigned seen = 0; seen < count; ++seen) {
            double sentAt = 0;
            pair.Wait([&] {
                sentAt = notifiedAt;
                // A count and not a flag, so no hand-over is lost. If two notifies come before the
                // engine runs, `handed` is 2: the waits for `seen` 0 and 1 both pass, each with
                // the later stamp.
                return handed > seen;
            });
            ms.push_back((clock.Now() - sentAt) * 1000.0);
        }
    });
    for (unsigned i = 0; i < count; ++i) {
        Sleep(gapMs);  // the engine is asleep in its wait, as between jobs
        pair.Notify([&] {
            notifiedAt = clock.Now();
            ++handed;
        });
    }
    // Until this join `ms` belongs to the engine thread; reading it earlier would be a data race.
    engine.join();
    return ms;
}

void Print(const char* name, const std::vector<double>& ms) {
    for (double value : ms) std::printf("%s %.4f\n", name, value);
    std::fflush(stdout);
}

}  // namespace

void RunHandoverLoop(const BenchClock& clock, unsigned count, unsigned gapMs) {
    Print("std", TimeHandovers<StdPair>(clock, count, gapMs));
    Print("klikzo", TimeHandovers<KlikzoPair>(clock, count, gapMs));
}

}  // namespace bench

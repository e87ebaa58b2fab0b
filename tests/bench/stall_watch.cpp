// klikzo-stall-watch: notes every moment the machine itself kept a CPU from running, so that the
// timing run can tell the machine's stalls from ours. One thread per CPU, pinned to it, at a
// real-time priority, wakes every millisecond: nothing inside this system can hold it back, so a
// late wake-up means the CPU was not there (the host ran something else) or the kernel had it.
//
// Output, a line each: "WATCH cpus=N policy=fifo|other period_us=P threshold_us=T" at start;
// "STALL cpu=C at=SECONDS late_ms=MS" for every wake-up later than T, where SECONDS is
// CLOCK_MONOTONIC_RAW (Wine's performance counter is the same clock) read at the late wake-up;
// "TOTAL cpu=C ticks=N" for each CPU once SIGTERM or SIGINT arrives. Linux only.
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr long kPeriodNs = 1000000;
constexpr long kThresholdNs = 250000;
constexpr long kNsPerSecond = 1000000000;

std::atomic<bool> stopping{false};

long long Ns(const timespec& t) { return static_cast<long long>(t.tv_sec) * kNsPerSecond + t.tv_nsec; }

timespec FromNs(long long ns) { return {static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)}; }

bool PinAndRaise(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

void Watch(int cpu, long long& ticks) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long next = Ns(now);
    while (!stopping.load(std::memory_order_relaxed)) {
        next += kPeriodNs;
        const timespec due = FromNs(next);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
        timespec woke, raw;
        clock_gettime(CLOCK_MONOTONIC, &woke);
        clock_gettime(CLOCK_MONOTONIC_RAW, &raw);
        const long long late = Ns(woke) - next;
        if (late > kThresholdNs) {
            std::printf("STALL cpu=%d at=%.6f late_ms=%.3f\n", cpu, Ns(raw) / 1e9, late / 1e6);
            std::fflush(stdout);
        }
        // Ticks missed in a stall are not made up: the next one is a period after the wake-up.
        if (late > kPeriodNs) next = Ns(woke);
        ++ticks;
    }
}

}  // namespace

int main() {
    // Only the main thread takes the signals; the watchers inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const int cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<long long> ticks(cpus, 0);
    std::atomic<int> raised{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> watchers;
    for (int cpu = 0; cpu < cpus; ++cpu) {
        watchers.emplace_back([cpu, &ticks, &raised, &ready] {
            if (PinAndRaise(cpu)) raised.fetch_add(1);
            ready.fetch_add(1);
            Watch(cpu, ticks[cpu]);
        });
    }
    while (ready.load() < cpus) std::this_thread::yield();
    std::printf("WATCH cpus=%d policy=%s period_us=%ld threshold_us=%ld\n", cpus,
                raised.load() == cpus ? "fifo" : "other", kPeriodNs / 1000, kThresholdNs / 1000);
    std::fflush(stdout);

    int signal = 0;
    sigwait(&signals, &signal);
    stopping.store(true);
    for (auto& watcher : watchers) watcher.join();
    for (int cpu = 0; cpu < cpus; ++cpu) std::printf("TOTAL cpu=%d ticks=%lld\n", cpu, ticks[cpu]);
    return 0;
}

/*
 * Builds the lock and the condition on SRWLOCK and CONDITION_VARIABLE, which need no cleanup call,
 * hence the defaulted destructors.
 */
#include <windows.h>

#include "platform/wait_condition.h"

namespace klikzo::platform {

struct Mutex::State {
    SRWLOCK lock = SRWLOCK_INIT;
};

Mutex::Mutex() : state_(std::make_unique<State>()) {}
Mutex::~Mutex() = default;
// Not recursive: a thread that locks again while it holds the lock waits for itself forever.
void Mutex::lock() { AcquireSRWLockExclusive(&state_->lock); }
void Mutex::unlock() { ReleaseSRWLockExclusive(&state_->lock); }

struct WaitCondition::State {
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

WaitCondition::WaitCondition() : state_(std::make_unique<State>()) {}
WaitCondition::~WaitCondition() = default;

void WaitCondition::WaitOnce(Mutex& mutex, std::uint32_t ms) {
    // Releases the lock and sleeps in one step, so a notification in between is not lost. The
    // result is ignored because the callers test their condition and the clock again.
    SleepConditionVariableSRW(&state_->condition, &mutex.state_->lock, ms == kForever ? INFINITE : ms, 0);
}

void WaitCondition::NotifyOne() { WakeConditionVariable(&state_->condition); }
void WaitCondition::NotifyAll() { WakeAllConditionVariable(&state_->condition); }

}  // namespace klikzo::platform

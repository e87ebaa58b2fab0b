#include "capture/recorder.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "storage/mouse_button.h"

namespace klikzo {

namespace {

constexpr double kMoveInterval = 0.02;
constexpr long long kMoveDistance = 3;

int KnownButton(int button) { return button == kMouseRight || button == kMouseMiddle ? button : kMouseLeft; }

}  // namespace

Recorder::Recorder(Clock clock) : clock_(std::move(clock)), startTime_(clock_()) {}

double Recorder::Stamp(double reading) const { return std::floor((reading - startTime_) * 10000 + 0.5) / 10000; }

void Recorder::Append(const RecordedEvent& event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(event);
}

void Recorder::AddKey(bool down, std::uint32_t vk, std::uint32_t scan) {
    Append(RecordedEvent::Key(Stamp(clock_()), down, vk, scan));
}

void Recorder::AddMove(int x, int y) {
    const double reading = clock_();
    std::lock_guard<std::mutex> guard(lock_);
    if (reading - lastMoveTime_ < kMoveInterval) return;
    // In 64 bits: the difference of two extreme int coordinates overflows an int.
    const long long distance = std::llabs(static_cast<long long>(x) - lastMoveX_) +
                               std::llabs(static_cast<long long>(y) - lastMoveY_);
    if (distance < kMoveDistance) return;
    lastMoveTime_ = reading;
    lastMoveX_ = x;
    lastMoveY_ = y;
    events_.push_back(RecordedEvent::Move(Stamp(reading), x, y));
}

void Recorder::AddButton(int button, bool down, int x, int y) {
    Append(RecordedEvent::Button(Stamp(clock_()), KnownButton(button), down, x, y));
}

void Recorder::AddWheel(int delta, int x, int y) { Append(RecordedEvent::Wheel(Stamp(clock_()), delta, x, y)); }

EventList Recorder::TakeEvents() {
    std::lock_guard<std::mutex> guard(lock_);
    EventList taken = std::move(events_);
    events_.clear();
    return taken;
}

size_t Recorder::Count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_.size();
}

}  // namespace klikzo

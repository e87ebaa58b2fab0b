#include "capture/recorder.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "storage/mouse_button.h"

namespace klikzo {

namespace {

constexpr double kMoveInterval = 0.02;
constexpr long long kMoveDistance = 3;

const char* ButtonName(int button) {
    switch (button) {
        case kMouseRight:
            return "right";
        case kMouseMiddle:
            return "middle";
        default:
            return "left";
    }
}

}  // namespace

Recorder::Recorder(Clock clock) : clock_(std::move(clock)), startTime_(clock_()) {}

JsonValue Recorder::NewEvent(double reading, const char* family, const char* what) const {
    JsonValue event = JsonValue::MakeObject();
    event.Set("t", JsonValue(std::floor((reading - startTime_) * 10000 + 0.5) / 10000));
    event.Set("k", JsonValue::FromUtf8(family));
    event.Set("v", JsonValue::FromUtf8(what));
    return event;
}

void Recorder::Append(JsonValue event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(std::move(event));
}

void Recorder::AddKey(bool down, uint32_t vk, uint32_t scan) {
    JsonValue event = NewEvent(clock_(), "key", down ? "DOWN" : "UP");
    event.Set("vk", JsonValue(vk));
    event.Set("s", JsonValue(scan));
    Append(std::move(event));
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
    JsonValue event = NewEvent(reading, "mouse", "MOVE");
    event.Set("x", JsonValue(x));
    event.Set("y", JsonValue(y));
    events_.push_back(std::move(event));
}

void Recorder::AddButton(int button, bool down, int x, int y) {
    JsonValue event = NewEvent(clock_(), "mouse", down ? "DOWN" : "UP");
    event.Set("b", JsonValue::FromUtf8(ButtonName(button)));
    event.Set("x", JsonValue(x));
    event.Set("y", JsonValue(y));
    Append(std::move(event));
}

void Recorder::AddWheel(int delta, int x, int y) {
    JsonValue event = NewEvent(clock_(), "mouse", "WHEEL");
    event.Set("d", JsonValue(delta));
    event.Set("x", JsonValue(x));
    event.Set("y", JsonValue(y));
    Append(std::move(event));
}

EventList Recorder::Snapshot() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
}

}  // namespace klikzo

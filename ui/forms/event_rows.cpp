/*
 * Turns a recorded event into the five texts of a list row. EventRow takes the event and the one
 * before it, works out number, time and pause, and leaves type and content to helpers that branch
 * on family first and action second. An event that fits no branch gets empty text, so a row keeps
 * its five cells.
 */
#include "ui/forms/event_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/key_names.h"
#include "model/mouse_button.h"

namespace klikzo::ui {

namespace {

std::string Printed(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PauseText(double seconds) {
    // An event stamped earlier than its predecessor shows a pause of 0.0, not a negative one.
    const double ms = std::max(0.0, seconds * 1000);
    // The limit is 9.95 because "%.1f" would round up to "10.0" from about there: 9.94 gives
    // "9.9", while 9.96 goes to the whole-number format and gives "10".
    return ms < 9.95 ? Printed("%.1f", ms) : Printed("%.0f", ms);
}

const char* TypeText(const RecordedEvent& e) {
    if (e.family == EventFamily::Key) {
        if (e.action == EventAction::Down) return "按键按下";
        if (e.action == EventAction::Up) return "按键松开";
    } else if (e.family == EventFamily::Mouse) {
        switch (e.action) {
            case EventAction::Move: return "移动";
            case EventAction::Down: return "按下";
            case EventAction::Up: return "松开";
            case EventAction::Wheel: return "滚轮";
            case EventAction::Other: break;
        }
    }
    return "";
}

const char* ButtonText(int button) {
    switch (button) {
        case kMouseRight: return "右键";
        case kMouseMiddle: return "中键";
        default: return "左键";
    }
}

std::string PointText(const RecordedEvent& e) {
    return "(" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
}

std::string ContentText(const RecordedEvent& e) {
    if (e.family == EventFamily::Key) return KeyNameOrHex(static_cast<int>(e.vk));
    if (e.family != EventFamily::Mouse) return "";
    switch (e.action) {
        case EventAction::Move: return PointText(e);
        case EventAction::Down:
        case EventAction::Up:
            return std::string(ButtonText(e.button)) + (e.hasPoint ? " " + PointText(e) : "（当前位置）");
        // to_string writes only a minus, so the plus is added by hand: 120 becomes "+120", -120
        // stays as it is.
        case EventAction::Wheel: return std::string("滚轮 ") + (e.delta > 0 ? "+" : "") + std::to_string(e.delta);
        case EventAction::Other: break;
    }
    return "";
}

}  // namespace

const std::array<const char*, 5>& EventColumns() {
    static const std::array<const char*, 5> columns = {"序号", "时间", "间隔", "类型", "内容"};
    return columns;
}

std::array<std::string, 5> EventRow(const EventList& events, size_t index) {
    // The index must name an existing event; it is not checked in this function.
    const RecordedEvent& e = events[index];
    const double previous = index == 0 ? 0 : events[index - 1].t;
    return {std::to_string(index + 1), Printed("%.3f", e.t), PauseText(e.t - previous), TypeText(e), ContentText(e)};
}

}  // namespace klikzo::ui

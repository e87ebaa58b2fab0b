#include "ui/forms/event_rows.h"

#include <gtest/gtest.h>

#include "../model/event_list_text.h"

namespace klikzo::ui {
namespace {

using namespace test;

TEST(EventRows, EachKindOfEventReadsAsItsRow) {
    RecordedEvent middleHere = RecordedEvent::Button(12.5, kMouseMiddle, true, 0, 0);
    middleHere.hasPoint = false;
    const EventList events = MakeList({
        MoveAt(0.0004, 500, 300),
        LeftDown(0.016, 500, 300),
        RecordedEvent::Button(0.116, kMouseRight, false, -10, 20),
        WheelAt(0.1163, 120),
        WheelAt(0.2, -120),
        KeyDown(0.2096, 0x41),
        KeyUp(1.5, 0x77),
        RecordedEvent::Key(12.345, true, 0x10, 42),
        middleHere,
        RecordedEvent::Key(12.5, false, 0xE9, 0),
    });
    const std::array<std::string, 5> rows[] = {
        {"1", "0.000", "0.4", "移动", "(500, 300)"},
        {"2", "0.016", "16", "按下", "左键 (500, 300)"},
        {"3", "0.116", "100", "松开", "右键 (-10, 20)"},
        {"4", "0.116", "0.3", "滚轮", "滚轮 +120"},
        {"5", "0.200", "84", "滚轮", "滚轮 -120"},
        {"6", "0.210", "9.6", "按键按下", "A"},
        {"7", "1.500", "1290", "按键松开", "F8"},
        {"8", "12.345", "10845", "按键按下", "SHIFT"},
        {"9", "12.500", "155", "按下", "中键（当前位置）"},
        {"10", "12.500", "0.0", "按键松开", "0xE9"},
    };
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(EventRow(events, i), rows[i]) << i;
    EXPECT_STREQ(EventColumns()[2], "间隔");
}

}  // namespace
}  // namespace klikzo::ui

#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/event_list.h"

namespace klikzo::ui {

// The recording editor's list columns, in order.
const std::array<const char*, 5>& EventColumns();

// One row of the editor's list for event `index` (0-based):
// 序号 (1-based); 时间 in seconds with three decimals ("12.345"); 间隔, the pause since
// the event before (the first event's since the start) in whole milliseconds, with one
// decimal below 10 ms where a rounding would hide it ("16", "0.5", "3.0"); 类型; 内容.
std::array<std::string, 5> EventRow(const EventList& events, size_t index);

}  // namespace klikzo::ui

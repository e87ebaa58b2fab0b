#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/engine_status.h"
#include "engine/input_mode.h"
#include "session/app_view.h"

namespace klikzo::ui {

// The tabs in order: caption, page, hint line.
struct TabInfo {
    const char* caption;
    PageId page;
    const char* hint;
};
const std::array<TabInfo, 5>& Tabs();

// The description shown under the mode radios.
std::string ModeDescription(InputMode mode);

// Status line colour (0xBBGGRR): running green, completed blue, anything else red.
std::uint32_t StatusColour(EngineStatus status);

}  // namespace klikzo::ui

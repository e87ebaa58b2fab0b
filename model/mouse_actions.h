#pragma once

#include <string>
#include <vector>

#include "model/mouse_button.h"

namespace klikzo {

// Button value of an action that turns the wheel instead of clicking.
constexpr int kNoMouseButton = -1;

// One notch of the wheel in the unit Windows uses for wheel data.
constexpr int kWheelNotch = 120;

struct DecodedMouseAction {
    int button;        // a MouseButton, or kNoMouseButton for a wheel turn
    bool doubleClick;  // click the button twice
    int wheelDelta;    // signed, in kWheelNotch units; only with kNoMouseButton
};

// The mouse page's action list in display order; the first is the default action.
const std::vector<std::string>& MouseActionNames();

// Exact match on one of MouseActionNames(); any other text is a left single click, never an
// error, so a damaged setting still does something harmless.
DecodedMouseAction DecodeMouseAction(const std::string& name);

}  // namespace klikzo

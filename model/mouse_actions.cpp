/*
 * One table drives both the list of action names and their decoding, so a row added to it shows up
 * in both. Row order matters: it is the order of the list, and the first row is also the fallback.
 */
#include "model/mouse_actions.h"

namespace klikzo {

namespace {

struct MouseAction {
    const char* name;
    DecodedMouseAction decoded;
};

// There is deliberately no middle-button double click.
constexpr MouseAction kActions[] = {
    {"鼠标左键单击", {kMouseLeft, false, 0}},
    {"鼠标右键单击", {kMouseRight, false, 0}},
    {"鼠标中键单击", {kMouseMiddle, false, 0}},
    {"鼠标左键双击", {kMouseLeft, true, 0}},
    {"鼠标右键双击", {kMouseRight, true, 0}},
    {"滚轮上滚", {kNoMouseButton, false, kWheelNotch}},
    {"滚轮下滚", {kNoMouseButton, false, -kWheelNotch}},
};

}  // namespace

const std::vector<std::string>& MouseActionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const MouseAction& action : kActions) list.emplace_back(action.name);
        return list;
    }();
    return names;
}

DecodedMouseAction DecodeMouseAction(const std::string& name) {
    // The comparison is byte for byte, with no trimming or case folding.
    for (const MouseAction& action : kActions) {
        if (name == action.name) return action.decoded;
    }
    // Reached by an empty or unknown name.
    return kActions[0].decoded;
}

}  // namespace klikzo

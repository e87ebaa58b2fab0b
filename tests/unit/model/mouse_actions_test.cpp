/*
 * Pins the list of mouse action names and what each decodes to: a button, a double-click flag and
 * a wheel delta. One table fixes both the order of the list and the decoding; a second feeds near
 * misses and expects a left single click for each.
 */
#include "model/mouse_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klikzo {
namespace {

struct ActionCase {
    std::string name;
    int button;
    bool doubleClick;
    int wheelDelta;
};

void ExpectAction(const DecodedMouseAction& action, int button, bool doubleClick, int wheelDelta) {
    EXPECT_EQ(action.button, button);
    EXPECT_EQ(action.doubleClick, doubleClick);
    EXPECT_EQ(action.wheelDelta, wheelDelta);
}

TEST(MouseActions, ListOrderAndDecoding) {
    const std::vector<ActionCase> cases = {
        {"鼠标左键单击", kMouseLeft, false, 0},
        {"鼠标右键单击", kMouseRight, false, 0},
        {"鼠标中键单击", kMouseMiddle, false, 0},
        {"鼠标左键双击", kMouseLeft, true, 0},
        {"鼠标右键双击", kMouseRight, true, 0},
        {"滚轮上滚", -1, false, 120},
        {"滚轮下滚", -1, false, -120},
    };
    const std::vector<std::string>& names = MouseActionNames();
    // The loop indexes names by the positions of cases, so a size mismatch has to stop the test
    // here.
    ASSERT_EQ(names.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(names[i], cases[i].name);
        ExpectAction(DecodeMouseAction(cases[i].name), cases[i].button, cases[i].doubleClick,
                      cases[i].wheelDelta);
    }
}

TEST(MouseActions, UnknownTextIsALeftSingleClick) {
    // The last entry passes its length, 13: four characters of three bytes plus a NUL, which a
    // plain literal would drop.
    const std::vector<std::string> cases = {
        "",           "鼠标中键双击", "鼠标右键单击 ", " 鼠标右键双击",
        "滚轮上滚\t", "滚轮",         "right",         std::string("滚轮下滚\0", 13),
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE("\"" + name + "\"");
        ExpectAction(DecodeMouseAction(name), kMouseLeft, false, 0);
    }
}

}  // namespace
}  // namespace klikzo

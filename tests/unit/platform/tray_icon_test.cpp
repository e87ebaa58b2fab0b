#include "platform/tray_icon.h"

#include <gtest/gtest.h>

#include "platform/utf.h"

namespace klikzo::platform {
namespace {

// The tip holds 127 UTF-16 units: a longer status line is cut there, never inside a character.
TEST(TrayTip, CutToTheTipsUnitsOnACharacterBoundary) {
    const std::string hanChar = "执";           // one unit
    const std::string astral = "\xF0\x9F\x98\x80";  // U+1F600: two units
    struct Case {
        std::string text;
        size_t units;  // of the tip
    };
    std::string chinese;
    for (int i = 0; i < 130; ++i) chinese += hanChar;
    const Case cases[] = {
        {"执行中… 剩余 0:12:30", 15},
        {chinese, 127},
        {std::string(126, 'a') + astral, 126},  // the pair would end at 128: left out whole
        {std::string(125, 'a') + astral + "b", 127},
        {std::string(127, 'a'), 127},
        {"", 0},
    };
    for (const Case& c : cases) {
        const std::string tip = TrayTipText(c.text);
        const std::wstring wide = Utf8ToWide(tip);
        EXPECT_EQ(wide.size(), c.units) << c.text;
        EXPECT_EQ(c.text.compare(0, tip.size(), tip), 0) << "a prefix of the status line";
        EXPECT_EQ(tip.find("\xEF\xBF\xBD"), std::string::npos) << "no broken character";
    }
}

}  // namespace
}  // namespace klikzo::platform

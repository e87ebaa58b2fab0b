// What a key makes with given modifiers, through the real ToUnicodeEx, in the
// test bed's US layout under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/win32_input_system.h"

namespace klikzo::platform {
namespace {

TEST(Win32KeyText, TheModifiersGivenDecideTheCharacter) {
    struct Case {
        unsigned vk;
        KeyModifiers modifiers;
        std::u16string units;
    };
    KeyModifiers shift;
    shift.shift = true;
    KeyModifiers caps;
    caps.capsLock = true;
    KeyModifiers shiftAndCaps = shift;
    shiftAndCaps.capsLock = true;
    KeyModifiers control;
    control.control = true;
    const Case cases[] = {
        {'A', {}, u"a"},           {'A', shift, u"A"},     {'A', caps, u"A"},
        {'A', shiftAndCaps, u"a"}, {'1', {}, u"1"},        {'1', shift, u"!"},
        {'1', caps, u"1"},         {0xBC, shift, u"<"},  // the comma key
        {'C', control, u"\x03"},   {VK_RETURN, {}, u"\r"}, {VK_F5, shift, u""},
        {VK_LEFT, {}, u""},
    };
    Win32InputSystem input;
    for (const Case& c : cases) {
        const unsigned scan = MapVirtualKeyW(c.vk, MAPVK_VK_TO_VSC);
        const KeyText text = input.TextOfKey(0, c.vk, scan, c.modifiers);
        EXPECT_FALSE(text.dead) << c.vk;
        EXPECT_EQ(text.units, c.units)
            << c.vk << " shift " << c.modifiers.shift << " caps " << c.modifiers.capsLock;
    }
}

}  // namespace
}  // namespace klikzo::platform

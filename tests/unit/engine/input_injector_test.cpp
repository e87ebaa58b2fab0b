/*
 * Runs the injector against a fake desktop that records outgoing input, then compares the recorded
 * calls with exact Win32 values. Key and Unicode sends are expected as keyboard input stamped with
 * the injection marker, while posted buttons, wheel turns and characters are expected as window
 * messages and need a target window. The helpers that build message parameters, button flags and
 * mode names are checked directly through their return values. Calls pile up in the fake desktop,
 * so a test that sends repeatedly has to clear them or count them in order.
 */
#include "engine/input_injector.h"

#include <gtest/gtest.h>

#include "desktop_test.h"

#include "platform/injection_marker.h"
#include "platform/fake/fake_input_system.h"
#include "platform/win32_constants.h"

namespace klikzo {
namespace {

using namespace win;
using platform::FakeInputSystem;
using platform::InputCall;

struct Injection : testing::DesktopTest {
    std::vector<InputCall> Calls() { return desktop.Calls(); }
};

TEST_F(Injection, KeyEventsCarryTheRightCodesAndFlagsPerMode) {
    struct Case {
        InputMode mode;
        unsigned vk;
        bool up;
        std::uint16_t expectVk, expectScan;
        std::uint32_t expectFlags;
    };
    // Office mode sends the virtual key along with its scan code; Game mode sends key 0 and sets
    // the scan code flag, so the scan code alone identifies the key. The extended flag matters
    // because scan codes are shared: 0x1D is either Ctrl key and 0x4D is also on the numeric
    // keypad.
    const Case cases[] = {
        {InputMode::Office, 0x41, false, 0x41, 0x1E, 0},
        {InputMode::Office, 0x41, true, 0x41, 0x1E, kKeyEventKeyUp},
        {InputMode::Office, 0xA3, true, 0xA3, 0x1D, kKeyEventExtendedKey | kKeyEventKeyUp},
        {InputMode::Game, 0x41, false, 0, 0x1E, kKeyEventScanCode},
        {InputMode::Game, 0x27, false, 0, 0x4D, kKeyEventScanCode | kKeyEventExtendedKey},
        {InputMode::Game, 0x27, true, 0, 0x4D, kKeyEventScanCode | kKeyEventExtendedKey | kKeyEventKeyUp},
        {InputMode::Office, 0x44, false, 0x44, 0x20, 0},
        {InputMode::Office, 0x1FF, false, 0x1FF, 0, 0},  // past the table: no scan code
    };
    for (const auto& c : cases) {
        // Without this, calls[0] would still be the first case's event and the size check would
        // fail from the second case on.
        desktop.ClearCalls();
        injector.SendKey(c.vk, c.up, c.mode);
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, InputCall::Keyboard);
        EXPECT_EQ(calls[0].key.vk, c.expectVk) << c.vk;
        EXPECT_EQ(calls[0].key.scan, c.expectScan) << c.vk;
        EXPECT_EQ(calls[0].key.flags, c.expectFlags) << c.vk;
        EXPECT_EQ(calls[0].key.extraInfo, kInjectionMarker);
    }
    desktop.ClearCalls();
    // Key 0 means no key, so nothing may reach the system.
    injector.SendKey(0, false, InputMode::Office);
    EXPECT_TRUE(Calls().empty());
}

TEST(InputModeText, OnlyTheThreeNamesExactlyAreModes) {
    const std::pair<const char*, std::optional<InputMode>> cases[] = {
        {"office", InputMode::Office}, {"game", InputMode::Game}, {"post", InputMode::Post},
        {"GaMe", std::nullopt},        {"Post", std::nullopt},    {"whatever", std::nullopt},
        {"", std::nullopt},            {"games", std::nullopt},
    };
    for (const auto& [text, mode] : cases) EXPECT_EQ(ParseInputMode(text), mode) << text;
    // Each mode's name must parse back to the same mode, so the two functions have to change
    // together.
    for (const InputMode mode : {InputMode::Office, InputMode::Game, InputMode::Post}) {
        EXPECT_EQ(ParseInputMode(InputModeName(mode)), mode);
    }
}

TEST_F(Injection, ScanCodesAreLookedUpOnceForEveryKey) {
    injector.WarmUp();
    const int lookups = desktop.scanCodeLookups;
    EXPECT_EQ(lookups, 256);
    injector.SendKey(0x41, false, InputMode::Game);
    // Both the send path and the message path must read the table filled by WarmUp; a fresh lookup
    // in either would raise the counter.
    EXPECT_EQ(injector.KeyMessageLParam(0x27, false), 0x014D0001);
    EXPECT_EQ(desktop.scanCodeLookups, lookups);  // none on the way of an event
}

TEST_F(Injection, PostedKeyLParamLayout) {
    // The low word is the repeat count 1, the scan code starts at bit 16, and bit 24 marks an
    // extended key: 0x4D << 16 | 1 << 24 | 1 gives 0x014D0001. A release also sets bits 30 and 31,
    // which adds 0xC0000000.
    EXPECT_EQ(injector.KeyMessageLParam(0x41, false), 0x001E0001);
    EXPECT_EQ(static_cast<std::uint32_t>(injector.KeyMessageLParam(0x41, true)), 0xC01E0001u);
    EXPECT_EQ(injector.KeyMessageLParam(0x27, false), 0x014D0001);
    EXPECT_EQ(static_cast<std::uint32_t>(injector.KeyMessageLParam(0x27, true)), 0xC14D0001u);
    EXPECT_EQ(injector.KeyMessageLParam(0x12, false) & (1 << 29), 0);  // Alt never sets the context bit
}

TEST_F(Injection, ButtonFlags) {
    EXPECT_EQ(ButtonDownFlag(0), kMouseEventLeftDown);
    EXPECT_EQ(ButtonUpFlag(1), kMouseEventRightUp);
    EXPECT_EQ(ButtonDownFlag(2), kMouseEventMiddleDown);
    // An unknown button index falls back to the left button.
    EXPECT_EQ(ButtonUpFlag(7), kMouseEventLeftUp);
}

TEST_F(Injection, ClientPointIsClampedToSixteenBits) {
    // The client point is the cursor minus the origin, here (-40000, 40000). Plain truncation to
    // 16 bits would turn these into 25536 and -25536, flipping both signs, so each is held at the
    // nearest limit instead.
    desktop.windows[kTarget].clientOrigin = {40000, -40000};
    desktop.cursor = {0, 0};
    const auto packed = static_cast<std::uint32_t>(injector.ClientPoint(kTarget, desktop.cursor));
    EXPECT_EQ(static_cast<std::int16_t>(packed & 0xFFFF), -32768);
    EXPECT_EQ(static_cast<std::int16_t>(packed >> 16), 32767);
    // A negative x within range must not spill its sign bits into the upper half, where y is
    // packed.
    desktop.windows[kTarget].clientOrigin = {300, 300};
    const auto negative = static_cast<std::uint32_t>(injector.ClientPoint(kTarget, desktop.cursor));
    EXPECT_EQ(static_cast<std::int16_t>(negative & 0xFFFF), -300);
    EXPECT_EQ(static_cast<std::int16_t>(negative >> 16), -300);
}

TEST_F(Injection, PostedButtonsNeedATargetAndAKnownButton) {
    // True here does not mean that something was posted: with no target, or with button 3, there
    // is nothing to do and that does not count as a failure.
    EXPECT_TRUE(injector.PostButton(0, ButtonPress::Down, 0, desktop.cursor));
    EXPECT_TRUE(injector.PostButton(3, ButtonPress::Down, kTarget, desktop.cursor));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Injection, PostedWheelCarriesItsPointInScreenCoordinates) {
    injector.PostWheel(-120, kTarget, desktop.cursor);
    // With no target this posts nothing, which is why a single call is expected below.
    injector.PostWheel(120, 0, desktop.cursor);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, kWmMouseWheel);
    // The wheel delta sits in the high word as a signed 16-bit value: -120 becomes 0xFF88.
    EXPECT_EQ(calls[0].wParam, 0xFF880000u);
    EXPECT_EQ(calls[0].lParam, (260 << 16) | 150);  // screen coordinates, not client
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

using namespace win;

struct TypedText : testing::DesktopTest {};

// A character goes out as itself, whatever the layout: a Unicode key event carries the UTF-16
// unit as its scan code and no key, marked as ours; a posted one is WM_CHAR with the unit.
TEST_F(TypedText, AUnitIsSentAsAUnicodeKeyEventOrPostedAsWmChar) {
    ASSERT_TRUE(injector.SendUnicode(u'中', false));
    // Half of a surrogate pair is passed through unchanged; a character outside the basic plane
    // takes one call per unit.
    ASSERT_TRUE(injector.SendUnicode(0xDE00, true));
    ASSERT_TRUE(injector.PostChar(0xD83D, kTarget));
    ASSERT_TRUE(injector.PostChar(u'a', 0));  // nowhere to post: nothing
    const auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].key, (platform::KeyboardInput{0, 0x4E2D, kKeyEventUnicode, kInjectionMarker}));
    EXPECT_EQ(calls[1].key,
              (platform::KeyboardInput{0, 0xDE00, kKeyEventUnicode | kKeyEventKeyUp, kInjectionMarker}));
    EXPECT_EQ(calls[2].kind, platform::InputCall::Post);
    EXPECT_EQ(calls[2].window, kTarget);
    EXPECT_EQ(calls[2].message, kWmChar);
    EXPECT_EQ(calls[2].wParam, 0xD83Du);
    EXPECT_EQ(calls[2].lParam, 1);
    // Only the two keyboard events count as sent; the posted character does not.
    EXPECT_EQ(injector.SentCount(), 2u);
    // Set last, since the sends above must be accepted; a refusal by the system has to come back
    // as false.
    desktop.refuseInput = true;
    EXPECT_FALSE(injector.SendUnicode(u'a', false));
}

}  // namespace
}  // namespace klikzo

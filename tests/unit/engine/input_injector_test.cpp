#include "engine/input_injector.h"

#include <gtest/gtest.h>

#include "engine/injection_marker.h"
#include "platform/fake/fake_input_system.h"
#include "platform/win32_constants.h"
#include "scripted_stop.h"

namespace klikzo {
namespace {

using namespace win;
using platform::FakeInputSystem;
using platform::InputCall;
using testing::ScriptedStop;

constexpr WindowHandle kTarget = 0x100;

struct Injection : ::testing::Test {
    FakeInputSystem desktop;
    InputInjector injector{desktop};
    void SetUp() override {
        desktop.AddWindow(kTarget, "Probe");
        desktop.windows[kTarget].clientOrigin = {100, 200};
        desktop.cursor = {150, 260};
    }
    std::vector<InputCall> Calls() { return desktop.Calls(); }
};

TEST_F(Injection, KeyEventsCarryTheRightCodesAndFlagsPerMode) {
    struct Case {
        const char* mode;
        unsigned vk;
        bool up;
        std::uint16_t expectVk, expectScan;
        std::uint32_t expectFlags;
    };
    const Case cases[] = {
        {"office", 0x41, false, 0x41, 0x1E, 0},
        {"office", 0x41, true, 0x41, 0x1E, kKeyEventKeyUp},
        {"office", 0xA3, true, 0xA3, 0x1D, kKeyEventExtendedKey | kKeyEventKeyUp},
        {"game", 0x41, false, 0, 0x1E, kKeyEventScanCode},
        {"GaMe", 0x27, false, 0, 0x4D, kKeyEventScanCode | kKeyEventExtendedKey},
        {"game", 0x27, true, 0, 0x4D, kKeyEventScanCode | kKeyEventExtendedKey | kKeyEventKeyUp},
        {"Post", 0x41, false, 0x41, 0x1E, 0},  // only "post" exactly is post mode
        {"whatever", 0x44, false, 0x44, 0x20, 0},
    };
    for (const auto& c : cases) {
        desktop.ClearCalls();
        injector.SendKey(c.vk, c.up, c.mode);
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 1u) << c.mode;
        EXPECT_EQ(calls[0].kind, InputCall::Keyboard);
        EXPECT_EQ(calls[0].key.vk, c.expectVk) << c.mode << " " << c.vk;
        EXPECT_EQ(calls[0].key.scan, c.expectScan) << c.mode << " " << c.vk;
        EXPECT_EQ(calls[0].key.flags, c.expectFlags) << c.mode << " " << c.vk;
        EXPECT_EQ(calls[0].key.extraInfo, kInjectionMarker);
    }
    desktop.ClearCalls();
    injector.SendKey(0, false, "office");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Injection, ExtendedKeysAreExactlyTheFifteen) {
    int count = 0;
    for (unsigned vk = 0; vk < 256; ++vk) count += IsExtendedKey(vk) ? 1 : 0;
    EXPECT_EQ(count, 15);
    for (unsigned vk : {0x21u, 0x28u, 0x2Du, 0x2Eu, 0x5Bu, 0x5Cu, 0x6Fu, 0xA3u, 0xA5u}) EXPECT_TRUE(IsExtendedKey(vk));
    for (unsigned vk : {0x0Du, 0xA2u, 0xA4u, 0x90u, 0x2Cu}) EXPECT_FALSE(IsExtendedKey(vk));
}

TEST_F(Injection, PostedKeyLParamLayout) {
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
    EXPECT_EQ(ButtonUpFlag(7), kMouseEventLeftUp);
}

TEST_F(Injection, PressKeyHoldsThenReleases) {
    ScriptedStop stop;
    EXPECT_TRUE(injector.PressKey("office", 0x41, &stop, 30, 0));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].key.flags, 0u);
    EXPECT_EQ(calls[1].key.flags, kKeyEventKeyUp);
    EXPECT_EQ(stop.waits, (std::vector<std::uint32_t>{30}));
}

TEST_F(Injection, StopDuringAHoldStillReleasesTheKey) {
    for (const char* mode : {"office", "game"}) {
        desktop.ClearCalls();
        ScriptedStop stop(1);
        EXPECT_FALSE(injector.PressKey(mode, 0x41, &stop, 30, 0));
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 2u) << mode;
        EXPECT_TRUE(calls[1].key.flags & kKeyEventKeyUp) << mode;
    }
    desktop.ClearCalls();
    EXPECT_FALSE(injector.PressKey("office", 0x41, nullptr, 30, 0));  // no stop event counts as signalled
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(Injection, PostModePressKeyPostsToTheTargetOnly) {
    ScriptedStop stop;
    EXPECT_TRUE(injector.PressKey("post", 0x27, &stop, 30, kTarget));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, InputCall::Post);
    EXPECT_EQ(calls[0].window, kTarget);
    EXPECT_EQ(calls[0].message, kWmKeyDown);
    EXPECT_EQ(calls[0].wParam, 0x27u);
    EXPECT_EQ(calls[0].lParam, 0x014D0001);
    EXPECT_EQ(calls[1].message, kWmKeyUp);
    EXPECT_EQ(static_cast<std::uint32_t>(calls[1].lParam), 0xC14D0001u);
}

TEST_F(Injection, NothingToSendStillTakesTheHoldTime) {
    ScriptedStop stop;
    EXPECT_TRUE(injector.PressKey("office", 0, &stop, 30, 0));
    EXPECT_TRUE(injector.PressKey("post", 0x41, &stop, 30, 0));  // no target
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(stop.waits, (std::vector<std::uint32_t>{30, 30}));
}

TEST_F(Injection, DoubleClickIsTwoClicksWithAFortyMillisecondGap) {
    ScriptedStop stop;
    EXPECT_TRUE(injector.ClickButton(1, "office", 30, true, &stop, 0));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    const std::uint32_t expected[] = {kMouseEventRightDown, kMouseEventRightUp, kMouseEventRightDown,
                                      kMouseEventRightUp};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].mouse.flags, expected[i]);
        EXPECT_EQ(calls[i].mouse.dx, 0);
        EXPECT_EQ(calls[i].mouse.data, 0u);
        EXPECT_EQ(calls[i].mouse.extraInfo, kInjectionMarker);
    }
    EXPECT_EQ(stop.waits, (std::vector<std::uint32_t>{30, 40, 30}));
}

TEST_F(Injection, StopInADoubleClickNeverStartsTheSecondClick) {
    for (int stopAt : {1, 2}) {  // during the first hold, during the gap
        desktop.ClearCalls();
        ScriptedStop stop(stopAt);
        EXPECT_FALSE(injector.ClickButton(0, "game", 30, true, &stop, 0));
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 2u) << stopAt;
        EXPECT_EQ(calls[0].mouse.flags, kMouseEventLeftDown);
        EXPECT_EQ(calls[1].mouse.flags, kMouseEventLeftUp);
    }
}

TEST_F(Injection, PostModeClicksCarryTheCursorInClientCoordinates) {
    ScriptedStop stop;
    EXPECT_TRUE(injector.ClickButton(2, "post", 30, false, &stop, kTarget));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, kWmMButtonDown);
    EXPECT_EQ(calls[1].message, kWmMButtonUp);
    EXPECT_EQ(calls[0].wParam, 0u);
    EXPECT_EQ(calls[0].lParam, (60 << 16) | 50);
}

TEST_F(Injection, ClientPointIsClampedToSixteenBits) {
    desktop.windows[kTarget].clientOrigin = {40000, -40000};
    desktop.cursor = {0, 0};
    const auto packed = static_cast<std::uint32_t>(injector.ClientCursorPoint(kTarget));
    EXPECT_EQ(static_cast<std::int16_t>(packed & 0xFFFF), -32768);
    EXPECT_EQ(static_cast<std::int16_t>(packed >> 16), 32767);
    desktop.windows[kTarget].clientOrigin = {300, 300};
    const auto negative = static_cast<std::uint32_t>(injector.ClientCursorPoint(kTarget));
    EXPECT_EQ(static_cast<std::int16_t>(negative & 0xFFFF), -300);
    EXPECT_EQ(static_cast<std::int16_t>(negative >> 16), -300);
}

TEST_F(Injection, PostedButtonsNeedATargetAndAKnownButton) {
    injector.PostButton(0, false, 0);
    injector.PostButton(3, false, kTarget);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Injection, WheelPerMode) {
    injector.TurnWheel("office", -120, kTarget);
    injector.TurnWheel("post", -120, kTarget);
    injector.TurnWheel("post", 120, 0);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mouse.flags, kMouseEventWheel);
    EXPECT_EQ(calls[0].mouse.data, static_cast<std::uint32_t>(-120));
    EXPECT_EQ(calls[1].message, kWmMouseWheel);
    EXPECT_EQ(calls[1].wParam, 0xFF880000u);
    EXPECT_EQ(calls[1].lParam, (260 << 16) | 150);  // screen coordinates, not client
}

struct TargetLookup : Injection {
    static constexpr WindowHandle kTop = 1, kHiddenEdit = 2, kRich = 3, kOtherTop = 9, kOtherEdit = 10;
    void SetUp() override {
        desktop.AddWindow(kTop, "ProbeWindow");
        desktop.AddWindow(kHiddenEdit, "Edit", kTop, false);
        desktop.AddWindow(kRich, "RichEdit20W", kTop, true);
        desktop.AddWindow(kOtherTop, "Other");
        desktop.AddWindow(kOtherEdit, "Edit", kOtherTop);
        desktop.foreground = kTop;
    }
};

TEST_F(TargetLookup, NoForegroundWindowGivesNoTarget) {
    desktop.foreground = 0;
    EXPECT_EQ(injector.FindTargetWindow(), 0u);
}

TEST_F(TargetLookup, FocusedControlComesFirst) {
    desktop.windows[kTop].focus = kHiddenEdit;
    EXPECT_EQ(injector.FindTargetWindow(), kHiddenEdit);
    desktop.windows[kTop].focus = kTop;
    EXPECT_EQ(injector.FindTargetWindow(), kTop);
}

TEST_F(TargetLookup, FocusInAnotherTopLevelWindowIsIgnored) {
    desktop.windows[kTop].focus = kOtherEdit;
    EXPECT_EQ(injector.FocusedControlOf(kTop), 0u);
    EXPECT_EQ(injector.FindTargetWindow(), kRich);  // the hidden Edit before it is skipped
}

TEST_F(TargetLookup, ClassNamesCompareWithoutCaseAndWhole) {
    desktop.windows[kRich].className = "RICHEDIT20W";
    EXPECT_EQ(injector.FindTargetWindow(), kRich);
    desktop.windows[kRich].className = "RichEdit20WX";
    EXPECT_EQ(injector.FindTargetWindow(), kTop);  // no text input: the window itself
}

TEST_F(TargetLookup, GrandchildrenAreSearchedToo) {
    desktop.windows[kRich].className = "Static";
    desktop.AddWindow(20, "Scintilla", kRich);
    EXPECT_EQ(injector.FindTargetWindow(), 20u);
}

}  // namespace
}  // namespace klikzo

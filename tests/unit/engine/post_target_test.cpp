/*
 * Checks which window posted input goes to: the focused control of the foreground window, else a
 * visible text input found beneath it, else the window itself. Each test changes the fake desktop
 * that the fixture builds and asks again.
 */
#include "engine/post_target.h"

#include <gtest/gtest.h>

#include "desktop_test.h"

namespace klikzo {
namespace {

// The hidden Edit is added before the visible RichEdit20W, so a search that ignored visibility
// would return the wrong one.
struct TargetLookup : testing::DesktopTest {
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
    EXPECT_EQ(PostTargetInForeground(desktop), 0u);
}

TEST_F(TargetLookup, FocusedControlComesFirst) {
    // Focus outranks visibility: this control is hidden, yet it is chosen.
    desktop.windows[kTop].focus = kHiddenEdit;
    EXPECT_EQ(PostTargetInForeground(desktop), kHiddenEdit);
    desktop.windows[kTop].focus = kTop;
    EXPECT_EQ(PostTargetInForeground(desktop), kTop);
}

TEST_F(TargetLookup, FocusInAnotherTopLevelWindowIsIgnored) {
    desktop.windows[kTop].focus = kOtherEdit;
    EXPECT_EQ(FocusedControlOf(desktop, kTop), 0u);
    EXPECT_EQ(PostTargetInForeground(desktop), kRich);  // the hidden Edit before it is skipped
}

TEST_F(TargetLookup, ClassNamesCompareWithoutCaseAndWhole) {
    desktop.windows[kRich].className = "RICHEDIT20W";
    EXPECT_EQ(PostTargetInForeground(desktop), kRich);
    // One letter too many, so matching by prefix would wrongly accept it.
    desktop.windows[kRich].className = "RichEdit20WX";
    EXPECT_EQ(PostTargetInForeground(desktop), kTop);  // no text input: the window itself
}

TEST_F(TargetLookup, GrandchildrenAreSearchedToo) {
    desktop.windows[kRich].className = "Static";
    // The Static between them is no text input itself, but the search must still go down through
    // it.
    desktop.AddWindow(20, "Scintilla", kRich);
    EXPECT_EQ(PostTargetInForeground(desktop), 20u);
}

}  // namespace
}  // namespace klikzo

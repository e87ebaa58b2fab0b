/*
 * Checks that a page survives being stored as text and read back, and that any other stored text
 * falls back to the key page.
 */
#include "session/rules/profile_page.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

TEST(ProfilePage, StoredAsTheTabsNumberAnythingElseIsTheKeyPage) {
    for (const PageId page : {PageId::Mouse, PageId::Key, PageId::Recording, PageId::Macro, PageId::Sequence}) {
        EXPECT_EQ(ProfilePageOf(ProfilePageText(page)), page);
    }
    EXPECT_EQ(ProfilePageText(PageId::Recording), "2");  // as --tab=2
    EXPECT_EQ(ProfilePageOf(InfoOf(Setting::ProfilePage).text), PageId::Key);
    // "02" and " 2" would read as the number 2, yet they are refused: the text has to match
    // exactly what is written. "5" is one past the last page, Sequence at 4.
    for (const char* stored : {"", "5", "9", "-1", "02", " 2", "2x", "/", "二"}) {
        EXPECT_EQ(ProfilePageOf(stored), PageId::Key) << stored;
    }
    EXPECT_EQ(ProfilePageOf("0"), PageId::Mouse);
    EXPECT_EQ(ProfilePageOf("3"), PageId::Macro);
    EXPECT_EQ(ProfilePageOf("4"), PageId::Sequence);
}

}  // namespace
}  // namespace klikzo

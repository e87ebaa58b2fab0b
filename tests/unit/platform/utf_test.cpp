/*
 * Checks conversion between UTF-8 and UTF-16 both ways, and the repair of broken text. Valid text
 * must survive a round trip, while malformed input turns into U+FFFD instead of failing.
 */
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace klikzo::platform {
namespace {

TEST(Utf, ChineseRoundTripsThroughUtf16) {
    const std::string text = "鼠标左键单击";
    const std::wstring wide = Utf8ToWide(text);
    ASSERT_EQ(wide.size(), 6u);
    EXPECT_EQ(static_cast<unsigned>(wide[0]), 0x9F20u);  // 鼠
    EXPECT_EQ(WideToUtf8(wide), text);
    EXPECT_EQ(SanitizeUtf8(text), text);
}

TEST(Utf, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    const std::string grin = "\xF0\x9F\x98\x80";
    const std::wstring wide = Utf8ToWide(grin);
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(static_cast<unsigned>(wide[0]), 0xD83Du);
    EXPECT_EQ(static_cast<unsigned>(wide[1]), 0xDE00u);
    EXPECT_EQ(WideToUtf8(wide), grin);
}

TEST(Utf, EmptyAndAsciiPassUnchanged) {
    EXPECT_EQ(Utf8ToWide(""), L"");
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(SanitizeUtf8(""), "");
    const std::string ascii = "F8 \t~\x7F";
    EXPECT_EQ(SanitizeUtf8(ascii), ascii);
}

TEST(Utf, InvalidSequencesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    // A cut-off but valid start such as E9 BC becomes one U+FFFD; bytes that cannot start or
    // continue a character get one each, so ED A0 BD gives three. Literals are split before "b"
    // and "A" because a hex escape would swallow those letters as digits.
    const Case cases[] = {
        {"lone continuation byte", "a\x80" "b", "a" + fffd + "b"},
        {"invalid lead byte", "\xFF", fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"truncated three-byte character at the end", "x\xE9\xBC", "x" + fffd},
        {"truncated character before ASCII", "\xE9\xBC" "A", fffd + "A"},
        {"encoded surrogate", "\xED\xA0\xBD", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.input), c.expected) << c.name;
    }
}

TEST(Utf, LoneSurrogatesInWideTextBecomeReplacementCharacters) {
    std::wstring wide;
    // A high half followed by 'x', then a low half with nothing before it: each is replaced on its
    // own and the 'x' is kept.
    wide += static_cast<wchar_t>(0xD800);
    wide += L'x';
    wide += static_cast<wchar_t>(0xDC00);
    EXPECT_EQ(WideToUtf8(wide), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

}  // namespace
}  // namespace klikzo::platform

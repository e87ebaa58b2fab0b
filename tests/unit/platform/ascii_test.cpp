/*
 * Checks trimming, comparing and upper-casing that touch ASCII alone, so that the bytes of UTF-8
 * text come through unchanged.
 */
#include "platform/ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace klikzo::platform {
namespace {

TEST(Ascii, TrimsAsciiWhiteSpaceAtBothEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"demo", "demo"},
        {"  demo\t", "demo"},
        {"\r\n a b \v\f", "a b"},
        {" \t ", ""},
        {"", ""},
        {"录 制", "录 制"},
        // An ideographic space is part of the name.
        {"\xE3\x80\x80x", "\xE3\x80\x80x"},
    };
    // Blanks between words stay; text made of blanks alone becomes empty.
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimAsciiBlanks(text), trimmed) << text;
}

TEST(Ascii, OnlyAsciiLettersFold) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Edit", "EDIT"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("Edit", "Edit2"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC3\xA9", "\xC3\x89"));  // é and É are different bytes
    EXPECT_TRUE(EndsWithIgnoringAsciiCase("A.TXT", ".txt"));
    // The text is shorter than the suffix, so lengths must be compared before stepping back from
    // the end.
    EXPECT_FALSE(EndsWithIgnoringAsciiCase("txt", ".txt"));
    EXPECT_EQ(UpperAsciiCopy("f8 录"), "F8 录");
}

}  // namespace
}  // namespace klikzo::platform

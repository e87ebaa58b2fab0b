/*
 * Checks the translation between key names and Windows virtual-key codes in both directions, and
 * the list of names offered for choosing a key. The expected vocabulary is built here from three
 * groups and compared with what a scan over all codes finds, so a missing, extra or misplaced name
 * shows up. Further tables fix what the reader of names tolerates and what it refuses, with 0 as
 * the answer for no key.
 */
#include "model/key_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace klikzo {
namespace {

// Pairs an input with its expected counterpart, in either direction. The name may also be a padded
// spelling or, for codes without a name, the hexadecimal text.
struct KeyCase {
    std::string name;
    int vk;
};

// Left and right SHIFT, CTRL and ALT have codes of their own beside the general ones, so LSHIFT
// must come back as LSHIFT and not as SHIFT.
std::vector<KeyCase> SpelledKeys() {
    return {
        {"BACKSPACE", 0x08}, {"TAB", 0x09},         {"ENTER", 0x0D},      {"SHIFT", 0x10},
        {"CTRL", 0x11},      {"ALT", 0x12},         {"CAPSLOCK", 0x14},   {"ESC", 0x1B},
        {"SPACE", 0x20},     {"PAGEUP", 0x21},      {"PAGEDOWN", 0x22},   {"END", 0x23},
        {"HOME", 0x24},      {"LEFT", 0x25},        {"UP", 0x26},         {"RIGHT", 0x27},
        {"DOWN", 0x28},      {"PRINTSCREEN", 0x2C}, {"INSERT", 0x2D},     {"DELETE", 0x2E},
        {"LWIN", 0x5B},      {"RWIN", 0x5C},        {"NUM0", 0x60},       {"NUM1", 0x61},
        {"NUM2", 0x62},      {"NUM3", 0x63},        {"NUM4", 0x64},       {"NUM5", 0x65},
        {"NUM6", 0x66},      {"NUM7", 0x67},        {"NUM8", 0x68},       {"NUM9", 0x69},
        {"MULTIPLY", 0x6A},  {"ADD", 0x6B},         {"SUBTRACT", 0x6D},   {"DECIMAL", 0x6E},
        {"DIVIDE", 0x6F},    {"NUMLOCK", 0x90},     {"SCROLLLOCK", 0x91}, {"LSHIFT", 0xA0},
        {"RSHIFT", 0xA1},    {"LCTRL", 0xA2},       {"RCTRL", 0xA3},      {"LALT", 0xA4},
        {"RALT", 0xA5},
    };
}

std::vector<KeyCase> PunctuationKeys() {
    return {
        {"`", 0xC0}, {"-", 0xBD}, {"=", 0xBB}, {"[", 0xDB}, {"]", 0xDD}, {"\\", 0xDC},
        {";", 0xBA}, {"'", 0xDE}, {",", 0xBC}, {".", 0xBE}, {"/", 0xBF},
    };
}

// Digits and capital letters have their ASCII values as codes. F1 is 0x70, so Fn is 0x6F + n: F8
// gives 0x77 and F24 gives 0x87.
std::vector<KeyCase> CharacterAndFunctionKeys() {
    std::vector<KeyCase> keys;
    for (int i = 0; i <= 9; ++i) keys.push_back({std::string(1, static_cast<char>('0' + i)), 0x30 + i});
    for (int i = 0; i < 26; ++i) keys.push_back({std::string(1, static_cast<char>('A' + i)), 0x41 + i});
    for (int n = 1; n <= 24; ++n) keys.push_back({"F" + std::to_string(n), 0x6F + n});
    return keys;
}

std::vector<KeyCase> AllKeys() {
    std::vector<KeyCase> keys = SpelledKeys();
    for (const KeyCase& key : PunctuationKeys()) keys.push_back(key);
    for (const KeyCase& key : CharacterAndFunctionKeys()) keys.push_back(key);
    return keys;
}

// The groups add up to 45 + 11 + 10 + 26 + 24 = 116.
TEST(KeyNames, VocabularyIsExactly116NamesWithDistinctCodes) {
    ASSERT_EQ(SpelledKeys().size(), 45u);
    ASSERT_EQ(PunctuationKeys().size(), 11u);
    std::map<int, std::string> expected;
    // Keyed by code, so two names with the same code would leave fewer than 116 entries.
    for (const KeyCase& key : AllKeys()) expected[key.vk] = key.name;
    ASSERT_EQ(expected.size(), 116u);

    // Named codes all lie below 0x100; the wider scan catches stray entries and bad indexing.
    std::map<int, std::string> named;
    std::set<std::string> names;
    // Begins below zero, because a negative code must also give an empty name.
    for (int vk = -2; vk < 0x400; ++vk) {
        std::string name = KeyNameOrEmpty(vk);
        if (name.empty()) continue;
        named[vk] = name;
        names.insert(name);
    }
    EXPECT_EQ(named, expected);
    // The map already has distinct codes; the set of names shows that no name stands for two of
    // them.
    EXPECT_EQ(names.size(), 116u);
}

TEST(KeyNames, EveryNameMapsToItsCodeAndBack) {
    for (const KeyCase& key : AllKeys()) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(KeyCodeOfName(key.name), key.vk);
        // The name given back must be the spelling in the table, so a code cannot have a second,
        // preferred name.
        EXPECT_EQ(KeyNameOrHex(key.vk), key.name);
    }
}

TEST(KeyNames, SelfTestCases) {
    EXPECT_EQ(KeyCodeOfName("D"), 0x44);
    EXPECT_EQ(KeyCodeOfName("F8"), 0x77);
    // The text for "no key" is not a key name, so it gives 0 just as an unknown name does.
    EXPECT_EQ(KeyCodeOfName("不执行"), 0);
    EXPECT_EQ(KeyNameOrHex(0x44), "D");
}

TEST(KeyNames, IgnoresSurroundingWhiteSpaceAndLetterCase) {
    // The white space that is skipped is the ASCII kind: space, tab, carriage return, line feed,
    // vertical tab and form feed. It is skipped only around the name; "PAGE UP" is refused in the
    // next test.
    const std::vector<KeyCase> cases = {
        {"f8", 0x77},    {" F8 ", 0x77}, {"F8\t", 0x77},  {"\r\n\v\fF8\f\v\n\r", 0x77},
        {"num0", 0x60},  {"Num0", 0x60}, {"ctrl", 0x11},  {"LCTRL", 0xA2},
        {"lctrl", 0xA2}, {"d", 0x44},    {"space", 0x20}, {" 7 ", 0x37},
        {"\t;\t", 0xBA}, {"F24", 0x87},  {"f24", 0x87},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        EXPECT_EQ(KeyCodeOfName(c.name), c.vk);
    }
}

TEST(KeyNames, RejectsAnythingButAName) {
    // Some literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the F8 after \xA0 would become part of the escape. The F8 with a zero byte is
    // given its length, as the string would otherwise end before that byte. Codes written as
    // numbers, such as 0x44 or 68, are no names, and F08 is not F8.
    const std::vector<std::string> cases = {
        "",
        " ",
        " \t\r\n",
        "0x44",
        "0X44",
        "68",
        "F0",
        "F25",
        "F08",
        "PAGE UP",
        "什么都不执行",
        "不执行",
        " 不执行 ",
        "VK_F8",
        "CONTROL",
        "F8F8",
        std::string("F8\0", 3),
        // Non-ASCII blanks are not white space: U+00A0 and U+3000 around a valid name.
        "\xC2\xA0"
        "F8",
        "F8\xC2\xA0",
        "\xE3\x80\x80"
        "F8\xE3\x80\x80",
        // Full-width letters are not ASCII letters.
        "\xEF\xBC\xA6"
        "8",
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE("\"" + name + "\"");
        EXPECT_EQ(KeyCodeOfName(name), 0);
    }
}

TEST(KeyNames, UnnamedCodesPrintAsHexadecimal) {
    // At least two digits in capitals, and more where the code needs them. 0x1BD ends in the byte
    // of "-", 0xBD, so it would come out as that name if only the low byte were looked up.
    const std::vector<KeyCase> cases = {
        {"0x00", 0x00}, {"0x13", 0x13},   {"0x5D", 0x5D},   {"0x6C", 0x6C},
        {"0xFF", 0xFF}, {"0x100", 0x100}, {"0x1BD", 0x1BD}, {"0x7FFFFFFF", 0x7FFFFFFF},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyNameOrHex(c.vk), c.name);
        EXPECT_EQ(KeyNameOrEmpty(c.vk), "");
        // The hexadecimal text is for display only: reading it back gives 0, not the code.
        EXPECT_EQ(KeyCodeOfName(KeyNameOrHex(c.vk)), 0);
    }
}

TEST(KeyNames, OneCharacterNames) {
    EXPECT_EQ(KeyNameOrHex(0x30), "0");
    EXPECT_EQ(KeyNameOrHex(0xC0), "`");
    // The name is a single backslash; the second one is the escape in the source.
    EXPECT_EQ(KeyNameOrHex(0xDC), "\\");
}

TEST(KeyChoiceNames, OrderAndGroupBoundaries) {
    const std::vector<std::string>& names = KeyChoiceNames();
    // One entry for no key, 26 letters, 10 digits, 12 function keys and 18 words make 67. The
    // groups therefore begin at 1, 27, 37 and 49.
    ASSERT_EQ(names.size(), 67u);
    EXPECT_EQ(names[0], kNoKeyName);
    EXPECT_EQ(std::string(kNoKeyName), "不执行");
    EXPECT_EQ(names[1], "A");
    EXPECT_EQ(names[26], "Z");
    EXPECT_EQ(names[27], "0");
    EXPECT_EQ(names[36], "9");
    EXPECT_EQ(names[37], "F1");
    EXPECT_EQ(names[48], "F12");
    const std::vector<std::string> words = {"SPACE",  "ENTER",    "TAB",    "ESC",   "BACKSPACE", "DELETE",
                                            "UP",     "DOWN",     "LEFT",   "RIGHT", "HOME",      "END",
                                            "PAGEUP", "PAGEDOWN", "INSERT", "CTRL",  "SHIFT",     "ALT"};
    // Compares the whole tail, so a changed order fails as well as a missing word.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 49, names.end()), words);
}

TEST(KeyChoiceNames, EveryChoiceButTheFirstIsAKey) {
    const std::vector<std::string>& names = KeyChoiceNames();
    // Stops here on an empty list, since names[0] is read next.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(KeyCodeOfName(names[0]), 0);
    std::set<int> codes;
    for (std::size_t i = 1; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        int vk = KeyCodeOfName(names[i]);
        EXPECT_NE(vk, 0);
        EXPECT_EQ(KeyNameOrHex(vk), names[i]);
        codes.insert(vk);
    }
    // Every choice after the first adds a code of its own, 66 in all, so no key is offered under
    // two names.
    EXPECT_EQ(codes.size(), names.size() - 1);
    // F13 has a code and can be read as a name, but it is not among the choices, which end at F12.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).count("F13"), 0u);
}

}  // namespace
}  // namespace klikzo

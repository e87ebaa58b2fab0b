/*
 * Checks JsonReader on text it must accept, text it must refuse and the byte position it stops at.
 * Most tests go through Parse, which runs one reader over one text and keeps the outcome, the
 * value and the position together; values are then compared through the accessors or the compact
 * writer. The reader is more lenient than strict JSON about numbers and byte-order marks, and the
 * tables fix how far that goes. The last part runs the quick reader for flat objects beside the
 * general one and expects the same members and the same stopping place.
 */
#include "storage/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace klikzo {
namespace {

static_assert(!std::is_constructible_v<JsonReader, std::string&&>, "a temporary text would dangle");

const std::string kBom = "\xEF\xBB\xBF";

struct Parsed {
    bool ok;
    JsonValue value;
    size_t position;
};

// Inside this function the text is a named reference, so the constructor accepts it even when the
// caller passed a temporary. That temporary lives until the caller's statement ends, longer than
// the reader does.
Parsed Parse(const std::string& text) {
    Parsed result{false, JsonValue(), 0};
    JsonReader reader(text);
    result.ok = reader.ParseValue(result.value);
    result.position = reader.Position();
    return result;
}

TEST(JsonReader, ParsesValuesAndStopsRightAfterThem) {
    struct Case {
        std::string text;
        std::string compact;  // the value as the compact writer gives it
        size_t position;
    };
    // Positions count bytes, and what follows the value stays unread: four blanks plus "null" end
    // at 8 although another space follows. A byte-order mark counts as blank space between tokens
    // and takes three bytes, so "[1,", mark, "2", mark, "]" ends at 3+3+1+3+1 = 11.
    const Case cases[] = {
        {"true", "true", 4},
        {"truex", "true", 4},
        {"false,", "false", 5},
        {" \t\r\nnull ", "null", 8},
        {"[]", "[]", 2},
        {"{}", "{}", 2},
        {"[ ] ]", "[]", 3},
        {"[1 ,\t2\n]", "[1, 2]", 8},
        {R"({ "a" : 1 , "b":[true,{}] })", R"({"a": 1, "b": [true, {}]})", 27},
        {kBom + "{\"a\":1}", R"({"a": 1})", 10},
        {"[1," + kBom + "2" + kBom + "]", "[1, 2]", 11},
        {kBom + kBom + " " + kBom + "null", "null", 14},
        {"\"\"", R"("")", 2},
        {"\"a\" \"b\"", R"("a")", 3},
        {"[\"x\",[[null]]]", R"(["x", [[null]]])", 14},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.value.ToCompactText(), c.compact) << c.text;
        EXPECT_EQ(parsed.position, c.position) << c.text;
    }
}

TEST(JsonReader, Failures) {
    const std::string texts[] = {
        "",
        "   ",
        kBom,
        "\xEF\xBB",  // not a whole byte-order mark
        "tru",
        "nul",
        "fals",
        "True",
        "-",
        "+",
        "- 1",
        "x",
        "]",
        "}",
        ",",
        "[",
        "[1",
        "[1,",
        "[1,]",
        "[1 2]",
        "[,1]",
        "[1}",
        "{",
        "{\"a\"",
        "{\"a\":",
        "{\"a\":1",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{\"a\":}",
        "{a:1}",
        "{1:1}",
        "{\"a\":1 \"b\":2}",
        "{\"a\":1]",
        "\"abc",
        "\"abc\\",
        "\"\\q\"",
        "\"\\U0041\"",
        "\"\\u12\"",
        "\"\\u12",
        "\"\\u12g4\"",
        "\"\\ud83d\\u12\"",
        "[\"a\\x\"]",
    };
    for (const auto& text : texts) {
        EXPECT_FALSE(Parse(text).ok) << text;
    }
}

// The reader first takes the whole run of digits, signs, dots and e or E, then converts the
// longest leading part that forms a number. "1-2" gives 1 but ends at 3, and "12abc" ends at 2
// because "a" is not a number byte. A run with no usable start, such as "+-5", gives 0 and still
// succeeds.
TEST(JsonReader, Numbers) {
    struct Case {
        std::string text;
        double number;
        size_t position;
    };
    const Case cases[] = {
        {"12", 12, 2},         {"-3", -3, 2},       {"+5", 5, 2},
        {"-0.5e1", -5, 6},     {"1E2", 100, 3},     {"2.5e-1", 0.25, 6},
        {".5", 0.5, 2},        {"1.", 1, 2},        {"007", 7, 3},
        {"1.2.3", 1.2, 5},  // every number byte is taken, the conversion stops early
        {"1-2", 1, 3},         {"1e", 1, 2},        {"1e+", 1, 3},
        {".", 0, 1},           {"e", 0, 1},         {"E5", 0, 2},
        {"-.", 0, 2},          {"+-5", 0, 3},       {"--5", 0, 3},
        {"++5", 0, 3},         {"12abc", 12, 2},    {"3,4", 3, 1},
        {"0.1", 0.1, 3},       {"1e-400", 0, 6},    {"0.000001e-330", 0, 13},
        {"5e-324", 5e-324, 6}, {"1e308", 1e308, 5},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text;
        ASSERT_EQ(parsed.value.Kind(), JsonKind::Number) << c.text;
        // The comparison is exact, so 0.1 must come out as the same double the compiler makes of
        // the literal, and 5e-324, the smallest positive double, must not be lost to zero.
        EXPECT_EQ(parsed.value.Number(), c.number) << c.text;
        EXPECT_EQ(parsed.position, c.position) << c.text;
    }
}

// Overflow is not a parse failure, just as underflow above is not. The written exponent alone does
// not decide it: "0.00012e313" is 1.2e309, beyond the largest double of about 1.8e308, and 400
// nines overflow with no exponent at all.
TEST(JsonReader, NumbersTooLargeBecomeInfinite) {
    struct Case {
        std::string text;
        bool negative;
    };
    const Case cases[] = {{"1e400", false},
                          {"-1e400", true},
                          {"+1e309", false},
                          {"0.00012e313", false},
                          {std::string(400, '9'), false}};
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text;
        EXPECT_TRUE(std::isinf(parsed.value.Number())) << c.text;
        // isinf accepts both infinities, so the sign needs its own check.
        EXPECT_EQ(std::signbit(parsed.value.Number()), c.negative) << c.text;
    }
}

TEST(JsonReader, StringBytes) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u00E9")", "A\xC3\xA9\xC3\xA9"},
        {R"("\u0000")", std::string(1, '\0')},
        {R"("\u007f\u0080\u07FF\u0800\uFFFF")", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {R"("\uAbCd")", "\xEA\xAF\x8D"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
        // Half a surrogate pair is no character: U+FFFD, so the text stays valid UTF-8.
        {R"("\ud83dx")", "\xEF\xBF\xBDx"},
        {R"("\ud83d")", "\xEF\xBF\xBD"},
        {R"("\ude00\ud83d")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {R"("\ud83d\u0067")", "\xEF\xBF\xBDg"},
        {R"("\ud83d\ud83d\ude00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {R"("\ud83d\n")", "\xEF\xBF\xBD\n"},
        {R"("\uDFFF\uD800")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Raw bytes pass unchecked, control bytes and invalid UTF-8 included.
        {"\"\x01\t\xFF\xC3\xA9鼠\"", "\x01\t\xFF\xC3\xA9鼠"},
        {"\"" + kBom + "\"", kBom},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.text);
        ASSERT_TRUE(parsed.ok) << c.text;
        ASSERT_EQ(parsed.value.Kind(), JsonKind::String) << c.text;
        EXPECT_EQ(parsed.value.Text(), c.bytes) << c.text;
        EXPECT_EQ(parsed.position, c.text.size()) << c.text;
    }
}

TEST(JsonReader, KeysAreReadLikeStrings) {
    const Parsed parsed = Parse(R"({"\u00e9\"": 1})");
    ASSERT_TRUE(parsed.ok);
    // GetInt gives 0 for a missing key, so 1 proves that both escapes in the key were decoded.
    EXPECT_EQ(parsed.value.GetInt("\xC3\xA9\""), 1);
}

// Unlike Set, which replaces a member of the same name, reading keeps both. Lookup finds the
// first, and both writers print the two in their order.
TEST(JsonReader, RepeatedKeysAreAllKept) {
    const Parsed parsed = Parse(R"({"k": 1, "k": 2})");
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.value.Members().size(), 2u);
    EXPECT_EQ(parsed.value.GetInt("k"), 1);
    EXPECT_EQ(parsed.value.ToCompactText(), R"({"k": 1, "k": 2})");
    EXPECT_EQ(parsed.value.ToIndentedText(), "{\n  \"k\": 1,\n  \"k\": 2\n}");
}

// Starting at 2 skips the "xx", which would not parse. Each call continues where the last one
// stopped, and the loop ends because only the end of the text is left, which counts as a failure.
TEST(JsonReader, StartsAtTheGivenPositionAndReadsOn) {
    const std::string text = "xx 1 [2] {}";
    JsonReader reader(text, 2);
    std::string seen;
    JsonValue value;
    while (reader.ParseValue(value)) {
        seen += value.ToCompactText() + ";";
    }
    EXPECT_EQ(seen, "1;[2];{};");
}

TEST(JsonReader, ReplacesWhatTheTargetHeld) {
    JsonValue target = JsonValue::MakeObject();
    target.Set("old", JsonValue(1));
    const std::string text = "[2]";
    JsonReader reader(text);
    ASSERT_TRUE(reader.ParseValue(target));
    EXPECT_EQ(target.ToCompactText(), "[2]");
}

// Wraps a single 1 in the given number of open and close pairs, so Nested(2, "[", "]") is "[[1]]".
// The number itself adds no level.
std::string Nested(size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) {
        text += open;
    }
    text += "1";
    for (size_t i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonReader, NestingDepthIsBounded) {
    ASSERT_EQ(JsonReader::kMaxDepth, 256);
    struct Case {
        const char* open;
        const char* close;
        size_t levelsPerStep;
    };
    const Case kinds[] = {{"[", "]", 1}, {"{\"a\":", "}", 1}, {"[{\"a\":", "}]", 2}};
    for (const auto& kind : kinds) {
        // A step of the mixed kind opens an array and an object, so 128 steps make 256 levels:
        // both kinds count toward the same limit. One more bracket around the deepest text makes
        // 257 and must fail.
        const std::string deepest = Nested(256 / kind.levelsPerStep, kind.open, kind.close);
        EXPECT_TRUE(Parse(deepest).ok) << kind.open;
        EXPECT_FALSE(Parse("[" + deepest + "]").ok) << kind.open;
    }
}

// The 300 siblings open 600 containers in turn, yet no more than three are open at once. A depth
// count that was not lowered on closing would pass 256 and refuse the text.
TEST(JsonReader, SiblingsDoNotCountAsDepth) {
    std::string text = "[";
    for (int i = 0; i < 300; ++i) {
        text += "[[]],";
    }
    text += "{}]";
    const Parsed parsed = Parse(text);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.value.ElementCount(), 301u);
}

// The first text is also unclosed, but the other two are well formed, so only the depth limit can
// refuse them. It has to act on the way down, before recursion has used up the stack.
TEST(JsonReader, VeryDeepTextFailsWithoutExhaustingTheStack) {
    EXPECT_FALSE(Parse(std::string(100000, '[')).ok);
    EXPECT_FALSE(Parse(Nested(100000, "[", "]")).ok);
    EXPECT_FALSE(Parse(Nested(100000, "{\"a\":", "}")).ok);
}

}  // namespace
}  // namespace klikzo

namespace klikzo {
namespace {

// Each member as "key=number" or "key:text", as a flat reader hands it and as the general one does.
struct FlatLog : FlatMemberVisitor {
    // Key and text are copied into owned strings, so the log does not depend on how long the views
    // stay valid.
    void Member(std::string_view key, const FlatValue& value) override {
        members.push_back(std::string(key) + (value.isNumber ? "=" + std::to_string(value.number) : ":" + std::string(value.text)));
    }
    std::vector<std::string> members;
};

struct MemberLog : JsonMemberVisitor {
    // Only objects the quick reader accepted get here, so a value that is not a number is a
    // string.
    void Member(const std::string& key, const JsonValue& value) override {
        members.push_back(key + (value.Kind() == JsonKind::Number ? "=" + std::to_string(value.Number())
                                                                  : ":" + value.Text()));
    }
    std::vector<std::string> members;
};

// The quick reader takes the objects of numbers and plain strings, a recorder's lines among them,
// and hands exactly what the general reader hands, where it stops; anything else it leaves to it.
TEST(JsonReader, AFlatObjectReadsAsTheGeneralReaderReadsIt) {
    struct Case {
        std::string text;
        bool flat;
    };
    // A false flag does not mean broken JSON: escapes, true, null and nested values are valid but
    // not flat. The accepted rows include odd numbers such as "--3" and a repeated key, where both
    // readers must agree as well.
    const Case cases[] = {
        {R"({"t": 0.016, "k": "mouse", "v": "MOVE", "x": 100, "y": -20})", true},
        {R"({"t":1.5,"k":"key","v":"DOWN","vk":65,"s":30})", true},
        {" \t{ \"a\" :\"\xE4\xB8\xAD\" , \"b\":-1e3 }   trailing", true},
        {"{}", true},
        {kBom + R"({"t": 1})", true},
        {R"({"t": +5, "x": --3, "y": 1.2.3, "d": 1e999})", true},
        {R"({"t": 1, "t": 2})", true},
        {R"({"k": "a\"b"})", false},
        {R"({"k\n": 1})", false},
        {R"({"t": true})", false},
        {R"({"t": null})", false},
        {R"({"t": [1]})", false},
        {R"({"t": {"a": 1}})", false},
        {R"({"t": x})", false},
        {R"({"t": 1,})", false},
        {R"({"t": 1)", false},
        {R"({"t" 1})", false},
        {R"([1, 2])", false},
        {R"({"t": "open)", false},
    };
    for (const Case& c : cases) {
        FlatLog flat;
        JsonReader quick(c.text);
        EXPECT_EQ(quick.ParseFlatObject(flat), c.flat) << c.text;
        // For refused text only the refusal is checked, not which members were handed over before
        // it.
        if (!c.flat) continue;
        MemberLog general;
        JsonReader reader(c.text);
        ASSERT_TRUE(reader.ParseObjectMembers(general)) << c.text;
        EXPECT_EQ(flat.members, general.members) << c.text;
        EXPECT_EQ(quick.Position(), reader.Position()) << c.text;
    }
}

}  // namespace
}  // namespace klikzo

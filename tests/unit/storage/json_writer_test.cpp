/*
 * Pins the exact text JsonValue writes in its compact and indented forms, for layouts, numbers and
 * string escapes, and checks that JsonReader takes that text back. Two small builders assemble
 * nested values from braced lists, so a table row can hold a value beside its expected texts.
 * Loops walk the tables, and a failing row is told apart by its name or its text. Round trips
 * compare text with text: what was written is parsed and written again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "storage/json_reader.h"
#include "storage/json_value.h"

namespace klikzo {
namespace {

JsonValue ArrayOf(std::initializer_list<JsonValue> elements) {
    JsonValue array = JsonValue::MakeArray();
    for (const auto& element : elements) {
        array.Append(element);
    }
    return array;
}

// Members are set one at a time in the order listed, and the expected texts rely on that order:
// "a" before "b" in the call is "a" before "b" in the output.
JsonValue ObjectOf(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [key, value] : members) {
        object.Set(key, value);
    }
    return object;
}

TEST(JsonWriter, Layouts) {
    struct Case {
        const char* name;
        JsonValue value;
        std::string compact;
        std::string indented;
    };
    // Compact text has a space after each comma and colon; indented text steps in by two spaces a
    // level and ends without a line break. Empty containers stay "[]" and "{}" in both forms, even
    // as members.
    const Case cases[] = {
        {"null", JsonValue(), "null", "null"},
        {"true", JsonValue(true), "true", "true"},
        {"false", JsonValue(false), "false", "false"},
        {"empty array", JsonValue::MakeArray(), "[]", "[]"},
        {"empty object", JsonValue::MakeObject(), "{}", "{}"},
        {"array of two", ArrayOf({JsonValue(1), JsonValue(2)}), "[1, 2]", "[\n  1,\n  2\n]"},
        {"two members", ObjectOf({{"a", JsonValue(1)}, {"b", JsonValue(true)}}), R"({"a": 1, "b": true})",
         "{\n  \"a\": 1,\n  \"b\": true\n}"},
        {"empty array as member", ObjectOf({{"a", JsonValue::MakeArray()}}), R"({"a": []})",
         "{\n  \"a\": []\n}"},
        {"nested",
         ObjectOf({{"a", ArrayOf({JsonValue(), ObjectOf({{"b", JsonValue::FromUtf8("c")}})})},
                   {"d", JsonValue::MakeObject()}}),
         R"({"a": [null, {"b": "c"}], "d": {}})",
         "{\n  \"a\": [\n    null,\n    {\n      \"b\": \"c\"\n    }\n  ],\n  \"d\": {}\n}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToCompactText(), c.compact) << c.name;
        EXPECT_EQ(c.value.ToIndentedText(), c.indented) << c.name;
    }
}

TEST(JsonWriter, Numbers) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double number;
        const char* text;
    };
    // Doubles hold every whole number up to 2^53, about 9.007e15, so 1e15 - 1 is exact here and
    // really is the last value in the integer form. Negative zero loses its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {3.0, "3"},
        {-3, "-3"},
        {1e15 - 1, "999999999999999"},
        {-(1e15 - 1), "-999999999999999"},
        {1e15, "1e+15"},  // the integer form stops short of 10^15
        {-1e15, "-1e+15"},
        {1e16, "1e+16"},
        {2.5, "2.5"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},  // ten significant digits only
        {1.0 / 3, "0.3333333333"},
        // Ten digits that round the fraction away read back as a whole number, and are written so.
        {123456789012.5, "123456789000"},
        {10000000000.5, "10000000000"},
        {-99999999999999.5, "-100000000000000"},
        {1234567.8912, "1234567.891"},
        {1e-7, "1e-07"},
        {1e300, "1e+300"},
        {5e-324, "4.940656458e-324"},
        // Non-finite numbers keep the text valid JSON.
        {inf, "null"},
        {-inf, "null"},
        {std::nan(""), "null"},
    };
    for (const auto& c : cases) {
        const JsonValue value(c.number);
        EXPECT_EQ(value.ToCompactText(), c.text) << c.text;
        EXPECT_EQ(value.ToIndentedText(), c.text) << c.text;
        // What is written reads back to what is written again: a saved file stays as it is.
        JsonValue again;
        const std::string text = c.text;
        JsonReader reader(text);
        ASSERT_TRUE(reader.ParseValue(again));
        // The text must be stable, not the number: 0.1 + 0.2 is written as 0.3, which reads back
        // as a slightly different double but is written as 0.3 again. An infinity comes back as
        // null.
        EXPECT_EQ(again.ToCompactText(), c.text);
    }
}

TEST(JsonWriter, StringEscapes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string written;
    };
    // The row of control bytes gives its length, 5, because a string made from the bare literal
    // would end at its leading NUL and test nothing.
    const Case cases[] = {
        {"named escapes", "\b\t\n\f\r\"\\", R"("\b\t\n\f\r\"\\")"},
        {"other control bytes", std::string("\x00\x01\x0B\x1B\x1F", 5),
         R"("\u0000\u0001\u000b\u001b\u001f")"},
        {"slash and DEL unchanged", "/\x7F", "\"/\x7F\""},
        {"UTF-8 unchanged", "\xC3\xA9鼠", "\"\xC3\xA9鼠\""},
        {"invalid bytes unchanged", "\x80\xFF", "\"\x80\xFF\""},
        {"mixed", "\t\"\x01/\xC3\xA9", "\"\\t\\\"\\u0001/\xC3\xA9\""},
        {"empty", "", R"("")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonValue::FromUtf8(c.bytes).ToCompactText(), c.written) << c.name;
        if (c.bytes.find('\0') != std::string::npos) {
            continue;  // a key passed as a C string cannot hold NUL
        }
        // Keys are written the same way.
        JsonValue object = JsonValue::MakeObject();
        object.Set(c.bytes.c_str(), JsonValue());
        EXPECT_EQ(object.ToCompactText(), "{" + c.written + ": null}") << c.name;
        EXPECT_EQ(object.ToIndentedText(), "{\n  " + c.written + ": null\n}") << c.name;
    }
}

// What either writer writes reads back as the same value.
TEST(JsonWriter, OutputParsesBackToTheSameValue) {
    // The numbers are ones that ten significant digits hold in full; a value such as 1.0 / 3 would
    // come back changed.
    const JsonValue value = ObjectOf({
        {"list", ArrayOf({JsonValue(-7), JsonValue(0.5), JsonValue(1e20), JsonValue::MakeArray()})},
        {"text", JsonValue::FromUtf8("q\"\\\x01\n鼠")},
        {"flags", ArrayOf({JsonValue(true), JsonValue(false), JsonValue()})},
        {"empty", JsonValue::MakeObject()},
    });
    const std::string compact = value.ToCompactText();
    for (const std::string& text : {compact, value.ToIndentedText()}) {
        JsonValue parsed;
        JsonReader reader(text);
        ASSERT_TRUE(reader.ParseValue(parsed)) << text;
        // The reader must stop exactly at the end, so no part of the text was left unread.
        EXPECT_EQ(reader.Position(), text.size());
        // Both layouts are compared through the compact form, so whitespace drops out and only the
        // content counts.
        EXPECT_EQ(parsed.ToCompactText(), compact);
    }
}

}  // namespace
}  // namespace klikzo

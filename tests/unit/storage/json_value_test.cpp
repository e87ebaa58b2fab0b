/*
 * Checks JsonValue, the tree that holds parsed or built JSON: how values are made, looked up,
 * changed and read with defaults. Reading the wrong kind gives an empty or fallback result, while
 * Set and Append turn the value into the container they need and drop what it held. Many tests
 * compare the compact text, which shows kinds, order and nesting in one string. The Object helper
 * builds its values with Set, so the lookup and conversion tests depend on Set working.
 */
#include "storage/json_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace klikzo {
namespace {

// A string literal must not quietly become true.
static_assert(!std::is_constructible_v<JsonValue, const char*>);
// is_convertible looks at implicit conversion only. The constructors exist, but callers must write
// JsonValue(true) or JsonValue(2.5) themselves.
static_assert(!std::is_convertible_v<bool, JsonValue>);
static_assert(!std::is_convertible_v<double, JsonValue>);

// Members keep the order of the list. Because Set replaces, a key listed twice would leave one
// member with the later value.
JsonValue Object(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [key, value] : members) {
        object.Set(key, value);
    }
    return object;
}

// Every accessor can be called on any kind here; a null answers with false, 0 or nothing instead
// of failing.
TEST(JsonValue, DefaultIsAnEmptyNull) {
    const JsonValue value;
    EXPECT_EQ(value.Kind(), JsonKind::Null);
    EXPECT_FALSE(value.Flag());
    EXPECT_EQ(value.Number(), 0);
    EXPECT_TRUE(value.Text().empty());
    EXPECT_EQ(value.ElementCount(), 0u);
    EXPECT_TRUE(value.Members().empty());
}

TEST(JsonValue, ConstructorsGiveTheirKinds) {
    EXPECT_EQ(JsonValue(true).Kind(), JsonKind::Bool);
    EXPECT_TRUE(JsonValue(true).Flag());
    EXPECT_EQ(JsonValue(2.5).Kind(), JsonKind::Number);
    EXPECT_EQ(JsonValue(2.5).Number(), 2.5);
    // Integers are numbers, not flags.
    EXPECT_EQ(JsonValue(7).Kind(), JsonKind::Number);
    EXPECT_EQ(JsonValue(7).Number(), 7);
    EXPECT_EQ(JsonValue(0).Kind(), JsonKind::Number);
    EXPECT_EQ(JsonValue::MakeArray().Kind(), JsonKind::Array);
    EXPECT_EQ(JsonValue::MakeObject().Kind(), JsonKind::Object);
}

// The byte FF can never occur in UTF-8. FromUtf8 stores it untouched, while FromText puts U+FFFD,
// the bytes EF BF BD, in its place and leaves the letters around it and valid text alone.
TEST(JsonValue, FromUtf8KeepsBytesAndFromTextRepairsThem) {
    const std::string invalid = "a\xFFz";
    const JsonValue raw = JsonValue::FromUtf8(invalid);
    EXPECT_EQ(raw.Kind(), JsonKind::String);
    EXPECT_EQ(raw.Text(), invalid);

    const JsonValue converted = JsonValue::FromText(invalid);
    EXPECT_EQ(converted.Kind(), JsonKind::String);
    EXPECT_EQ(converted.Text(), "a\xEF\xBF\xBDz");
    EXPECT_EQ(JsonValue::FromText("不执行").Text(), "不执行");
}

TEST(JsonValue, FindComparesWholeKeysByteForByte) {
    const JsonValue object = Object({{"key", JsonValue(1)}, {"Key2", JsonValue(2)}, {"", JsonValue(3)}});
    // Expected results are addresses inside the object, so Find must return the stored member
    // itself and not a copy. They stay valid because the object is const and its member list never
    // moves. A null key finds nothing, not even the member whose key is empty.
    struct Case {
        const char* key;
        const JsonValue* expected;
    };
    const Case cases[] = {
        {"key", &object.Members()[0].value},
        {"Key2", &object.Members()[1].value},
        {"", &object.Members()[2].value},
        {"Key", nullptr},   // case matters
        {"ke", nullptr},    // a prefix is not a match
        {"key2", nullptr},  // nor a longer key
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(object.Find(c.key), c.expected) << (c.key ? c.key : "(null)");
    }
}

TEST(JsonValue, NonObjectsHaveNoMembers) {
    JsonValue array = JsonValue::MakeArray();
    // The word "key" appears here as an array element and below as a whole string, and neither may
    // be mistaken for a member name.
    array.Append(JsonValue::FromUtf8("key"));
    const JsonValue values[] = {JsonValue(), JsonValue(true), JsonValue(1), JsonValue::FromUtf8("key"),
                                array};
    for (const auto& value : values) {
        EXPECT_EQ(value.Find("key"), nullptr);
        EXPECT_EQ(value.GetInt("key"), 0);
        EXPECT_EQ(value.GetText("key", "fallback"), "fallback");
    }
}

TEST(JsonValue, SetTurnsAnyNonObjectIntoAnObject) {
    JsonValue array = JsonValue::MakeArray();
    array.Append(JsonValue(1));
    const JsonValue values[] = {JsonValue(), JsonValue(true), JsonValue(3), JsonValue::FromUtf8("x"), array};
    // Each value is copied because the list is const and Set changes its target.
    for (JsonValue value : values) {
        value.Set("k", JsonValue(true));
        ASSERT_EQ(value.Kind(), JsonKind::Object);
        // Members are not counted as elements, so 0 shows that the old array content is gone.
        EXPECT_EQ(value.ElementCount(), 0u);
        EXPECT_EQ(value.ToCompactText(), R"({"k": true})");
    }
}

TEST(JsonValue, SetReplacesInPlaceOrAppends) {
    JsonValue object = Object({{"a", JsonValue(1)}, {"b", JsonValue(2)}, {"c", JsonValue(3)}});
    object.Set("b", JsonValue::FromUtf8("two"));
    object.Set("d", JsonValue(4));
    // The member "b" keeps its second place although its kind changes from number to string; only
    // the new key goes to the end.
    EXPECT_EQ(object.ToCompactText(), R"({"a": 1, "b": "two", "c": 3, "d": 4})");
}

TEST(JsonValue, SetWithoutKeyChangesNothing) {
    JsonValue text = JsonValue::FromUtf8("x");
    // The null key is refused before any conversion, so the string does not even become an empty
    // object.
    text.Set(nullptr, JsonValue(1));
    EXPECT_EQ(text.Kind(), JsonKind::String);
    EXPECT_EQ(text.Text(), "x");
}

TEST(JsonValue, SetAndAppendTakeCopiesEvenOfThemselves) {
    JsonValue object = Object({{"a", JsonValue(1)}});
    // The new member must hold the object as it was before the call, {"a": 1}, without a "b" of
    // its own.
    object.Set("b", object);
    EXPECT_EQ(object.ToCompactText(), R"({"a": 1, "b": {"a": 1}})");

    // The key may live inside the value being replaced.
    JsonValue text = JsonValue::FromUtf8("name");
    // The key points into the string that Set discards when it turns the value into an object, so
    // the key has to be copied before that happens.
    text.Set(text.Text().c_str(), JsonValue(1));
    EXPECT_EQ(text.ToCompactText(), R"({"name": 1})");

    JsonValue array = JsonValue::MakeArray();
    array.Append(JsonValue(1));
    array.Append(array);
    // The argument comes from the array that is growing, and growth may move its storage, so the
    // value must be secured first.
    array.Append(array.Element(0));
    EXPECT_EQ(array.ToCompactText(), "[1, [1], 1]");
}

TEST(JsonValue, CopiesAreDeep) {
    JsonValue inner = JsonValue::MakeArray();
    inner.Append(JsonValue(1));
    const JsonValue original = Object({{"list", inner}});
    JsonValue copy = original;
    // Replacing the list in the copy must leave the original's list in place, which a shared
    // member store would not.
    copy.Set("list", JsonValue());
    EXPECT_EQ(original.ToCompactText(), R"({"list": [1]})");
    EXPECT_EQ(copy.ToCompactText(), R"({"list": null})");
}

TEST(JsonValue, AppendTurnsAnyNonArrayIntoAnArray) {
    JsonValue value = Object({{"a", JsonValue(1)}});
    value.Append(JsonValue(2));
    ASSERT_EQ(value.Kind(), JsonKind::Array);
    // The first Append drops the object's members; the second finds an array already and keeps its
    // element. Index 2 is then one past the end and throws.
    EXPECT_TRUE(value.Members().empty());
    value.Append(JsonValue::FromUtf8("x"));
    ASSERT_EQ(value.ElementCount(), 2u);
    EXPECT_EQ(value.Element(0).Number(), 2);
    EXPECT_EQ(value.Element(1).Text(), "x");
    EXPECT_THROW(value.Element(2), std::out_of_range);
}

// Converting a double outside the int range is undefined in C++, so limits have to be applied
// before the cast. 2147483647.9 truncates to INT_MAX within the range, while 2147483648.0 has to
// be clamped to it. NaN compares false with every limit and needs its own way to 0. Flags count as
// 1 or 0, but a string of digits is not parsed.
TEST(JsonValue, GetIntTruncatesTowardZeroAndClamps) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        JsonValue member;
        int expected;
    };
    const Case cases[] = {
        {"2.9", JsonValue(2.9), 2},
        {"-2.9", JsonValue(-2.9), -2},
        {"-0.5", JsonValue(-0.5), 0},
        {"true", JsonValue(true), 1},
        {"false", JsonValue(false), 0},
        {"string of digits", JsonValue::FromUtf8("12"), 0},
        {"null", JsonValue(), 0},
        {"array", JsonValue::MakeArray(), 0},
        {"largest int", JsonValue(2147483647.0), INT_MAX},
        {"smallest int", JsonValue(-2147483648.0), INT_MIN},
        {"largest int plus a fraction", JsonValue(2147483647.9), INT_MAX},
        {"just above the range", JsonValue(2147483648.0), INT_MAX},
        {"just below the range", JsonValue(-2147483649.0), INT_MIN},
        {"smallest int minus a fraction", JsonValue(-2147483648.9), INT_MIN},
        {"above the range", JsonValue(3e9), INT_MAX},
        {"below the range", JsonValue(-3e9), INT_MIN},
        {"infinity", JsonValue(inf), INT_MAX},
        {"minus infinity", JsonValue(-inf), INT_MIN},
        {"NaN", JsonValue(std::nan("")), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Object({{"n", c.member}}).GetInt("n"), c.expected) << c.name;
    }
    EXPECT_EQ(Object({{"n", JsonValue(5)}}).GetInt("missing"), 0);
}

// The fallback stands in for a missing member or one that is not a string. An empty string is a
// real value and is returned as such, and a lone C3, a lead byte without its second byte, comes
// back as U+FFFD.
TEST(JsonValue, GetTextGivesStringsConvertedAndFallbackOtherwise) {
    const JsonValue object = Object({{"s", JsonValue::FromUtf8("鼠标")},
                                     {"bad", JsonValue::FromUtf8("\xC3")},
                                     {"empty", JsonValue::FromUtf8("")},
                                     {"n", JsonValue(5)},
                                     {"null", JsonValue()}});
    EXPECT_EQ(object.GetText("s", "fb"), "鼠标");
    EXPECT_EQ(object.GetText("bad", "fb"), "\xEF\xBF\xBD");
    EXPECT_EQ(object.GetText("empty", "fb"), "");
    EXPECT_EQ(object.GetText("n", "fb"), "fb");
    EXPECT_EQ(object.GetText("null", "fb"), "fb");
    EXPECT_EQ(object.GetText("missing", "fb"), "fb");
}

}  // namespace
}  // namespace klikzo

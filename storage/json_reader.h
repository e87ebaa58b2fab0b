#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/json_value.h"

namespace klikzo {

// Receives the members of an object one by one, in order, as JsonReader reads them.
class JsonMemberVisitor {
public:
    virtual ~JsonMemberVisitor() = default;
    // `value` is valid during the call only; a nested value arrives whole.
    virtual void Member(const std::string& key, const JsonValue& value) = 0;
};

// A member's value as JsonReader::ParseFlatObject hands it: a number, or a string's bytes.
struct FlatValue {
    bool isNumber;
    double number;
    std::string_view text;
};

// Receives the members of a flat object, in order; the views are valid during the call only.
class FlatMemberVisitor {
public:
    virtual ~FlatMemberVisitor() = default;
    virtual void Member(std::string_view key, const FlatValue& value) = 0;
};

// Reads one JSON value at a time from a text that it does not copy.
class JsonReader {
public:
    // Arrays and objects nested deeper than this fail instead of exhausting the stack.
    static constexpr int kMaxDepth = 256;

    JsonReader(std::string_view text, size_t position = 0);
    // The reader keeps a reference to the text, so a temporary would dangle.
    JsonReader(std::string&& text, size_t position = 0) = delete;

    // Skips whitespace and reads one value, leaving the position just past it; what
    // follows is not looked at. After a failure the target and the position mean nothing.
    bool ParseValue(JsonValue& target);
    // The same for a value that must be an object, handing its members to `visitor`
    // instead of building it: what a million-line file needs. False for any other
    // value or a syntax error, which may come after some members were handed over.
    bool ParseObjectMembers(JsonMemberVisitor& visitor);
    // The quick way for an object whose values are all numbers and strings without escapes
    // (a line of a recording): nothing is copied or built. Hands the members that
    // ParseObjectMembers would hand, as it would read them. False, possibly after some members,
    // for any other text: a value of another kind, an escape, a syntax error.
    bool ParseFlatObject(FlatMemberVisitor& visitor);
    size_t Position() const { return position_; }

private:
    // Where the members of an object go as they are read.
    class MemberSink {
    public:
        virtual ~MemberSink() = default;
        // The value that the member of this key is read into.
        virtual JsonValue& Slot(std::string key) = 0;
        // That value is complete.
        virtual void Filled() {}
    };

    bool ParseValueAt(JsonValue& target, int depth);
    bool ParseWord(JsonValue& target);
    bool ParseString(std::string& bytes);
    bool ParseHexUnit(size_t at, unsigned& unit) const;
    bool ParseNumber(JsonValue& target);
    bool ScanNumber(double& value);
    // A string's bytes when it holds no escape: a view into the text.
    bool ScanPlainString(std::string_view& bytes);
    bool ParseArray(JsonValue& target, int depth);
    bool ParseObject(JsonValue& target, int depth);
    // From the object's '{' to its '}'.
    bool ParseMembers(MemberSink& sink, int depth);
    void SkipWhitespace();
    bool AtEnd() const { return position_ >= text_.size(); }

    std::string_view text_;
    size_t position_;
};

}  // namespace klikzo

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

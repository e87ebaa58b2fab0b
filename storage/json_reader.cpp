/*
 * Reads JSON by recursive descent, moving position_ over the text. ParseValue builds a tree,
 * ParseObjectMembers hands the members of one object to a visitor through a single reused value,
 * and ParseFlatObject does so without building values or copying strings. The first two share
 * ParseMembers, which asks a MemberSink where each value goes; numbers on every path go through
 * ScanNumber. On false, position_ is not put back, and the target may be partly filled or the
 * visitor may already have received earlier members.
 */
#include "storage/json_reader.h"

#include "platform/utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

namespace klikzo {

namespace {

// Takes in more than a number can hold: "1-2" is scanned as one piece, and ConvertNumber then
// keeps only the 1.
bool IsNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// from_chars reports a number beyond a double's exponent range without a value, where
// strtod gives infinity or zero; tell the two apart by the decimal exponent.
double BeyondRange(const char* first, const char* last) {
    const bool negative = *first == '-';
    if (negative) {
        ++first;
    }
    // An exponent may follow the mantissa, so the point and the first nonzero digit are sought
    // only up to the 'e'.
    const char* mantissaEnd = first;
    while (mantissaEnd != last && *mantissaEnd != 'e' && *mantissaEnd != 'E') {
        ++mantissaEnd;
    }
    const char* point = std::find(first, mantissaEnd, '.');
    const char* leading = first;
    while (leading != mantissaEnd && (*leading == '0' || *leading == '.')) {
        ++leading;
    }
    // Nothing but zeros: the value is zero whatever the exponent says, and only the sign is kept.
    if (leading == mantissaEnd) {
        return negative ? -0.0 : 0.0;
    }
    // The power of ten of the first nonzero digit: in "123.4" the point stands three places after
    // it, giving 2; in "0.05" the digit stands two places after the point, giving -2.
    long long exponent = leading < point ? point - leading - 1 : -(leading - point);
    if (mantissaEnd != last) {
        const char* p = mantissaEnd + 1;
        const bool negativeExponent = p != last && *p == '-';
        if (p != last && (*p == '-' || *p == '+')) {
            ++p;
        }
        long long stated = 0;  // saturates: only its sign matters by now
        for (; p != last && *p >= '0' && *p <= '9'; ++p) {
            // Growth stops at ten digits, at most 9999999999, so an exponent of any length fits a
            // long long.
            if (stated < 1000000000) {
                stated = stated * 10 + (*p - '0');
            }
        }
        exponent += negativeExponent ? -stated : stated;
    }
    // A number out of range lies far from 1, so the sign of the exponent is enough: 1e400 gives
    // infinity, 1e-400 gives zero.
    const double magnitude = exponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

// atof in the "C" locale, whatever locale the process runs in: the longest leading part
// that forms a number, 0 where there is none.
double ConvertNumber(const char* first, const char* last) {
    // from_chars takes no leading '+', so it is skipped here.
    if (first != last && *first == '+') {
        ++first;
        // from_chars would accept a '-' here; atof does not after a '+'.
        if (first != last && (*first == '+' || *first == '-')) {
            return 0;
        }
    }
    double value = 0;
    const std::from_chars_result result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // result.ptr ends the part that formed a number, so bytes scanned beyond it do not reach
        // BeyondRange.
        return BeyondRange(first, result.ptr);
    }
    // Leading parts count: "1.2.3" gives 1.2, while "e5" has no number at its start and gives 0.
    return result.ec == std::errc() ? value : 0;
}

}  // namespace

JsonReader::JsonReader(std::string_view text, size_t position) : text_(text), position_(position) {}

bool JsonReader::ParseValue(JsonValue& target) { return ParseValueAt(target, 0); }

bool JsonReader::ParseObjectMembers(JsonMemberVisitor& visitor) {
    SkipWhitespace();
    if (AtEnd() || text_[position_] != '{') {
        return false;
    }
    // One value, used again for every member: no tree is built.
    class Handing : public MemberSink {
    public:
        explicit Handing(JsonMemberVisitor& visitor) : visitor_(visitor) {}
        // Key and value are overwritten by the next member, so a visitor must copy what it wants
        // to keep after Member returns.
        JsonValue& Slot(std::string key) override {
            key_ = std::move(key);
            return value_;
        }
        void Filled() override { visitor_.Member(key_, value_); }

    private:
        JsonMemberVisitor& visitor_;
        std::string key_;
        JsonValue value_;
    } handing(visitor);
    // Depth 1: the object itself, as ParseValue counts it.
    return ParseMembers(handing, 1);
}

// A UTF-8 byte order mark counts as whitespace wherever whitespace may stand, not just at the
// start of the text.
void JsonReader::SkipWhitespace() {
    while (!AtEnd()) {
        const char c = text_[position_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++position_;
        } else if (c == '\xEF' && text_.substr(position_, 3) == "\xEF\xBB\xBF") {
            position_ += 3;
        } else {
            return;
        }
    }
}

// `depth` is the number of arrays and objects around the value. Each one opened adds 1 and is
// checked against kMaxDepth, so deeply nested text gives false instead of exhausting the stack.
bool JsonReader::ParseValueAt(JsonValue& target, int depth) {
    SkipWhitespace();
    if (AtEnd()) {
        return false;
    }
    switch (text_[position_]) {
        case '"':
            // A fresh empty string, because ParseString appends and the target may still hold an
            // earlier member's value. The quote is left for ParseString, which expects it.
            target = JsonValue::FromUtf8(std::string());
            return ParseString(target.text_);
        case '[':
            return ParseArray(target, depth + 1);
        case '{':
            return ParseObject(target, depth + 1);
        case 't':
        case 'f':
        case 'n':
            return ParseWord(target);
        default:
            // Any other byte is tried as a number; one that cannot belong to a number, such as
            // ']', is refused there.
            return ParseNumber(target);
    }
}

bool JsonReader::ParseWord(JsonValue& target) {
    // The byte after the word is not examined: "truex" gives true and leaves the x.
    if (text_.substr(position_, 4) == "true") {
        target = JsonValue(true);
        position_ += 4;
    } else if (text_.substr(position_, 5) == "false") {
        target = JsonValue(false);
        position_ += 5;
    } else if (text_.substr(position_, 4) == "null") {
        target = JsonValue();
        position_ += 4;
    } else {
        return false;
    }
    return true;
}

bool JsonReader::ParseHexUnit(size_t at, unsigned& unit) const {
    // `at` must not lie beyond the end of the text, or the subtraction would wrap around; both
    // calls in ParseString keep to that.
    if (text_.size() - at < 4) {
        return false;
    }
    unit = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexDigit(text_[at + i]);
        if (digit < 0) {
            return false;
        }
        unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return true;
}

bool JsonReader::ParseString(std::string& bytes) {
    if (AtEnd() || text_[position_] != '"') {
        return false;
    }
    ++position_;
    while (!AtEnd()) {
        const char c = text_[position_++];
        if (c == '"') {
            return true;
        }
        if (c != '\\') {
            // Taken as it is: raw line breaks and bytes that are not valid UTF-8 pass too.
            bytes += c;
            continue;
        }
        if (AtEnd()) {
            return false;
        }
        switch (text_[position_++]) {
            case '"':
                bytes += '"';
                break;
            case '\\':
                bytes += '\\';
                break;
            case '/':
                bytes += '/';
                break;
            case 'b':
                bytes += '\b';
                break;
            case 'f':
                bytes += '\f';
                break;
            case 'n':
                bytes += '\n';
                break;
            case 'r':
                bytes += '\r';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'u': {
                unsigned unit = 0;
                if (!ParseHexUnit(position_, unit)) {
                    return false;
                }
                position_ += 4;
                unsigned long codePoint = unit;
                unsigned low = 0;
                if (unit >= 0xD800 && unit <= 0xDBFF && text_.size() - position_ >= 6 &&
                    text_[position_] == '\\' && text_[position_ + 1] == 'u' &&
                    ParseHexUnit(position_ + 2, low) && low >= 0xDC00 && low <= 0xDFFF) {
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    codePoint = 0x10000 + ((unit - 0xD800UL) << 10) + (low - 0xDC00UL);
                    position_ += 6;
                } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                    // Half a pair is no character: as UTF-8 it would make the text invalid.
                    codePoint = 0xFFFD;
                }
                platform::AppendUtf8(bytes, static_cast<char32_t>(codePoint));
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

bool JsonReader::ParseNumber(JsonValue& target) {
    double value = 0;
    if (!ScanNumber(value)) {
        return false;
    }
    target = JsonValue(value);
    return true;
}

bool JsonReader::ScanNumber(double& value) {
    // The caller must not be at the end of the text, since the byte at position_ is read before
    // any check.
    const size_t start = position_;
    if (text_[position_] == '-' || text_[position_] == '+') {
        ++position_;
    }
    if (AtEnd()) {
        return false;
    }
    // Marks the place after the sign, so that a sign with no number byte behind it is refused.
    const size_t digits = position_;
    while (!AtEnd() && IsNumberByte(text_[position_])) {
        ++position_;
    }
    if (position_ == digits) {
        return false;
    }
    value = ConvertNumber(text_.data() + start, text_.data() + position_);
    return true;
}

bool JsonReader::ScanPlainString(std::string_view& bytes) {
    if (AtEnd() || text_[position_] != '"') {
        return false;
    }
    const size_t start = position_ + 1;
    for (size_t at = start; at < text_.size(); ++at) {
        if (text_[at] == '\\') {
            // The bytes are returned as a view into the text, which cannot hold a decoded escape.
            // position_ has not moved yet, and the view lasts only as long as the text does.
            return false;
        }
        if (text_[at] == '"') {
            bytes = text_.substr(start, at - start);
            position_ = at + 1;
            return true;
        }
    }
    return false;
}

// ParseMembers and ParseValueAt, for the values they read without building anything.
bool JsonReader::ParseFlatObject(FlatMemberVisitor& visitor) {
    SkipWhitespace();
    if (AtEnd() || text_[position_] != '{') {
        return false;
    }
    ++position_;
    SkipWhitespace();
    if (AtEnd()) {
        return false;
    }
    if (text_[position_] == '}') {
        ++position_;
        return true;
    }
    for (;;) {
        SkipWhitespace();
        std::string_view key;
        if (!ScanPlainString(key)) {
            return false;
        }
        SkipWhitespace();
        if (AtEnd() || text_[position_] != ':') {
            return false;
        }
        ++position_;
        SkipWhitespace();
        if (AtEnd()) {
            return false;
        }
        FlatValue value{false, 0, {}};
        switch (text_[position_]) {
            case '"':
                if (!ScanPlainString(value.text)) {
                    return false;
                }
                break;
            case '[':
            case '{':
            case 't':
            case 'f':
            case 'n':
                // Nested values and words end the reading here, though earlier members were
                // already handed over: {"a":1,"b":true} visits a and then gives false.
                return false;
            default:
                value.isNumber = true;
                if (!ScanNumber(value.number)) {
                    return false;
                }
                break;
        }
        visitor.Member(key, value);
        SkipWhitespace();
        if (AtEnd()) {
            return false;
        }
        const char c = text_[position_++];
        if (c == '}') {
            return true;
        }
        if (c != ',') {
            return false;
        }
    }
}

bool JsonReader::ParseArray(JsonValue& target, int depth) {
    if (depth > kMaxDepth) {
        return false;
    }
    ++position_;
    target = JsonValue::MakeArray();
    SkipWhitespace();
    if (AtEnd()) {
        return false;
    }
    if (text_[position_] == ']') {
        ++position_;
        return true;
    }
    for (;;) {
        // Parsed in place: appending a finished child would copy its whole subtree.
        target.elements_.emplace_back();
        // A value must follow a comma, so "[1,]" fails here. The reference stays good during the
        // call because nested values grow the child's elements, not these.
        if (!ParseValueAt(target.elements_.back(), depth)) {
            return false;
        }
        SkipWhitespace();
        if (AtEnd()) {
            return false;
        }
        const char c = text_[position_++];
        if (c == ']') {
            return true;
        }
        if (c != ',') {
            return false;
        }
    }
}

bool JsonReader::ParseObject(JsonValue& target, int depth) {
    target = JsonValue::MakeObject();
    // Parsed in place: appending a finished member would copy its whole subtree.
    class Building : public MemberSink {
    public:
        explicit Building(JsonValue& object) : object_(object) {}
        // Appended without looking for the key: a repeated key gives two members.
        JsonValue& Slot(std::string key) override {
            object_.members_.push_back(JsonMember{std::move(key), JsonValue()});
            return object_.members_.back().value;
        }

    private:
        JsonValue& object_;
    } building(target);
    return ParseMembers(building, depth);
}

bool JsonReader::ParseMembers(MemberSink& sink, int depth) {
    if (depth > kMaxDepth) {
        return false;
    }
    // Steps over the '{', which the callers have already seen at position_.
    ++position_;
    SkipWhitespace();
    if (AtEnd()) {
        return false;
    }
    if (text_[position_] == '}') {
        ++position_;
        return true;
    }
    for (;;) {
        SkipWhitespace();
        std::string key;
        // A key is required after a comma, so {"a":1,} is refused here.
        if (!ParseString(key)) {
            return false;
        }
        SkipWhitespace();
        if (AtEnd() || text_[position_] != ':') {
            return false;
        }
        ++position_;
        // The sink must keep the slot in place until the value is read, however deep it nests.
        // Filled follows only on success, so a visitor does not receive a member whose value broke
        // off.
        if (!ParseValueAt(sink.Slot(std::move(key)), depth)) {
            return false;
        }
        sink.Filled();
        SkipWhitespace();
        if (AtEnd()) {
            return false;
        }
        const char c = text_[position_++];
        if (c == '}') {
            return true;
        }
        if (c != ',') {
            return false;
        }
    }
}

}  // namespace klikzo

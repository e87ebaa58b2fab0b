/*
 * Turns a JSON tree into text by appending to one string, recursing once per level of nesting. The
 * compact form stays on one line and the indented form gives each element or member its own; both
 * leave scalars and keys to the same helpers, so these look alike in either form. Numbers are
 * formatted in a small caller-supplied buffer before they are appended.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "storage/json_writer.h"

namespace klikzo {

void AppendJsonNumber(std::string& out, double number) {
    // No terminating zero is written: the returned end pointer alone marks how much of the buffer
    // counts.
    char text[kJsonNumberMaxChars];
    out.append(text, WriteJsonNumber(text, number));
}

// to_chars is printf in the "C" locale, whatever locale the process runs in.
char* WriteJsonNumber(char* at, double number) {
    // The to_chars results go unchecked because the room suffices: the longest general form, such
    // as -1.234567891e-308, takes 17 characters, and an integral value at most 16 with its sign.
    char* const end = at + kJsonNumberMaxChars;
    // "inf" and "nan" would make the file unreadable; null keeps it valid JSON.
    if (!std::isfinite(number)) {
        std::memcpy(at, "null", 4);
        return at + 4;
    }
    // The range test comes first: casting a larger double to an integer is undefined.
    const auto integral = [](double v) {
        // Both limits are exclusive, so 1e15 itself takes the general form and comes out as
        // "1e+15". Negative zero equals its cast and is written as "0".
        return v > -1e15 && v < 1e15 && static_cast<double>(static_cast<long long>(v)) == v;
    };
    if (!integral(number)) {
        const std::to_chars_result written = std::to_chars(at, end, number, std::chars_format::general, 10);
        // Ten digits may round a fraction away ("1e+10" for 10000000000.5): what reads back
        // is then integral, and is written so now, or the next save would write it otherwise.
        double shown = 0;
        // Reads back the digits just written. For 3.14159265358979 they are 3.141592654, still a
        // fraction, so that text stands; for 10000000000.5 they give 10000000000, which is written
        // over the first attempt below.
        std::from_chars(at, written.ptr, shown);
        if (!integral(shown)) return written.ptr;
        number = shown;
    }
    return std::to_chars(at, end, static_cast<long long>(number)).ptr;
}

namespace {

void WriteString(std::string& out, const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : bytes) {
        // Plain char may be signed; a UTF-8 byte such as 0xC3 would then be negative and pass for
        // a control character in the test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case 0x08:
                out += "\\b";
                break;
            case 0x09:
                out += "\\t";
                break;
            case 0x0A:
                out += "\\n";
                break;
            case 0x0C:
                out += "\\f";
                break;
            case 0x0D:
                out += "\\r";
                break;
            case 0x22:
                out += "\\\"";
                break;
            case 0x5C:
                out += "\\\\";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void WriteScalar(std::string& out, const JsonValue& value) {
    switch (value.Kind()) {
        case JsonKind::Bool:
            out += value.Flag() ? "true" : "false";
            break;
        case JsonKind::Number:
            AppendJsonNumber(out, value.Number());
            break;
        case JsonKind::String:
            WriteString(out, value.Text());
            break;
        // Null ends here; both callers deal with arrays and objects before they call.
        default:
            out += "null";
            break;
    }
}

void WriteCompact(std::string& out, const JsonValue& value) {
    if (value.Kind() == JsonKind::Array) {
        out += '[';
        // Empty for the first element only, so that commas fall between elements: two numbers give
        // "[1, 2]" and no elements give "[]".
        const char* separator = "";
        for (const JsonValue& element : value.Elements()) {
            out += separator;
            WriteCompact(out, element);
            separator = ", ";
        }
        out += ']';
    } else if (value.Kind() == JsonKind::Object) {
        out += '{';
        const char* separator = "";
        for (const JsonMember& member : value.Members()) {
            out += separator;
            WriteString(out, member.key);
            out += ": ";
            WriteCompact(out, member.value);
            separator = ", ";
        }
        out += '}';
    } else {
        WriteScalar(out, value);
    }
}

// The depth is that of the value itself. The caller has already placed the opening bracket, after
// the indentation or a key, so only the inner lines and the closing bracket are indented here: at
// depth 0 by two spaces and by none.
void WriteIndented(std::string& out, const JsonValue& value, size_t depth) {
    const bool isArray = value.Kind() == JsonKind::Array;
    if (!isArray && value.Kind() != JsonKind::Object) {
        WriteScalar(out, value);
        return;
    }
    const size_t count = isArray ? value.ElementCount() : value.Members().size();
    if (count == 0) {
        out += isArray ? "[]" : "{}";
        return;
    }
    out += isArray ? "[\n" : "{\n";
    for (size_t i = 0; i < count; ++i) {
        out.append(2 * (depth + 1), ' ');
        if (isArray) {
            WriteIndented(out, value.Element(i), depth + 1);
        } else {
            const JsonMember& member = value.Members()[i];
            WriteString(out, member.key);
            out += ": ";
            WriteIndented(out, member.value, depth + 1);
        }
        // JSON allows no comma after the last item.
        if (i + 1 < count) {
            out += ',';
        }
        out += '\n';
    }
    out.append(2 * depth, ' ');
    out += isArray ? ']' : '}';
}

}  // namespace

std::string JsonValue::ToCompactText() const {
    std::string out;
    WriteCompact(out, *this);
    return out;
}

std::string JsonValue::ToIndentedText() const {
    std::string out;
    WriteIndented(out, *this, 0);
    return out;
}

}  // namespace klikzo

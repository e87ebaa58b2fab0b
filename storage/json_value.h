#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace klikzo {

enum class JsonKind { Null, Bool, Number, String, Array, Object };

struct JsonMember;

// A JSON value that owns its whole tree: copies are deep and nothing is shared.
// Strings hold UTF-8 bytes as they are; only FromText and GetText convert text.
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(bool flag);
    explicit JsonValue(double number);
    // Without this an int would be ambiguous between bool and double.
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    explicit JsonValue(T number) : JsonValue(static_cast<double>(number)) {}
    // A string literal would otherwise quietly become a Bool: use FromUtf8 or FromText.
    JsonValue(const void*) = delete;

    static JsonValue FromUtf8(std::string bytes);
    static JsonValue FromText(const std::string& text);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    JsonKind Kind() const { return kind_; }
    bool Flag() const { return flag_; }
    double Number() const { return number_; }
    // The UTF-8 bytes of a String, unconverted.
    const std::string& Text() const { return text_; }

    size_t ElementCount() const { return elements_.size(); }
    // Throws std::out_of_range for an index past the end.
    const JsonValue& Element(size_t index) const { return elements_.at(index); }
    const std::vector<JsonValue>& Elements() const { return elements_; }
    const std::vector<JsonMember>& Members() const { return members_; }

    // The first member with this key, or nullptr. Valid until this value changes.
    const JsonValue* Find(const char* key) const;
    // Turns a non-object into an empty object first; an existing key keeps its position.
    void Set(const char* key, JsonValue value);
    // Removes every member with this key; nothing for a non-object.
    void Remove(const char* key);
    // Numbers are truncated toward zero and clamped to the int range; NaN gives 0.
    int GetInt(const char* key) const;
    std::string GetText(const char* key, const std::string& fallback) const;
    // Turns a non-array into an empty array first.
    void Append(JsonValue value);

    std::string ToCompactText() const;
    std::string ToIndentedText() const;

private:
    friend class JsonReader;

    JsonKind kind_ = JsonKind::Null;
    bool flag_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<JsonValue> elements_;
    std::vector<JsonMember> members_;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

}  // namespace klikzo

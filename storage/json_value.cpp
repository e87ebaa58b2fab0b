/*
 * Builds, searches and edits a JSON tree held by value, where the kind says which payload field
 * counts. Members sit in a vector in the order they were added and are found by a linear scan from
 * the front. Lookups on the wrong kind or a missing key answer with nullptr, 0 or the fallback,
 * while Set and Append replace a value of the wrong kind with an empty container first.
 */
#include "storage/json_value.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/utf.h"

namespace klikzo {

JsonValue::JsonValue(bool flag) : kind_(JsonKind::Bool), flag_(flag) {}

JsonValue::JsonValue(double number) : kind_(JsonKind::Number), number_(number) {}

JsonValue JsonValue::FromUtf8(std::string bytes) {
    JsonValue value;
    value.kind_ = JsonKind::String;
    value.text_ = std::move(bytes);
    return value;
}

JsonValue JsonValue::FromText(const std::string& text) { return FromUtf8(platform::SanitizeUtf8(text)); }

JsonValue JsonValue::MakeArray() {
    JsonValue value;
    value.kind_ = JsonKind::Array;
    return value;
}

JsonValue JsonValue::MakeObject() {
    JsonValue value;
    value.kind_ = JsonKind::Object;
    return value;
}

const JsonValue* JsonValue::Find(const char* key) const {
    if (key == nullptr || kind_ != JsonKind::Object) {
        return nullptr;
    }
    // The sizes must agree before memcmp runs, so it stays within both keys. A stored key with a
    // zero byte inside never matches, because strlen stops at the first one.
    const size_t length = std::strlen(key);
    for (const JsonMember& member : members_) {
        if (member.key.size() == length && std::memcmp(member.key.data(), key, length) == 0) {
            return &member.value;
        }
    }
    return nullptr;
}

void JsonValue::Remove(const char* key) {
    if (key == nullptr || kind_ != JsonKind::Object) return;
    // The key may point into a member of this very object, and remove_if overwrites members while
    // it is still comparing.
    const std::string ownKey(key);
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [&ownKey](const JsonMember& member) { return member.key == ownKey; }),
                   members_.end());
}

void JsonValue::Set(const char* key, JsonValue value) {
    if (key == nullptr) {
        return;
    }
    // Copied first: the key may point into what this call replaces.
    std::string ownKey(key);
    if (kind_ != JsonKind::Object) {
        *this = MakeObject();
    }
    for (JsonMember& member : members_) {
        if (member.key == ownKey) {
            member.value = std::move(value);
            return;
        }
    }
    members_.push_back(JsonMember{std::move(ownKey), std::move(value)});
}

int JsonValue::GetInt(const char* key) const {
    const JsonValue* member = Find(key);
    if (member == nullptr) {
        return 0;
    }
    if (member->kind_ == JsonKind::Bool) {
        return member->flag_ ? 1 : 0;
    }
    // NaN has to leave here: it would fail both range tests below and reach the cast.
    if (member->kind_ != JsonKind::Number || std::isnan(member->number_)) {
        return 0;
    }
    // Converting an out-of-range double to int is undefined, so clamp first.
    const double whole = std::trunc(member->number_);
    // Infinities end in these two tests as well: 3e9 gives INT_MAX, while -2.7 has become -2 and
    // passes through.
    if (whole >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (whole <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

std::string JsonValue::GetText(const char* key, const std::string& fallback) const {
    const JsonValue* member = Find(key);
    if (member == nullptr || member->kind_ != JsonKind::String) {
        return fallback;
    }
    return platform::SanitizeUtf8(member->text_);
}

void JsonValue::Append(JsonValue value) {
    if (kind_ != JsonKind::Array) {
        *this = MakeArray();
    }
    elements_.push_back(std::move(value));
}

}  // namespace klikzo

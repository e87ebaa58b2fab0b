// Any text through JsonReader: what it accepts, both writers must write so that reading it
// back and writing again changes nothing, and reading members one by one (the general way
// and the quick way for flat objects) must agree with reading the object whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/json_reader.h"
#include "storage/json_value.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using klikzo::JsonKind;
using klikzo::JsonMember;
using klikzo::JsonMemberVisitor;
using klikzo::JsonReader;
using klikzo::JsonValue;

using Writer = std::string (JsonValue::*)() const;

// Each member as its key and compact text, as handed over.
class MemberLog : public JsonMemberVisitor {
public:
    void Member(const std::string& key, const JsonValue& value) override {
        members.emplace_back(key, value.ToCompactText());
    }
    std::vector<std::pair<std::string, std::string>> members;
};

// The same, as the quick reader of flat objects hands them.
class FlatLog : public klikzo::FlatMemberVisitor {
public:
    void Member(std::string_view key, const klikzo::FlatValue& value) override {
        members.emplace_back(std::string(key), value.isNumber ? JsonValue(value.number).ToCompactText()
                                                              : JsonValue::FromUtf8(std::string(value.text)).ToCompactText());
    }
    std::vector<std::pair<std::string, std::string>> members;
};

// The whole text must be one value: a writer adds nothing before or after it.
JsonValue ReadWritten(const std::string& text) {
    JsonValue value;
    JsonReader reader(text);
    KLIKZO_FUZZ_CHECK(reader.ParseValue(value));
    KLIKZO_FUZZ_CHECK(reader.Position() == text.size());
    return value;
}

// Numbers keep 10 significant digits, so the first write may differ from the input and
// from the second; from the second on, nothing may change any more.
JsonValue CheckWriterSettles(const JsonValue& parsed, Writer write) {
    const JsonValue second = ReadWritten((parsed.*write)());
    const std::string secondText = (second.*write)();
    const JsonValue third = ReadWritten(secondText);
    KLIKZO_FUZZ_CHECK((third.*write)() == secondText);
    return third;
}

void CheckMembersAgree(std::string_view text, bool parsed, const JsonValue& value, size_t end) {
    MemberLog log;
    JsonReader reader(text);
    const bool visited = reader.ParseObjectMembers(log);
    const bool isObject = parsed && value.Kind() == JsonKind::Object;
    KLIKZO_FUZZ_CHECK(visited == isObject);
    if (!isObject) return;
    KLIKZO_FUZZ_CHECK(reader.Position() == end);
    const std::vector<JsonMember>& members = value.Members();
    KLIKZO_FUZZ_CHECK(log.members.size() == members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        KLIKZO_FUZZ_CHECK(log.members[i].first == members[i].key);
        KLIKZO_FUZZ_CHECK(log.members[i].second == members[i].value.ToCompactText());
    }
}

// What the quick reader takes, the general one reads alike, up to the same place.
void CheckFlatAgrees(std::string_view text, bool parsed, const JsonValue& value, size_t end) {
    FlatLog flat;
    JsonReader quick(text);
    if (!quick.ParseFlatObject(flat)) return;
    KLIKZO_FUZZ_CHECK(parsed && value.Kind() == JsonKind::Object);
    KLIKZO_FUZZ_CHECK(quick.Position() == end);
    const std::vector<JsonMember>& members = value.Members();
    KLIKZO_FUZZ_CHECK(flat.members.size() == members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        KLIKZO_FUZZ_CHECK(flat.members[i].first == members[i].key);
        KLIKZO_FUZZ_CHECK(flat.members[i].second == members[i].value.ToCompactText());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue value;
    JsonReader reader(text);
    const bool parsed = reader.ParseValue(value);
    CheckMembersAgree(text, parsed, value, reader.Position());
    CheckFlatAgrees(text, parsed, value, reader.Position());
    if (!parsed) return 0;
    const JsonValue fromCompact = CheckWriterSettles(value, &JsonValue::ToCompactText);
    const JsonValue fromIndented = CheckWriterSettles(value, &JsonValue::ToIndentedText);
    // The layout is all that tells the two writers apart.
    KLIKZO_FUZZ_CHECK(fromCompact.ToCompactText() == fromIndented.ToCompactText());
    return 0;
}

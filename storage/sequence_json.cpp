/*
 * Turns the steps of a sequence into JSON objects and reads them back. Both directions share the
 * member names and TypeName, so what StepToJson writes StepFromJson finds again. Reading goes from
 * the array to each entry, from the entry's type to the members that type needs, and one unusable
 * member drops the whole entry. StepsFromJson carries on with the next entry, so one bad step
 * typed by hand costs only itself.
 */
#include "storage/sequence_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/utf.h"

namespace klikzo {

namespace {

// These names are the file format. With one renamed, older files lose whole steps where the member
// is required, or silently get the default for a hold, wait or repeat.
constexpr char kType[] = "type", kAction[] = "action", kKey[] = "key", kText[] = "text", kX[] = "x",
               kY[] = "y", kHold[] = "hold", kWait[] = "wait", kRepeat[] = "repeat";

const char* TypeName(StepKind kind) {
    switch (kind) {
        case StepKind::Key:
            return "key";
        case StepKind::Text:
            return "text";
        // Mouse lands here. A new kind needs its own case and a place in KindOfName's list, or it
        // is written as "mouse".
        default:
            return "mouse";
    }
}

// Inverts TypeName by trying each kind. The match is exact, so "Mouse" is unknown.
std::optional<StepKind> KindOfName(const std::string& name) {
    for (const StepKind kind : {StepKind::Mouse, StepKind::Key, StepKind::Text}) {
        if (name == TypeName(kind)) return kind;
    }
    return std::nullopt;
}

// A whole number from `min` to `max`; none for anything else, NaN and fractions included.
std::optional<double> WholeIn(const JsonValue& value, double min, double max) {
    if (value.Kind() != JsonKind::Number) return std::nullopt;
    const double n = value.Number();
    // 3.0 passes; 1.5 truncates to 1, differs and is refused. The range keeps the callers' casts
    // defined: 4294967296 as a count ends here and is never converted.
    if (!(n >= min && n <= max) || std::trunc(n) != n) return std::nullopt;
    return n;
}

// Reads one member into `out`, which keeps its value when the member is absent; false when
// the member is there but unusable.
bool ReadCount(const JsonValue& step, const char* key, std::uint32_t& out) {
    const JsonValue* value = step.Find(key);
    if (value == nullptr) return true;
    const auto n = WholeIn(*value, 0, std::numeric_limits<std::uint32_t>::max());
    if (n) out = static_cast<std::uint32_t>(*n);
    return n.has_value();
}

// Unlike in ReadCount, an absent member is a failure, as a step means nothing without its type,
// action, key or text. An empty string is accepted.
bool ReadString(const JsonValue& step, const char* key, std::string& out) {
    const JsonValue* value = step.Find(key);
    if (value == nullptr || value->Kind() != JsonKind::String) return false;
    out = platform::SanitizeUtf8(value->Text());
    return true;
}

bool ReadPoint(const JsonValue& step, std::optional<platform::Point>& out) {
    const JsonValue* x = step.Find(kX);
    const JsonValue* y = step.Find(kY);
    if (x == nullptr && y == nullptr) return true;
    if (x == nullptr || y == nullptr) return false;
    // Negative coordinates are valid, so the whole int range is allowed.
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const auto px = WholeIn(*x, kMin, kMax), py = WholeIn(*y, kMin, kMax);
    if (!px || !py) return false;
    out = platform::Point{static_cast<int>(*px), static_cast<int>(*py)};
    return true;
}

std::optional<SequenceStep> StepFromJson(const JsonValue& entry) {
    if (entry.Kind() != JsonKind::Object) return std::nullopt;
    std::string type;
    if (!ReadString(entry, kType, type)) return std::nullopt;
    const auto kind = KindOfName(type);
    if (!kind) return std::nullopt;
    SequenceStep step;
    step.kind = *kind;
    // An absent count leaves SequenceStep's own initial value in place. The first unusable one
    // stops the reading; the half-filled step is thrown away below.
    bool ok = ReadCount(entry, kHold, step.holdMs) && ReadCount(entry, kWait, step.waitMs) &&
              ReadCount(entry, kRepeat, step.repeat);
    switch (step.kind) {
        case StepKind::Mouse:
            ok = ok && ReadString(entry, kAction, step.action) && ReadPoint(entry, step.point);
            break;
        case StepKind::Key:
            ok = ok && ReadString(entry, kKey, step.action);
            break;
        case StepKind::Text:
            ok = ok && ReadString(entry, kText, step.text);
            break;
    }
    if (!ok) return std::nullopt;
    return step;
}

JsonValue StepToJson(const SequenceStep& step) {
    JsonValue entry = JsonValue::MakeObject();
    entry.Set(kType, JsonValue::FromUtf8(TypeName(step.kind)));
    switch (step.kind) {
        case StepKind::Mouse:
            entry.Set(kAction, JsonValue::FromText(step.action));
            if (step.point) {
                entry.Set(kX, JsonValue(step.point->x));
                entry.Set(kY, JsonValue(step.point->y));
            }
            break;
        case StepKind::Key:
            entry.Set(kKey, JsonValue::FromText(step.action));
            break;
        case StepKind::Text:
            entry.Set(kText, JsonValue::FromText(step.text));
            break;
    }
    // Written even at their defaults, so a saved step keeps its timing should the defaults change.
    entry.Set(kHold, JsonValue(step.holdMs));
    entry.Set(kWait, JsonValue(step.waitMs));
    entry.Set(kRepeat, JsonValue(step.repeat));
    return entry;
}

}  // namespace

JsonValue StepsToJson(const std::vector<SequenceStep>& steps) {
    JsonValue list = JsonValue::MakeArray();
    for (const SequenceStep& step : steps) list.Append(StepToJson(step));
    return list;
}

StepsRead StepsFromJson(const JsonValue& list) {
    StepsRead read;
    if (list.Kind() != JsonKind::Array) {
        read.notAList = true;
        return read;
    }
    for (size_t i = 0; i < list.ElementCount(); ++i) {
        if (auto step = StepFromJson(list.Element(i))) {
            read.steps.push_back(std::move(*step));
        } else {
            // With the second of three entries unusable, `steps` holds two and `skipped` holds 2.
            // An empty array gives two empty lists and is still a list.
            read.skipped.push_back(i + 1);
        }
    }
    return read;
}

}  // namespace klikzo

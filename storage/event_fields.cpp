/*
 * Reads members of a recorded event without failing: a missing member and one of the wrong kind
 * both end in the default. `fallback` must not be null, as it becomes a std::string.
 */
#include "storage/event_fields.h"

namespace klikzo {

double EventNumber(const JsonValue& event, const char* key) {
    const JsonValue* member = event.Find(key);
    if (member == nullptr) return 0;
    if (member->Kind() == JsonKind::Number) return member->Number();
    if (member->Kind() == JsonKind::Bool) return member->Flag() ? 1 : 0;
    return 0;
}

std::string EventString(const JsonValue& event, const char* key, const char* fallback) {
    const JsonValue* member = event.Find(key);
    if (member == nullptr || member->Kind() != JsonKind::String) return fallback;
    return member->Text();
}

}  // namespace klikzo

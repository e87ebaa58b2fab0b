/*
 * Copies stored settings into the structures that hold a page's fields. Most values pass through
 * as raw text, so a number that cannot be used reaches the fields unchanged. The mode and the
 * mouse action are matched against known choices instead.
 */
#include "session/rules/stored_fields.h"

#include "model/mouse_actions.h"
#include "session/rules/macro_slots.h"

namespace klikzo {

InputMode StoredMode(const ConfigDocument& settings) {
    // A mode that cannot be parsed falls back to Office.
    return ParseInputMode(settings.GetString(Setting::Mode)).value_or(InputMode::Office);
}

MouseFields StoredMouseFields(const ConfigDocument& settings) {
    MouseFields fields;
    const auto& actions = MouseActionNames();
    // The action is taken from the list, not from the stored text. The index is used unchecked,
    // and the cast would make a negative one huge, so this relies on StoredChoiceIndex giving a
    // valid position.
    fields.action = actions[static_cast<size_t>(StoredChoiceIndex(actions, settings.GetString(Setting::MouseAction)))];
    fields.count = settings.GetString(Setting::MouseCount);
    fields.delay = settings.GetString(Setting::MouseDelay);
    fields.jitter = settings.GetString(Setting::MouseJitter);
    fields.hold = settings.GetString(Setting::MouseHold);
    fields.area = settings.GetString(Setting::MouseArea);
    // The point is one setting, "X,Y", or empty for the pointer.
    const std::string point = settings.GetString(Setting::MousePoint);
    // Split at the first comma only: "10,20" gives 10 and 20, "10" leaves y empty, and "1,2,3"
    // puts "2,3" in y. Any text at all counts as a fixed point, even one without a comma.
    const size_t comma = point.find(',');
    fields.fixedPoint = !point.empty();
    fields.x = comma == std::string::npos ? point : point.substr(0, comma);
    fields.y = comma == std::string::npos ? std::string() : point.substr(comma + 1);
    return fields;
}

KeyFields StoredKeyFields(const ConfigDocument& settings) {
    KeyFields fields;
    fields.key = settings.GetString(Setting::KeyKey);
    fields.count = settings.GetString(Setting::KeyCount);
    fields.delay = settings.GetString(Setting::KeyDelay);
    fields.jitter = settings.GetString(Setting::KeyJitter);
    fields.hold = settings.GetString(Setting::KeyHold);
    return fields;
}

// `shown` comes in by value and is partly overwritten; a member not assigned here keeps what the
// caller passed.
RecordingFields StoredRecordingFields(const ConfigDocument& settings, RecordingFields shown) {
    shown.loop = settings.GetString(Setting::RecLoop);
    shown.gap = settings.GetString(Setting::RecGap);
    shown.gapMax = settings.GetString(Setting::RecGapMax);
    shown.hideWhileRecording = settings.GetBool(Setting::RecHide);
    shown.recordMouse = settings.GetBool(Setting::RecMouse);
    shown.recordKeyboard = settings.GetBool(Setting::RecKeyboard);
    shown.turbo = settings.GetBool(Setting::RecTurbo);
    shown.speed = settings.GetString(Setting::RecSpeed);
    shown.jitter = settings.GetString(Setting::RecJitter);
    return shown;
}

Sequence StoredSequence(const ConfigDocument& settings) {
    Sequence sequence;
    // The steps arrive as a parsed list, while the three fields after them stay text for
    // JudgeSequence to parse.
    sequence.steps = settings.GetSequence().steps;
    sequence.loop = settings.GetString(Setting::SeqLoop);
    sequence.gap = settings.GetString(Setting::SeqGap);
    sequence.jitter = settings.GetString(Setting::SeqJitter);
    return sequence;
}

}  // namespace klikzo

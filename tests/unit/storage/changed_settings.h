#pragma once

#include <string>

#include "storage/json_value.h"
#include "storage/settings_table.h"

namespace klikzo {

// A value unlike the setting's default, of the same kind.
inline JsonValue OtherThanDefault(const SettingInfo& info) {
    switch (info.kind) {
        case SettingKind::Text:
            return JsonValue::FromText(std::string(info.text) + "7");
        case SettingKind::Flag:
            return JsonValue(!info.flag);
        default: {
            JsonValue slots = JsonValue::MakeArray();
            for (int i = 0; i < kMacroSlotCount; ++i)
                slots.Append(JsonValue::FromText("x" + std::to_string(i)));
            return slots;
        }
    }
}

// The sequence page's steps, which the file keeps beside the table.
inline constexpr char kOneStep[] = R"([{"type": "key", "key": "ENTER"}])";

// A settings file with every setting of the table changed from its default, those added
// later too, and a sequence of one step.
inline std::string EverySettingChanged() {
    JsonValue root = JsonValue::MakeObject();
    for (const SettingInfo& info : SettingsTable()) root.Set(info.key, OtherThanDefault(info));
    JsonValue step = JsonValue::MakeObject();
    step.Set("type", JsonValue::FromText("key"));
    step.Set("key", JsonValue::FromText("ENTER"));
    JsonValue steps = JsonValue::MakeArray();
    steps.Append(std::move(step));
    root.Set("sequence", std::move(steps));
    return root.ToIndentedText();
}

}  // namespace klikzo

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

// A settings file with every setting of the table changed from its default, those added later too.
inline std::string EverySettingChanged() {
    JsonValue root = JsonValue::MakeObject();
    for (const SettingInfo& info : SettingsTable()) root.Set(info.key, OtherThanDefault(info));
    return root.ToIndentedText();
}

}  // namespace klikzo

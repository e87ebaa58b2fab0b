#pragma once

#include "model/sequence.h"
#include "session/app_view.h"
#include "storage/config_document.h"

namespace klikzo {

// A page's fields as the page shows them once `settings` are loaded into it, read without the
// window: a profile's hotkey starts from them before the window has shown the profile.

// The mode a stored name shows: a name that is not one shows office.
InputMode StoredMode(const ConfigDocument& settings);
MouseFields StoredMouseFields(const ConfigDocument& settings);
KeyFields StoredKeyFields(const ConfigDocument& settings);
// The recording chosen in the list and record-or-replay are the page's own, not settings:
// they stay as `shown`.
RecordingFields StoredRecordingFields(const ConfigDocument& settings, RecordingFields shown);
Sequence StoredSequence(const ConfigDocument& settings);

}  // namespace klikzo

#pragma once

#include <windows.h>

namespace probe {

// Keyboard and mouse messages (client and non-client) are the ones the probe logs.
bool IsInputMessage(UINT message);

// "WM_KEYDOWN", ...; a message without a name here is "WM_0x%04X".
const char* MessageName(UINT message, char (&fallback)[16]);

}  // namespace probe

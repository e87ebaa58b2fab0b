#pragma once

#include <string>
#include <vector>

namespace klikzo {

// Stands for "no key" in the key-choice lists and the settings; not itself a key name.
extern const char kNoKeyName[];

// Windows virtual-key code for a key name; 0 for kNoKeyName and for anything that is not a name.
// Surrounding ASCII white space is ignored and ASCII letters may be in either case.
int KeyCodeOfName(const std::string& name);

// The code's name, or "0x%02X" for a code without one (that form does not convert back).
std::string KeyNameOrHex(int vk);

// The code's name, or "" for a code without one.
std::string KeyNameOrEmpty(int vk);

// What the macro page offers for its key slots: kNoKeyName first, then the keys.
const std::vector<std::string>& KeyChoiceNames();

}  // namespace klikzo

/*
 * Translates between key names and virtual-key codes, and lists the names offered for choosing.
 * Both directions read one table that is built on first use and constant afterwards: a hash map
 * from name to code, and an array indexed by code. Names are stored in upper case, so text from
 * outside is trimmed and upper-cased before the lookup.
 */
#include "model/key_names.h"

#include "platform/ascii.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace klikzo {

const char kNoKeyName[] = "不执行";

namespace {

struct NamedKey {
    const char* name;
    int vk;
};

// Keys whose names are not their own character or an F-number.
// clang-format off
constexpr NamedKey kSpelledKeys[] = {
    {"BACKSPACE", 0x08}, {"TAB", 0x09},         {"ENTER", 0x0D},       {"SHIFT", 0x10},
    {"CTRL", 0x11},      {"ALT", 0x12},         {"CAPSLOCK", 0x14},    {"ESC", 0x1B},
    {"SPACE", 0x20},     {"PAGEUP", 0x21},      {"PAGEDOWN", 0x22},    {"END", 0x23},
    {"HOME", 0x24},      {"LEFT", 0x25},        {"UP", 0x26},          {"RIGHT", 0x27},
    {"DOWN", 0x28},      {"PRINTSCREEN", 0x2C}, {"INSERT", 0x2D},      {"DELETE", 0x2E},
    {"LWIN", 0x5B},      {"RWIN", 0x5C},        {"NUM0", 0x60},        {"NUM1", 0x61},
    {"NUM2", 0x62},      {"NUM3", 0x63},        {"NUM4", 0x64},        {"NUM5", 0x65},
    {"NUM6", 0x66},      {"NUM7", 0x67},        {"NUM8", 0x68},        {"NUM9", 0x69},
    {"MULTIPLY", 0x6A},  {"ADD", 0x6B},         {"SUBTRACT", 0x6D},    {"DECIMAL", 0x6E},
    {"DIVIDE", 0x6F},    {"NUMLOCK", 0x90},     {"SCROLLLOCK", 0x91},  {"LSHIFT", 0xA0},
    {"RSHIFT", 0xA1},    {"LCTRL", 0xA2},       {"RCTRL", 0xA3},       {"LALT", 0xA4},
    {"RALT", 0xA5},
    // US-layout punctuation.
    {"`", 0xC0}, {"-", 0xBD}, {"=", 0xBB}, {"[", 0xDB}, {"]", 0xDD}, {"\\", 0xDC},
    {";", 0xBA}, {"'", 0xDE}, {",", 0xBC}, {".", 0xBE}, {"/", 0xBF},
};
// clang-format on

// Every named code is below 0x100, so the reverse lookup is a plain array.
constexpr int kCodeLimit = 0x100;

class Vocabulary {
public:
    Vocabulary() {
        for (const NamedKey& key : kSpelledKeys) Add(key.name, key.vk);
        // Digits and upper-case letters have virtual-key codes equal to their ASCII values, so the
        // character serves as its own code.
        for (char c = '0'; c <= '9'; ++c) Add(std::string(1, c), c);
        for (char c = 'A'; c <= 'Z'; ++c) Add(std::string(1, c), c);
        // F1 is 0x6F + 1 = 0x70 and F24 is 0x6F + 24 = 0x87.
        for (int n = 1; n <= 24; ++n) Add("F" + std::to_string(n), 0x6F + n);
    }

    int CodeOf(const std::string& name) const {
        auto it = codes_.find(name);
        return it == codes_.end() ? 0 : it->second;
    }

    const std::string* NameOf(int vk) const {
        // The range test must come before the array access, since callers may pass any int. An
        // empty slot marks a code without a name.
        if (vk <= 0 || vk >= kCodeLimit || names_[vk].empty()) return nullptr;
        return &names_[vk];
    }

private:
    // The code must lie in 0 to kCodeLimit - 1, as it indexes the array unchecked. Were a code
    // added under two names, the later one would be what NameOf gives, while both would still
    // convert to the code.
    void Add(std::string name, int vk) {
        // Copied before the next line moves the string away; the other order would store an empty
        // name.
        names_[vk] = name;
        codes_.emplace(std::move(name), vk);
    }

    std::unordered_map<std::string, int> codes_;
    std::array<std::string, kCodeLimit> names_;
};

const Vocabulary& TheVocabulary() {
    static const Vocabulary instance;
    return instance;
}

}  // namespace

int KeyCodeOfName(const std::string& name) {
    const std::string key = platform::TrimAsciiBlanks(name);
    // 0 doubles as "no key" and "unknown name", so a caller cannot tell the two apart from the
    // result.
    if (key.empty() || key == kNoKeyName) return 0;
    return TheVocabulary().CodeOf(platform::UpperAsciiCopy(key));
}

std::string KeyNameOrHex(int vk) {
    if (const std::string* name = TheVocabulary().NameOf(vk)) return *name;
    // Room for the longest result: "0x", eight digits for a negative code seen as unsigned, and
    // the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(vk));
    return text;
}

std::string KeyNameOrEmpty(int vk) {
    const std::string* name = TheVocabulary().NameOf(vk);
    return name ? *name : std::string();
}

const std::vector<std::string>& KeyChoiceNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list{kNoKeyName};
        for (char c = 'A'; c <= 'Z'; ++c) list.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) list.emplace_back(1, c);
        // F13 to F24 are not offered here, though KeyCodeOfName accepts them.
        for (int n = 1; n <= 12; ++n) list.push_back("F" + std::to_string(n));
        // Each word must also stand in kSpelledKeys, or choosing it would convert to 0, the same
        // as no key.
        for (const char* word :
             {"SPACE", "ENTER", "TAB", "ESC", "BACKSPACE", "DELETE", "UP", "DOWN", "LEFT", "RIGHT", "HOME",
              "END", "PAGEUP", "PAGEDOWN", "INSERT", "CTRL", "SHIFT", "ALT"}) {
            list.emplace_back(word);
        }
        return list;
    }();
    return names;
}

}  // namespace klikzo

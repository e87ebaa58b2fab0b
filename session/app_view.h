#pragma once

#include <array>
#include <optional>
#include <string>

#include "storage/config_document.h"
#include "storage/settings_table.h"

namespace klikzo {

// The fields of the pages as the user left them: raw texts, judged by the session.
struct MouseFields {
    std::string action, count, delay;
};
struct KeyFields {
    std::string key, count, delay;
};
struct RecordingFields {
    std::string selected;  // the chosen recording's name; empty for none
    std::string loop, gap;
    bool recordMode = false;  // F8 records instead of playing
    bool hideWhileRecording = false;
    bool recordMouse = true;
    bool recordKeyboard = true;
    bool turbo = false;
};
// The chosen entries of the macro page's lists, slot by slot; empty where a slot has no list.
struct MacroSlotFields {
    std::array<std::string, kMacroSlotCount> keys;
    std::array<std::string, kMacroSlotCount> files;
};
struct HotkeyFields {
    std::string start, stop;
};

enum class BoxKind { Information, Warning, Error, Question };
enum class SessionTimer { SpareChunks, HookWatchdog, AfterStart };

// What the session needs of the window: it shows, asks and reads; the session
// decides. Everything here is called on the window's thread.
class AppView {
public:
    virtual ~AppView() = default;

    // The status line; its colour follows the code (1 running, 3 done, else red).
    virtual void ShowStatus(int code, const std::string& text) = 0;
    // A modal box; true for OK, or for Yes to a question.
    virtual bool ShowMessage(const std::string& text, BoxKind kind) = 0;
    // One line of text from the user; nothing when the dialog was cancelled.
    virtual std::optional<std::string> AskForText(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) = 0;

    virtual void EnableStartButtons(bool enable) = 0;
    virtual void Minimise() = 0;
    virtual void RestoreToFront() = 0;
    // Relists the recordings on both pages; each list keeps its choice while it is listed.
    virtual void RefreshRecordingLists() = 0;
    // Chooses this recording on the recording page; an empty name chooses none.
    virtual void SelectRecording(const std::string& name) = 0;
    // Chooses a key and a recording in one macro slot's lists.
    virtual void ShowMacroSlot(int slot, const std::string& key, const std::string& recording) = 0;
    virtual void ShowHotkeyFields(const std::string& start, const std::string& stop) = 0;
    virtual void ShowMode(const std::string& mode) = 0;

    // "mouse", "key", "rec" or "macro".
    virtual std::string CurrentPage() const = 0;
    // "office", "game" or "post", as the mode radios stand.
    virtual std::string ChosenMode() const = 0;
    virtual MouseFields ReadMouseFields() const = 0;
    virtual KeyFields ReadKeyFields() const = 0;
    virtual RecordingFields ReadRecordingFields() const = 0;
    virtual MacroSlotFields ReadMacroSlots() const = 0;
    virtual HotkeyFields ReadHotkeyFields() const = 0;

    // The pages' fields into the settings, and back.
    virtual void StoreFields(ConfigDocument& settings) = 0;
    virtual void ShowFields(const ConfigDocument& settings) = 0;

    virtual void StartTimer(SessionTimer timer, unsigned ms) = 0;
    virtual void StopTimer(SessionTimer timer) = 0;
};

}  // namespace klikzo

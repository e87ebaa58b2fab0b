#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_status.h"
#include "engine/input_mode.h"
#include "model/sequence.h"
#include "platform/window_handle.h"
#include "storage/config_document.h"
#include "storage/settings_table.h"

namespace klikzo {

// The window's pages, in the order of their tabs.
enum class PageId { Mouse, Key, Recording, Macro, Sequence };

// The fields of the pages as the user left them: raw texts, judged by the session.
struct MouseFields {
    std::string action, count, delay;
    std::string jitter = "0";  // each delay drawn from delay ± jitter, ms
    std::string hold = "30";   // how long each press is held, ms
    bool fixedPoint = false;   // at x, y instead of where the pointer is
    std::string x = {}, y = {};  // screen pixels
    std::string area = "0";    // radius of the disc each click is drawn from, pixels
};
struct KeyFields {
    std::string key, count, delay;
    std::string jitter = "0";
    std::string hold = "30";
};
struct RecordingFields {
    std::string selected;  // the chosen recording's name; empty for none
    std::string loop, gap;
    bool recordMode = false;  // F8 records instead of playing
    bool hideWhileRecording = false;
    bool recordMouse = true;
    bool recordKeyboard = true;
    bool turbo = false;
    std::string speed = "1";  // a factor: 2 plays twice as fast
    std::string jitter = "0";  // each event moved by its own draw from ± jitter, ms
    std::string gapMax = {};   // each gap drawn from gap..max; blank: every gap is the gap
};
// The chosen entries of the macro page's lists, slot by slot; empty where a slot has no list.
struct MacroSlotFields {
    std::array<std::string, kMacroSlotCount> keys;
    std::array<std::string, kMacroSlotCount> files;
};
struct HotkeyFields {
    std::string start, stop;
};
// What watches over every run, and the start at a set time: raw texts, as the options dialog
// and the settings hold them.
struct RunOptionFields {
    bool stopOnMouseMove = false;
    std::string stopOnMouseMovePx = "30";  // how far the user's mouse may move, pixels
    std::string timeLimit = "0";           // H:MM:SS; 0 for none
    std::string startDelay = "0";          // seconds
    bool scheduleOn = false;
    std::string scheduleTime = "09:00:00";  // HH:MM:SS
    std::string scheduleRepeat = "once";    // once, daily, weekdays
    std::string scheduleProfile;            // empty: the job of the page shown at the time
    bool minimiseToTray = false;
};

// RiskyQuestion: a question whose box answers No to Enter.
enum class BoxKind { Information, Warning, Error, Question, RiskyQuestion };
enum class SessionTimer { SpareChunks, HookWatchdog, AfterStart, Schedule };

// What the session needs of the window: it shows, asks and reads; the session
// decides. Everything here is called on the window's thread.
//
// A box or a dialog runs a message loop of its own, in which a hotkey or a macro
// trigger would reach the session half-way through whatever asked. So every one
// is shown through here, where it is counted: while BoxOpen(), the session starts
// nothing.
class AppView {
public:
    virtual ~AppView() = default;

    // A modal box; true for OK, or for Yes to a question.
    bool ShowMessage(const std::string& text, BoxKind kind) {
        const OpenBox open(*this);
        return ShowBox(text, kind);
    }
    // One line of text from the user; nothing when the dialog was cancelled.
    std::optional<std::string> AskForText(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) {
        const OpenBox open(*this);
        return AskForLine(caption, prompt, initial);
    }
    // The options dialog "运行选项", which judges its fields before it closes; `profiles` are
    // the names its 启动 drop-down offers after 当前页面. Nothing when it was cancelled.
    std::optional<RunOptionFields> AskRunOptions(const RunOptionFields& shown,
                                                 const std::vector<std::string>& profiles) {
        const OpenBox open(*this);
        return ShowRunOptions(shown, profiles);
    }
    // Runs the window's own modal dialog (the about box) as an open box.
    template <class ShowDialog>
    void WhileBoxOpen(ShowDialog&& show) {
        const OpenBox open(*this);
        show();
    }
    bool BoxOpen() const { return openBoxes_ != 0; }

    // The status line, coloured by the status: running, completed, or else red.
    virtual void ShowStatus(EngineStatus status, const std::string& text) = 0;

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
    // The hotkeys in force, for the buttons and hint lines that name them.
    virtual void ShowHotkeyNames(const std::string& start, const std::string& stop) = 0;
    virtual void ShowMode(InputMode mode) = 0;
    // The profile drop-down's entries (默认 first) with the chosen one.
    virtual void ShowProfiles(const std::vector<std::string>& choices, const std::string& chosen) = 0;
    // The mouse page's fixed point, as picked: the box ticked, X and Y filled in.
    virtual void ShowPickedPoint(platform::Point point) = 0;
    // A step picked for the sequence page, added after its last.
    virtual void AddSequenceStep(const SequenceStep& step) = 0;
    // Ends the program once the session has closed: a --play run that is over.
    virtual void EndProgram(int exitCode) = 0;

    virtual PageId CurrentPage() const = 0;
    // The page's tab chosen, as a click on it chooses it.
    virtual void ShowPage(PageId page) = 0;
    // As the mode radios stand.
    virtual InputMode ChosenMode() const = 0;
    virtual MouseFields ReadMouseFields() const = 0;
    virtual KeyFields ReadKeyFields() const = 0;
    virtual RecordingFields ReadRecordingFields() const = 0;
    virtual MacroSlotFields ReadMacroSlots() const = 0;
    // The sequence page: its steps and its fields.
    virtual Sequence ReadSequence() const = 0;
    virtual HotkeyFields ReadHotkeyFields() const = 0;
    // The hold-to-run box beside the hotkeys.
    virtual bool HoldToRunChosen() const = 0;
    virtual void ShowHoldToRun(bool on) = 0;

    // The pages' fields into the settings, and back.
    virtual void StoreFields(ConfigDocument& settings) = 0;
    virtual void ShowFields(const ConfigDocument& settings) = 0;

    virtual void StartTimer(SessionTimer timer, unsigned ms) = 0;
    virtual void StopTimer(SessionTimer timer) = 0;

protected:
    // The box and the dialog themselves, shown modally.
    virtual bool ShowBox(const std::string& text, BoxKind kind) = 0;
    virtual std::optional<std::string> AskForLine(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) = 0;
    virtual std::optional<RunOptionFields> ShowRunOptions(const RunOptionFields& shown,
                                                          const std::vector<std::string>& profiles) = 0;

private:
    struct OpenBox {
        explicit OpenBox(AppView& view) : view_(view) { ++view_.openBoxes_; }
        ~OpenBox() { --view_.openBoxes_; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;
        AppView& view_;
    };
    int openBoxes_ = 0;
};

}  // namespace klikzo

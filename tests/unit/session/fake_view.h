/*
 * Stands in for the window in memory, so that a test can drive the session without any real user
 * interface. The session's calls arrive through the AppView overrides, which return the public
 * fields a test has set or write into them what was shown. Showing and reading share the same
 * fields, so what the session shows is what it reads back next. Boxes and dialogs record what was
 * asked, run the test's hook if there is one, and then answer at once from values the test
 * prepared.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "session/app_view.h"
#include "capture/recordings_library.h"

namespace klikzo::testing {

// The window as a test sets it up and reads it back: fields to read, and a
// record of everything the session showed or asked.
class FakeView : public AppView {
public:
    struct Status {
        EngineStatus status;
        std::string text;
    };
    struct Box {
        std::string text;
        BoxKind kind;
    };

    // Set up by the test.
    PageId page = PageId::Key;
    InputMode mode = InputMode::Office;
    MouseFields mouse{"鼠标左键单击", "1", "0"};
    KeyFields key{"A", "1", "0"};
    RecordingFields rec;
    MacroSlotFields slots;
    Sequence sequence;
    HotkeyFields hotkeys{"F8", "F9"};
    HotkeyFields hotkeyNames;  // the hotkeys in force, as the buttons name them
    bool holdToRun = false;
    std::vector<std::string> profileChoices;  // the drop-down, as last shown
    std::string chosenProfile;
    bool answerYes = true;
    std::deque<std::optional<std::string>> typed;  // answers to AskForText, in order
    std::vector<std::string> listed;               // what the recording lists show (set by Refresh)
    // Not owned. While it is null, a refresh leaves `listed` as the test filled it.
    RecordingsLibrary* recordings = nullptr;       // to list the recordings from
    // The options dialog's answer (nothing: cancelled), and what it was shown.
    std::optional<RunOptionFields> runOptionsAnswer;
    std::vector<RunOptionFields> runOptionsShown;
    std::vector<std::string> runOptionsProfiles;
    // Runs while a box or the name dialog is open, as the user's input would in its message loop.
    std::function<void()> whileBoxOpen;

    // What the session did.
    std::vector<Status> statuses;
    std::vector<Box> boxes;
    std::vector<std::string> asked;
    // Holds the running timers with their interval in milliseconds; a stopped one is erased, so
    // being in the map means running. Nothing fires by itself: a test calls the session's OnTimer.
    std::map<SessionTimer, unsigned> timers;
    bool startButtonsEnabled = true;
    std::optional<int> endedWith;  // EndProgram's exit code
    bool minimised = false;
    int restores = 0;

    // Needs at least one status to have been shown, since back() on an empty vector is undefined.
    // LastBox below gives an empty text instead.
    const Status& LastStatus() const { return statuses.back(); }
    std::string LastBox() const { return boxes.empty() ? std::string() : boxes.back().text; }

    void ShowStatus(EngineStatus status, const std::string& text) override { statuses.push_back({status, text}); }
    void EnableStartButtons(bool enable) override { startButtonsEnabled = enable; }
    void Minimise() override { minimised = true; }
    void RestoreToFront() override {
        minimised = false;
        ++restores;
    }
    // Like a real list, this keeps the selection only while its entry still exists: once the
    // selected recording is gone from the list, rec.selected becomes blank.
    void RefreshRecordingLists() override {
        if (recordings) listed = recordings->ListRecordings();
        const bool still = std::find(listed.begin(), listed.end(), rec.selected) != listed.end();
        if (!still) rec.selected.clear();
    }
    // A name that is not in `listed` clears the selection, so a new recording must be listed by a
    // refresh before it can be selected.
    void SelectRecording(const std::string& name) override {
        rec.selected = std::find(listed.begin(), listed.end(), name) != listed.end() ? name : std::string();
    }
    // The slot indexes both lists directly and must lie within them.
    void ShowMacroSlot(int slot, const std::string& k, const std::string& recording) override {
        slots.keys[static_cast<size_t>(slot)] = k;
        slots.files[static_cast<size_t>(slot)] = recording;
    }
    void ShowHotkeyFields(const std::string& start, const std::string& stop) override { hotkeys = {start, stop}; }
    void ShowHotkeyNames(const std::string& start, const std::string& stop) override { hotkeyNames = {start, stop}; }
    void ShowMode(InputMode shown) override { mode = shown; }
    void ShowProfiles(const std::vector<std::string>& choices, const std::string& chosen) override {
        profileChoices = choices;
        chosenProfile = chosen;
    }
    // Picking a point also switches the fixed position on. The coordinates are kept as text, the
    // way the fields hold what a user types, so -5 becomes "-5".
    void ShowPickedPoint(platform::Point point) override {
        mouse.fixedPoint = true;
        mouse.x = std::to_string(point.x);
        mouse.y = std::to_string(point.y);
    }
    void AddSequenceStep(const SequenceStep& step) override { sequence.steps.push_back(step); }
    void EndProgram(int exitCode) override { endedWith = exitCode; }
    bool HoldToRunChosen() const override { return holdToRun; }
    void ShowHoldToRun(bool on) override { holdToRun = on; }
    PageId CurrentPage() const override { return page; }
    void ShowPage(PageId shown) override { page = shown; }
    InputMode ChosenMode() const override { return mode; }
    MouseFields ReadMouseFields() const override { return mouse; }
    KeyFields ReadKeyFields() const override { return key; }
    RecordingFields ReadRecordingFields() const override { return rec; }
    MacroSlotFields ReadMacroSlots() const override { return slots; }
    Sequence ReadSequence() const override { return sequence; }
    HotkeyFields ReadHotkeyFields() const override { return hotkeys; }
    // Writes the fields into the caller's document, as text where the user typed them. The mode,
    // the hotkeys and the hold-to-run choice are not written here, so they reach a saved file only
    // if the session stores them itself.
    void StoreFields(ConfigDocument& settings) override {
        settings.SetString(Setting::KeyKey, key.key);
        settings.SetString(Setting::KeyCount, key.count);
        settings.SetString(Setting::KeyDelay, key.delay);
        settings.SetString(Setting::MouseAction, mouse.action);
        settings.SetString(Setting::MouseCount, mouse.count);
        settings.SetString(Setting::MouseDelay, mouse.delay);
        settings.SetBool(Setting::RecMouse, rec.recordMouse);
        settings.SetBool(Setting::RecKeyboard, rec.recordKeyboard);
        for (int slot = 0; slot < kMacroSlotCount; ++slot) {
            // Slots before kFirstKeySlot are set off by mouse buttons, so they have a recording
            // but no key to store.
            if (slot >= kFirstKeySlot) settings.SetMacroKey(slot, slots.keys[static_cast<size_t>(slot)]);
            settings.SetMacroFile(slot, slots.files[static_cast<size_t>(slot)]);
        }
        settings.SetSequence(sequence.steps);
        settings.SetString(Setting::SeqLoop, sequence.loop);
        settings.SetString(Setting::SeqGap, sequence.gap);
        settings.SetString(Setting::SeqJitter, sequence.jitter);
    }
    // Takes over the key page, the slot keys and the sequence; the mouse fields, the recording
    // fields and the slots' files stay as they were. Assigning three values to `key` also resets
    // its other members, such as hold, to their defaults.
    void ShowFields(const ConfigDocument& settings) override {
        key = {settings.GetString(Setting::KeyKey), settings.GetString(Setting::KeyCount),
               settings.GetString(Setting::KeyDelay)};
        for (int slot = kFirstKeySlot; slot < kMacroSlotCount; ++slot) {
            slots.keys[static_cast<size_t>(slot)] = settings.GetMacroKey(slot);
        }
        sequence = {settings.GetSequence().steps, settings.GetString(Setting::SeqLoop),
                    settings.GetString(Setting::SeqGap), settings.GetString(Setting::SeqJitter)};
    }
    // Starting a timer that is already running replaces its interval, so there is one entry for
    // each timer.
    void StartTimer(SessionTimer timer, unsigned ms) override { timers[timer] = ms; }
    void StopTimer(SessionTimer timer) override { timers.erase(timer); }

protected:
    // The box is recorded before the hook runs, so the hook can already read it with LastBox.
    // answerYes is read after the hook, which may therefore still change the answer. Boxes that
    // ask nothing return true whatever answerYes says.
    bool ShowBox(const std::string& text, BoxKind kind) override {
        boxes.push_back({text, kind});
        if (whileBoxOpen) whileBoxOpen();
        return (kind != BoxKind::Question && kind != BoxKind::RiskyQuestion) || answerYes;
    }
    // Records "caption:initial", which lets a test check both the question and the text offered in
    // the field; the prompt between them is ignored.
    std::optional<std::string> AskForLine(const std::string& caption, const std::string&,
                                          const std::string& initial) override {
        asked.push_back(caption + ":" + initial);
        if (whileBoxOpen) whileBoxOpen();
        // No prepared answer means the user cancelled, and so does a queued nullopt. Each question
        // takes one answer off the front, so a test must queue them in the order the session asks.
        // The hook has already run and may have added one.
        if (typed.empty()) return std::nullopt;
        auto answer = typed.front();
        typed.pop_front();
        return answer;
    }
    // Each opening adds to runOptionsShown, while runOptionsProfiles keeps the last list only.
    // Unlike the typed answers, runOptionsAnswer is not used up and serves every later opening
    // too.
    std::optional<RunOptionFields> ShowRunOptions(const RunOptionFields& shown,
                                                  const std::vector<std::string>& profiles) override {
        runOptionsShown.push_back(shown);
        runOptionsProfiles = profiles;
        if (whileBoxOpen) whileBoxOpen();
        return runOptionsAnswer;
    }
};

}  // namespace klikzo::testing

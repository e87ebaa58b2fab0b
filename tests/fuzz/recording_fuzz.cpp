// Any text as a recording file: read in pieces it gives what it gives read whole, written
// and read again it settles after one round, and played in every input mode it sends only
// real key codes, posts a character only with a key-down that makes none itself, and leaves
// nothing held down.
//
// The first byte chooses the size of the pieces (1 to 256); the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capture/recording_format.h"
#include "engine/input_injector.h"
#include "engine/input_mode.h"
#include "engine/pacer.h"
#include "engine/replay_job.h"
#include "platform/fake/fake_input_system.h"
#include "platform/win32_constants.h"
#include "model/event_list.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/unit/engine/fake_stop.h"

namespace {

using namespace klikzo;
using namespace klikzo::win;
using platform::FakeInputSystem;
using platform::InputCall;
using platform::WindowHandle;

constexpr WindowHandle kForeground = 0x300;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckSameEvents(const EventList& a, const EventList& b) {
    KLIKZO_FUZZ_CHECK(a.size() == b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const RecordedEvent& x = a[i];
        const RecordedEvent& y = b[i];
        KLIKZO_FUZZ_CHECK(SameBits(x.t, y.t));
        KLIKZO_FUZZ_CHECK(x.x == y.x && x.y == y.y && x.delta == y.delta);
        KLIKZO_FUZZ_CHECK(x.vk == y.vk && x.scan == y.scan);
        KLIKZO_FUZZ_CHECK(x.family == y.family && x.action == y.action && x.button == y.button);
        KLIKZO_FUZZ_CHECK(x.hasPoint == y.hasPoint);
    }
}

EventList ParseInPieces(std::string_view text, size_t pieceSize) {
    RecordingParser parser;
    for (size_t at = 0; at < text.size(); at += pieceSize) parser.Feed(text.substr(at, pieceSize));
    return parser.Finish();
}

// The writer drops what a family does not use and rounds time stamps to 10 digits, so
// the first round may change events; a second must not.
void CheckFormatSettles(const EventList& parsed) {
    const EventList once = ParseRecording(FormatRecording(parsed));
    KLIKZO_FUZZ_CHECK(once.size() == parsed.size());
    for (size_t i = 0; i < once.size(); ++i) KLIKZO_FUZZ_CHECK(once[i].family == parsed[i].family);
    const EventList twice = ParseRecording(FormatRecording(once));
    CheckSameEvents(once, twice);
}

// A press or release as it reached the desktop: keys by code, buttons by number.
struct Press {
    bool isKey;
    unsigned id;
    bool up;
};

bool ButtonOfMouseFlags(std::uint32_t flags, Press& press) {
    static const std::map<std::uint32_t, Press> kFlags = {
        {kMouseEventLeftDown, {false, 0, false}},   {kMouseEventLeftUp, {false, 0, true}},
        {kMouseEventRightDown, {false, 1, false}},  {kMouseEventRightUp, {false, 1, true}},
        {kMouseEventMiddleDown, {false, 2, false}}, {kMouseEventMiddleUp, {false, 2, true}},
    };
    const auto it = kFlags.find(flags);
    if (it == kFlags.end()) return false;
    press = it->second;
    return true;
}

bool ButtonOfMessage(std::uint32_t message, Press& press) {
    static const std::map<std::uint32_t, Press> kMessages = {
        {kWmLButtonDown, {false, 0, false}}, {kWmLButtonUp, {false, 0, true}},
        {kWmRButtonDown, {false, 1, false}}, {kWmRButtonUp, {false, 1, true}},
        {kWmMButtonDown, {false, 2, false}}, {kWmMButtonUp, {false, 2, true}},
        {kWmLButtonDblClk, {false, 0, false}}, {kWmRButtonDblClk, {false, 1, false}},
        {kWmMButtonDblClk, {false, 2, false}},
    };
    const auto it = kMessages.find(message);
    if (it == kMessages.end()) return false;
    press = it->second;
    return true;
}

bool IsRealKey(unsigned vk) { return vk >= 1 && vk <= 254; }

// Built once: looking up 256 scan codes for every input would cost most of the run. Each
// key has a scan code of its own here, so that a scan code tells which key it was.
struct Desktop {
    FakeInputSystem system;
    InputInjector injector{system};
    std::map<unsigned, unsigned> keyOfScanCode;
    Desktop() {
        for (unsigned vk = 0; vk < 256; ++vk) system.scanCodes[vk] = vk;
        // Pause goes out as 0x45 whatever the system says: E takes Pause's number instead.
        system.scanCodes[0x45] = 0x13;
        system.AddWindow(kForeground, "Notepad");
        system.foreground = kForeground;
        injector.WarmUp();
        for (unsigned vk = 1; vk < 255; ++vk) keyOfScanCode[injector.ScanCode(vk).code] = vk;
    }
};

// Every call the pass made must be one that `mode` makes; the presses among them are
// returned in order.
std::vector<Press> PressesOf(Desktop& desktop, const std::vector<InputCall>& calls, InputMode mode) {
    std::vector<Press> presses;
    // Post mode: WM_CHARs follow only a key-down that the target makes no character of
    // itself (marked as a key going up), and such a key-down always has one.
    bool typing = false;
    int typed = 0;
    for (const InputCall& call : calls) {
        Press press{};
        if (mode == InputMode::Post) {
            KLIKZO_FUZZ_CHECK(call.kind == InputCall::Post);
            KLIKZO_FUZZ_CHECK(call.window == kForeground);
            if (call.message == kWmChar) {
                KLIKZO_FUZZ_CHECK(typing && call.wParam >= 0x20 && call.wParam != 0x7F);
                ++typed;
                continue;
            }
            KLIKZO_FUZZ_CHECK(!typing || typed > 0);
            typing =
                call.message == kWmKeyDown && (static_cast<std::uint32_t>(call.lParam) & 0x80000000u) != 0;
            typed = 0;
            if (call.message == kWmKeyDown || call.message == kWmKeyUp) {
                KLIKZO_FUZZ_CHECK(IsRealKey(static_cast<unsigned>(call.wParam)));
                presses.push_back({true, static_cast<unsigned>(call.wParam), call.message == kWmKeyUp});
            } else if (ButtonOfMessage(call.message, press)) {
                presses.push_back(press);
            } else {
                KLIKZO_FUZZ_CHECK(call.message == kWmMouseWheel);
            }
            continue;
        }
        KLIKZO_FUZZ_CHECK(call.kind != InputCall::Post);
        if (call.kind == InputCall::Keyboard) {
            // Game mode sends the scan code alone.
            const bool game = mode == InputMode::Game;
            KLIKZO_FUZZ_CHECK(((call.key.flags & kKeyEventScanCode) != 0) == game);
            const auto key = desktop.keyOfScanCode.find(call.key.scan);
            KLIKZO_FUZZ_CHECK(key != desktop.keyOfScanCode.end());
            KLIKZO_FUZZ_CHECK(game ? call.key.vk == 0 : call.key.vk == key->second);
            presses.push_back({true, key->second, (call.key.flags & kKeyEventKeyUp) != 0});
        } else if (call.kind == InputCall::Mouse) {
            // A press or a wheel turn at a point carries its move there in the same event.
            constexpr std::uint32_t kMoveThere = kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk;
            if (call.Moves()) KLIKZO_FUZZ_CHECK((call.mouse.flags & kMoveThere) == kMoveThere);
            const std::uint32_t flags = call.Moves() ? call.mouse.flags & ~kMoveThere : call.mouse.flags;
            if (ButtonOfMouseFlags(flags, press)) {
                presses.push_back(press);
            } else {
                KLIKZO_FUZZ_CHECK(flags == kMouseEventWheel);
            }
        }
    }
    KLIKZO_FUZZ_CHECK(!typing || typed > 0);
    return presses;
}

// The presses the events ask for, in order, before the pass lets go of what is held.
std::vector<Press> PressesWanted(const EventList& events) {
    std::vector<Press> presses;
    for (const RecordedEvent& e : events) {
        const bool up = e.action == EventAction::Up;
        if (e.family == EventFamily::Key && IsRealKey(e.vk)) presses.push_back({true, e.vk, up});
        if (e.family == EventFamily::Mouse && (e.action == EventAction::Down || up)) {
            presses.push_back({false, e.button, up});
        }
    }
    return presses;
}

void CheckReplay(const SharedEventList& events, InputMode mode, double jitterMs) {
    static Desktop desktopWithInjector;
    FakeInputSystem& desktop = desktopWithInjector.system;
    desktop.ClearCalls();
    desktop.cursor = {};
    ReplayJob job(desktopWithInjector.injector, 1, 0, mode, events, false, 1.0,
                  ReplayVariation{jitterMs, std::nullopt, 1});
    job.Prepare();
    KLIKZO_FUZZ_CHECK(job.targetWindow == (mode == InputMode::Post ? kForeground : 0));
    klikzo::testing::FakeStop stop;
    Pacer pacer(stop);
    KLIKZO_FUZZ_CHECK(job.Step(pacer).goOn);
    // Whatever the stamps and the offsets, no event is due before the one before it.
    KLIKZO_FUZZ_CHECK(std::is_sorted(stop.deadlines.begin(), stop.deadlines.end()));

    const std::vector<Press> sent = PressesOf(desktopWithInjector, desktop.Calls(), mode);
    const std::vector<Press> wanted = PressesWanted(*events);
    KLIKZO_FUZZ_CHECK(sent.size() >= wanted.size());
    std::map<std::pair<bool, unsigned>, bool> down;
    for (size_t i = 0; i < sent.size(); ++i) {
        const Press& p = sent[i];
        bool& isDown = down[std::make_pair(p.isKey, p.id)];
        if (i < wanted.size()) {
            KLIKZO_FUZZ_CHECK(p.isKey == wanted[i].isKey && p.id == wanted[i].id && p.up == wanted[i].up);
        } else {
            // Past the recording only releases, each of something held.
            KLIKZO_FUZZ_CHECK(p.up && isDown);
        }
        isDown = !p.up;
    }
    for (const auto& [what, held] : down) KLIKZO_FUZZ_CHECK(!held);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t pieceSize = 1 + static_cast<size_t>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto whole = std::make_shared<EventList>(ParseRecording(text));
    CheckSameEvents(ParseInPieces(text, pieceSize), *whole);
    CheckFormatSettles(*whole);
    // The piece size's lowest bit also has the replay vary.
    const double jitterMs = (data[0] & 1) != 0 ? 10 : 0;
    for (const InputMode mode : {InputMode::Office, InputMode::Game, InputMode::Post}) {
        CheckReplay(whole, mode, jitterMs);
    }
    return 0;
}

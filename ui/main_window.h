#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/app_view.h"
#include "session/session.h"
#include "session/session_services.h"
#include "ui/framework/dialog.h"
#include "ui/framework/gdi_handles.h"
#include "ui/pages/page_set.h"

namespace klikzo::ui {

// The id of a session timer among the window's timers.
UINT_PTR TimerId(SessionTimer timer);

// The program's one top-level window: mode radios, the five tab pages, the
// coloured status line, the hint line and the two hotkey fields. It shows what
// the session decides and hands it what the user does; it owns the session
// and the pages for its whole life.
class MainWindow : public Dialog, public AppView {
public:
    // `testBlockWindowMs`: see CommandLine; 0 in normal use. `play`: a --play run,
    // for which the window shows without taking the foreground, as it does for --profile --run.
    MainWindow(SessionServices& services, int initialTab, unsigned testBlockWindowMs = 0,
               std::optional<PlayRequest> play = std::nullopt,
               std::optional<ProfileRequest> profile = std::nullopt);
    ~MainWindow() override;

    // AppView
    void ShowStatus(EngineStatus status, const std::string& text) override;
    void EnableStartButtons(bool enable) override;
    void Minimise() override;
    void RestoreToFront() override;
    void RefreshRecordingLists() override;
    void SelectRecording(const std::string& name) override;
    void ShowMacroSlot(int slot, const std::string& key, const std::string& recording) override;
    void ShowHotkeyFields(const std::string& start, const std::string& stop) override;
    void ShowHotkeyNames(const std::string& start, const std::string& stop) override;
    void ShowMode(InputMode mode) override;
    void ShowPickedPoint(platform::Point point) override;
    void AddSequenceStep(const SequenceStep& step) override;
    void EndProgram(int exitCode) override;
    bool HoldToRunChosen() const override;
    void ShowHoldToRun(bool on) override;
    void ShowProfiles(const std::vector<std::string>& choices, const std::string& chosen) override;
    PageId CurrentPage() const override;
    void ShowPage(PageId page) override;
    InputMode ChosenMode() const override;
    MouseFields ReadMouseFields() const override;
    KeyFields ReadKeyFields() const override;
    RecordingFields ReadRecordingFields() const override;
    MacroSlotFields ReadMacroSlots() const override;
    Sequence ReadSequence() const override;
    HotkeyFields ReadHotkeyFields() const override;
    void StoreFields(ConfigDocument& settings) override;
    void ShowFields(const ConfigDocument& settings) override;
    void StartTimer(SessionTimer timer, unsigned ms) override;
    void StopTimer(SessionTimer timer) override;

    int CurrentTab() const;
    // The program's exit code once the window has closed.
    int ExitCode() const { return session_.ExitCode(); }
    void OnOutOfMemory() { session_.OnOutOfMemory(); }

    // The property the window carries, so that a later start of the program finds it.
    static constexpr const wchar_t* kWindowMark = L"Klikzo.MainWindow";
    // What another start of the program sends (WM_COPYDATA): its kind, its bytes and
    // the sender's window; false for what is not taken. Everything in it is the sender's word.
    using CopyDataHandler = std::function<bool(std::uintptr_t kind, const std::string& bytes, HWND sender)>;
    void SetCopyDataHandler(CopyDataHandler handler) { copyDataHandler_ = std::move(handler); }
    Session& GetSession() { return session_; }

protected:
    bool ShowBox(const std::string& text, BoxKind kind) override;
    std::optional<std::string> AskForLine(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override;
    std::optional<RunOptionFields> ShowRunOptions(const RunOptionFields& shown,
                                                  const std::vector<std::string>& profiles) override;

    bool OnInitDialog() override;
    void OnOK() override {}  // Enter never closes the window
    void OnCancel() override;
    void OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroy() override;
    bool PreTranslateMessage(MSG& msg) override;

private:
    void AddTabs();
    // The window shows: the focus, and what the session does then.
    void OnShown();
    void ApplyFonts();
    // `centre`: on the work area of the screen, as the window first shows.
    void LayoutPages(bool centre = false);
    void OnTabChanged();
    // The "…" button's menu: 另存为…, 删除 and 方案热键….
    void ShowProfileMenu();
    // The tab's hint line, naming the hotkeys in force.
    void ShowHint();
    void OnModeChanged();
    void MeasureControls();
    void CreateSmallFont(int dpi);
    void OnDpiChanged(int dpi, const RECT& suggested);
    bool OnEraseBackground(HDC dc);
    bool OnControlColour(HDC dc, HWND control, INT_PTR& result);
    void OnPaintMinimised();
    void DrainPendingMessages();
    // A logoff: no question may hold it up, so the editor's unsaved edits are kept under a fresh name.
    void KeepEditorEditsAside();
    // The controls that Tab visits, in order.
    std::vector<HWND> TabOrder() const;
    bool MoveFocusInTabOrder(bool backwards);
    bool NameKeyInHotkeyField(const MSG& msg);

    const bool quiet_;  // a --play run: the window never takes the foreground
    Session session_;
    PageSet pages_;
    HICON appIcon_ = nullptr;
    HWND tabs_ = nullptr;
    UniqueFont smallFont_;
    UniqueBrush backgroundBrush_;
    UniqueBrush whiteBrush_;
    std::array<int, PageSet::kCount> pageHeights_{};
    std::array<int, PageSet::kCount> pageWidths_{};
    RECT tabMargins_{4, 20, 4, 4};  // left, top, right, bottom
    int tabWidth_ = 0;
    int clientWidth_ = 0;
    int statusHeight_ = 24;
    int hintHeight_ = 24;
    int hotkeyRowHeight_ = 24;
    RECT tabRect_{};
    RECT hotkeyRowRect_{};
    std::array<RECT, 6> hotkeyRects_{};
    RECT bannerFrame_{}, modeFrame_{}, statusFrame_{}, hintFrame_{};
    COLORREF statusColour_ = 0x0000C0;
    int initialTab_;
    unsigned testBlockWindowMs_;
    bool shown_ = false;
    CopyDataHandler copyDataHandler_;
};

}  // namespace klikzo::ui

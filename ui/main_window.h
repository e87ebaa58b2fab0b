#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "capture/hook_hub.h"
#include "capture/hook_watchdog.h"
#include "capture/recorder.h"
#include "capture/recording_format.h"
#include "capture/recordings_library.h"
#include "engine/input_mode.h"
#include "engine/job_runner.h"
#include "storage/config_document.h"
#include "ui/app_services.h"
#include "ui/framework/dialog.h"
#include "ui/framework/gdi_handles.h"
#include "ui/page_host.h"

namespace klikzo::ui {

class CPageBase;
class CPageMouse;
class CPageKey;
class CPageRec;
class CPageMacro;

// The program's one top-level window: mode radios, the four tab pages, the
// coloured status line, the hint line and the two hotkey fields. It owns the
// settings, the job runner, the hook hub and the pages for its whole life.
class CTapomatDlg : public CDialog, public PageHost {
public:
    // `testBlockWindowMs`: see CommandLine; 0 in normal use.
    CTapomatDlg(AppServices& services, int initialTab, unsigned testBlockWindowMs = 0);
    ~CTapomatDlg() override;

    // PageHost
    ConfigDocument& Settings() override { return settings; }
    RecordingsLibrary& Recordings() override { return recordings_; }
    void RequestStart(const std::string& pageName) override;
    void RequestStop() override;
    void StartMacros() override;
    void StopMacros() override;
    bool SaveAllSettings() override;
    CPageMacro* MacroPage() override;

    // Modes, hotkeys and status line.
    std::string CurrentMode() const;
    InputMode CurrentInputMode() const { return ClassifyInputMode(CurrentMode()); }
    void OnModeChanged();
    void ApplyHotkeys();
    void OnSaveHotkeys();
    void SetStatus(int code, const std::string& text);
    void UpdateStartButtons();
    // The pages' fields into the settings, written only when they differ from the file.
    bool SaveChangedSettings();
    void CollectSettings();

    int CurrentTab() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override {}  // Enter never closes the window
    void OnCancel() override;
    void OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroy() override;
    bool PreTranslateMessage(MSG& msg) override;

private:
    void CreatePages();
    void ApplyFonts();
    void LayoutPages();
    void OnTabChanged();
    void MeasureControls();
    bool OnEraseBackground(HDC dc);
    bool OnControlColour(HDC dc, HWND control, INT_PTR& result);
    void OnPaintMinimised();
    void DrainPendingMessages();
    CPageMouse* MousePage();
    CPageKey* KeyPage();
    CPageRec* RecPage();

    // Run control, making a recording and the macro triggers.
    void OnStatusMessage(WPARAM code, LPARAM text);
    void OnJobDone();
    void OnHotkeyStart();
    void OnHotkeyStop();
    void OnMacroMessage(UINT message, WPARAM wParam, LPARAM events);
    void StartRecording();
    void StopRecording();
    // Saves as named, else elsewhere, and tells the user where; keeps the events when nowhere worked.
    void SaveRecording(EventList events, const std::string& name, EventFilter filter, size_t dropped);
    void SaveUnsavedRecording();
    // While recording, the recorder's spare memory is topped up from here, not in the hooks.
    static constexpr UINT_PTR kSpareChunksTimer = 1;
    static constexpr UINT kSpareChunksEveryMs = 100;
    // Every second: reinstalls the hooks when the system has dropped them.
    static constexpr UINT_PTR kHookWatchdogTimer = 2;
    static constexpr UINT kHookWatchdogEveryMs = 1000;
    void CheckHooks();
    // What follows a start once the engine has had its moment: the buttons, the settings.
    static constexpr UINT_PTR kAfterStartTimer = 3;
    static constexpr UINT kAfterStartDelayMs = 30;
    void OnAfterStart();
    bool saveAfterStart_ = false;
    void LogLongLines(const std::string& name, size_t longLines);
    // Marks a job active and starts it; an engine that cannot start clears the mark again.
    void HandToRunner(std::unique_ptr<CJob> job);

    AppServices& services_;

public:
    // Members in the order they are built; destroyed in reverse.
    ConfigDocument settings;
    JobRunner runner;
    HookHub hookHub;

private:
    RecordingsLibrary recordings_;
    HICON appIcon_ = nullptr;
    std::array<std::unique_ptr<CPageBase>, 4> pages_;
    HWND tabs_ = nullptr;
    UniqueFont smallFont_;
    UniqueBrush backgroundBrush_;
    UniqueBrush whiteBrush_;
    std::array<int, 4> pageHeights_{};
    std::array<int, 4> pageWidths_{};
    RECT tabMargins_{4, 20, 4, 4};  // left, top, right, bottom
    int tabWidth_ = 0;
    int clientWidth_ = 0;
    int statusHeight_ = 24;
    int hintHeight_ = 24;
    int hotkeyRowHeight_ = 24;
    RECT tabRect_{};
    RECT hotkeyRowRect_{};
    std::array<RECT, 5> hotkeyRects_{};
    RECT bannerFrame_{}, modeFrame_{}, statusFrame_{}, hintFrame_{};
    COLORREF statusColour_ = 0x0000C0;

public:
    bool isRecording = false;
    std::unique_ptr<Recorder> activeRecorder;
    std::string recordingName;
    bool jobActive = false;
    bool macrosArmed = false;

private:
    struct UnsavedRecording {
        EventList events;
        std::string name;
        EventFilter filter;
    };
    std::unique_ptr<UnsavedRecording> unsavedRecording_;
    HookWatchdog hookWatchdog_;
    int initialTab_;
    unsigned testBlockWindowMs_;
    bool wasMinimisedForRecording_ = false;
};

}  // namespace klikzo::ui

#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "session/session.h"
#include "storage/config_document.h"
#include "ui/forms/dialog_form.h"

namespace klikzo::ui {

class Page;
class MousePage;
class KeyPage;
class RecordingPage;
class MacroPage;
class SequencePage;

// The five tab pages, each built the first time it is asked for: a page the
// user never opens costs nothing at start-up. A page built late shows what the
// ones built before it show: the settings, the recordings, the hint font and
// the state of the start buttons.
class PageSet {
public:
    static constexpr size_t kCount = 5;

    explicit PageSet(Session& session);
    ~PageSet();
    PageSet(const PageSet&) = delete;
    PageSet& operator=(const PageSet&) = delete;

    // The form of page `index`, built or not.
    static const DialogForm& FormOf(size_t index);

    // The window the pages live in: the tab control. Before it, nothing is built.
    void SetParent(HWND parent) { parent_ = parent; }
    // The page of tab `index`, built when first asked for; const, as reading a
    // page's fields is, though it may build it.
    Page& Get(size_t index) const;
    // Null while the page is not built.
    Page* Built(size_t index) const { return pages_[index].get(); }

    MousePage& Mouse() const;
    KeyPage& Key() const;
    RecordingPage& Rec() const;
    MacroPage& Macro() const;
    SequencePage& Seq() const;

    // These apply to the pages built and to those still to come.
    void SetHintFont(HFONT font);
    void EnableStartButtons(bool enable);
    // The start and stop buttons name these hotkeys.
    void SetHotkeyNames(const std::string& start, const std::string& stop);
    const std::string& StartHotkeyName() const { return startName_; }
    const std::string& StopHotkeyName() const { return stopName_; }
    // From now on the key field empties when it gets the focus.
    void ClearKeyFieldOnFocus();

    // Built pages only: one not built yet reads these when it is built.
    void RefreshRecordingLists();
    void ShowFields(const ConfigDocument& settings);
    // Built pages only: a page never built changed nothing.
    void StoreFields(ConfigDocument& settings) const;

    void DestroyAll();

private:
    void Build(size_t index) const;
    void ApplyHintFont(Page& page) const;
    void ApplyStartButton(size_t index) const;
    void ApplyHotkeyNames(size_t index) const;

    Session& session_;
    HWND parent_ = nullptr;
    HFONT hintFont_ = nullptr;
    bool startEnabled_ = true;
    std::string startName_ = "F8", stopName_ = "F9";  // what the forms' buttons are written for
    bool clearKeyOnFocus_ = false;
    mutable std::array<std::unique_ptr<Page>, kCount> pages_;
};

}  // namespace klikzo::ui

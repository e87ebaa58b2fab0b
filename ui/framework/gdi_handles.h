#pragma once

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace klikzo::ui {

struct GdiObjectTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static bool Close(HGDIOBJ h) { return DeleteObject(h) != 0; }
};

// Fonts and brushes we create ourselves.
class UniqueFont : public platform::UniqueResource<HGDIOBJ, GdiObjectTraits> {
public:
    using UniqueResource::UniqueResource;
    HFONT Font() const { return static_cast<HFONT>(Get()); }
};

class UniqueBrush : public platform::UniqueResource<HGDIOBJ, GdiObjectTraits> {
public:
    using UniqueResource::UniqueResource;
    HBRUSH Brush() const { return static_cast<HBRUSH>(Get()); }
};

class UniquePen : public platform::UniqueResource<HGDIOBJ, GdiObjectTraits> {
public:
    using UniqueResource::UniqueResource;
    HPEN Pen() const { return static_cast<HPEN>(Get()); }
};

// A window's device context, released when it goes.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for a while: the one it replaced
// comes back when this goes, before the object itself may be deleted.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace klikzo::ui

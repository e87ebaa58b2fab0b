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

}  // namespace klikzo::ui

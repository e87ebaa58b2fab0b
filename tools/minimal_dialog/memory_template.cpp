#include "tools/minimal_dialog/memory_template.h"

namespace minimal {

MemoryTemplate::MemoryTemplate(DWORD style, short width, short height, const std::wstring& caption,
                               WORD pointSize, const std::wstring& fontFace) {
    Dword(style | DS_SETFONT);
    Dword(0);  // extended style
    Word(0);   // item count, raised by Add
    Word(0);   // x
    Word(0);   // y
    Word(static_cast<WORD>(width));
    Word(static_cast<WORD>(height));
    Word(0);  // no menu
    Word(0);  // the predefined dialog class
    String(caption);
    Word(pointSize);
    String(fontFace);
}

void MemoryTemplate::Add(WORD windowClass, DWORD style, short x, short y, short width, short height, WORD id,
                         const std::wstring& text) {
    AlignToDword();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);  // extended style
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(width));
    Word(static_cast<WORD>(height));
    Word(id);
    Word(0xFFFF);
    Word(windowClass);
    String(text);
    Word(0);      // no creation data
    ++words_[4];  // the header's item count: after style (2 words) and extended style (2 words)
}

const DLGTEMPLATE* MemoryTemplate::Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

void MemoryTemplate::Word(WORD value) { words_.push_back(value); }

void MemoryTemplate::Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
}

void MemoryTemplate::String(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    Word(0);
}

// The vector's storage is at least DWORD-aligned, so an even word count is a DWORD boundary.
void MemoryTemplate::AlignToDword() {
    if (words_.size() % 2 != 0) Word(0);
}

}  // namespace minimal

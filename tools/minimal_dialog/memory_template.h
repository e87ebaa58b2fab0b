#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace minimal {

// A dialog template laid out in memory, as DialogBoxIndirectParamW takes it: a header with
// the caption and font, then one item per control, each on a DWORD boundary.
class MemoryTemplate {
public:
    MemoryTemplate(DWORD style, short width, short height, const std::wstring& caption, WORD pointSize,
                   const std::wstring& fontFace);

    // `windowClass` is one of the predefined atoms (0x0080 button, 0x0081 edit, 0x0082 static).
    void Add(WORD windowClass, DWORD style, short x, short y, short width, short height, WORD id,
             const std::wstring& text);

    const DLGTEMPLATE* Get() const;

private:
    void Word(WORD value);
    void Dword(DWORD value);
    void String(const std::wstring& text);
    void AlignToDword();

    std::vector<WORD> words_;
};

}  // namespace minimal

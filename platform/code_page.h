#pragma once

#include <string>

namespace klikzo::platform {

// The UTF-8 text in code page 936 (GBK) bytes; characters that code page
// lacks become '?', as the Windows converter's default character.
std::string ToCodePage936(const std::string& utf8);

}  // namespace klikzo::platform

#pragma once

#include <string>
#include <vector>

namespace klikzo {

// Orders names as a Chinese Windows shows them: by their code page 936 bytes,
// ASCII letters folded to lower case, a double-byte character compared as one
// unit (for common Chinese names this is pinyin order).
int CompareNamesCp936(const std::string& a, const std::string& b);
void SortNamesCp936(std::vector<std::string>& names);

}  // namespace klikzo

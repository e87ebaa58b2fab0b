/*
 * Compares and sorts names by their code page 936 bytes. Both public functions convert the names
 * first and then share one comparison, which walks the two byte strings unit by unit.
 */
#include "model/name_order.h"

#include "platform/ascii.h"

#include <algorithm>
#include <utility>

#include "platform/code_page.h"

namespace klikzo {

namespace {

bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

unsigned char FoldAscii(unsigned char b) {
    return static_cast<unsigned char>(platform::LowerAscii(static_cast<char>(b)));
}

// Next comparison unit: a double-byte character as one 16-bit value, a single
// byte folded. A trail byte may look like an ASCII letter and is never folded.
unsigned NextUnit(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    // A lead byte that ends the string has no partner and counts as a single byte. A pair is at
    // least 0x8100, so it sorts after every single byte.
    if (IsLeadByte(b) && i < s.size()) return (static_cast<unsigned>(b) << 8) | static_cast<unsigned char>(s[i++]);
    return FoldAscii(b);
}

int CompareGbk(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned ua = NextUnit(a, i), ub = NextUnit(b, j);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    // All shared units were equal, so the name with units left over is the longer one and sorts
    // later.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

int CompareNamesCp936(const std::string& a, const std::string& b) {
    return CompareGbk(platform::ToCodePage936(a), platform::ToCodePage936(b));
}

void SortNamesCp936(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // Each name is converted once here instead of at every comparison. std::move is only a cast,
    // so the conversion still reads the intact name.
    for (auto& name : names) keyed.emplace_back(platform::ToCodePage936(name), std::move(name));
    // Names that differ only in ASCII case compare equal and keep their given order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return CompareGbk(x.first, y.first) < 0; });
    for (size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

}  // namespace klikzo

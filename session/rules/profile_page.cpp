#include "session/rules/profile_page.h"

namespace klikzo {

namespace {

constexpr PageId kPages[] = {PageId::Mouse, PageId::Key, PageId::Recording, PageId::Macro, PageId::Sequence};

}  // namespace

PageId ProfilePageOf(const std::string& stored) {
    // Exactly one digit: " 2", "02" and "2x" were written by no Klikzo.
    if (stored.size() != 1 || stored[0] < '0') return PageId::Key;
    const size_t index = static_cast<size_t>(stored[0] - '0');
    return index < sizeof kPages / sizeof kPages[0] ? kPages[index] : PageId::Key;
}

std::string ProfilePageText(PageId page) { return std::to_string(static_cast<int>(page)); }

}  // namespace klikzo

#pragma once

#include <string>

#include "session/app_view.h"

namespace klikzo {

// The page a profile runs (its hotkey, --run), stored as --tab numbers it: the page that
// showed when the profile was last saved. Anything but the number of a page is the key page,
// where the window opens without --tab.
PageId ProfilePageOf(const std::string& stored);
std::string ProfilePageText(PageId page);

}  // namespace klikzo

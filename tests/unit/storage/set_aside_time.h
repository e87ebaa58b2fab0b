#pragma once

#include <ctime>

namespace klikzo {

// 2026-12-15 07:15:00, as the names of files set aside show it: ".20261215-071500.bad".
inline std::tm SetAsideTime() {
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 15;
    now.tm_hour = 7;
    now.tm_min = 15;
    return now;
}

}  // namespace klikzo

#pragma once

#include <string>

namespace klikzo {

// The status line after a macro's replay while the macros stay armed: that they
// are, and how the replay ended in the engine's words, without its pass count
// (a macro plays once): "宏已启动 · 上次：已完成".
std::string ArmedAfterReplayText(const std::string& endText);

}  // namespace klikzo

#pragma once

#include <windows.h>

#include <string>

namespace klikzo::ui {

// RiskyQuestion: a question whose box answers No to Enter.
enum class BoxIcon { Information, Warning, Error, Question, RiskyQuestion };

// The program's standard message box: its caption is the program's name.
// Question boxes have Yes and No; the others one OK. True for OK or Yes.
bool ShowMessageBox(HWND owner, const std::string& text, BoxIcon icon);

}  // namespace klikzo::ui

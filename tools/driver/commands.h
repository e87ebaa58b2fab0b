#pragma once

#include <string>
#include <vector>

#include "tools/driver/command_line.h"
#include "tools/driver/targets.h"

namespace driver {

using Arguments = std::vector<std::wstring>;

// Runs one command and gives the exit code; a Failure ends it early.
int RunCommand(const DriverCommand& command);

// Arguments already checked against the command's pattern.
int IdArgument(const std::wstring& text);

// Controls (control_commands.cpp).
int Click(Targets& targets, const Arguments& args);
int ButtonClick(Targets& targets, const Arguments& args);
int Text(Targets& targets, const Arguments& args);
int SetText(Targets& targets, const Arguments& args);
int Checked(Targets& targets, const Arguments& args);
int SetCheck(Targets& targets, const Arguments& args);
int Visible(Targets& targets, const Arguments& args);
int Enabled(Targets& targets, const Arguments& args);
int ItemRect(Targets& targets, const Arguments& args);
int Controls(Targets& targets, const Arguments& args);

// What a user would see cut off (layout_check.cpp).
int Clipped(Targets& targets, const Arguments& args);

// List and drop-down lists, tabs (list_commands.cpp).
int Entries(Targets& targets, const Arguments& args);
int Rows(Targets& targets, const Arguments& args);
int ChooseRows(Targets& targets, const Arguments& args);
int Choose(Targets& targets, const Arguments& args);
int Focus(Targets& targets, const Arguments& args);
int State(Targets& targets, const Arguments& args);
int Dropped(Targets& targets, const Arguments& args);
int DoubleClick(Targets& targets, const Arguments& args);
int Tab(Targets& targets, const Arguments& args);
int CurrentTabCommand(Targets& targets, const Arguments& args);
int Tabs(Targets& targets, const Arguments& args);

// Windows, boxes and dialogs (window_commands.cpp).
int WaitWindow(Targets& targets, const Arguments& args);
// Where a popup menu of Klikzo's is open, if one is.
int MenuOpen(Targets& targets, const Arguments& args);
int Rect(Targets& targets, const Arguments& args);
int Close(Targets& targets, const Arguments& args);
int PostRaw(Targets& targets, const Arguments& args);
int SendRaw(Targets& targets, const Arguments& args);
int SendTimed(Targets& targets, const Arguments& args);
int BroadcastRegistered(Targets& targets, const Arguments& args);
int WindowText(Targets& targets, const Arguments& args);
int SystemMenu(Targets& targets, const Arguments& args);
int MessageBoxCommand(Targets& targets, const Arguments& args);
int Press(Targets& targets, const Arguments& args);
int DialogCommand(Targets& targets, const Arguments& args);
int DialogSet(Targets& targets, const Arguments& args);

}  // namespace driver

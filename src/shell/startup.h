#pragma once
// The program's frame: module start in a fixed order, the main procedure
// that opens everything and runs the main menu for ever, the title window,
// and Shut_Down, the one way every run ends.
#include <string>
#include <vector>

// The command line as given; the mode is read from it afresh each time it matters.
void SetProgramArguments(const std::vector<std::string>& args);
// True when the first argument is exactly "INVOEREN".
bool MaintenanceMode();

void InitModules();
[[noreturn]] void MainProcedure();
void TitleWindow();
void DrawStatusLine();
void DrawDateLine();
// Error box if one is pending, close tables, save settings, clear the screen; returns.
void Shut_Down();
// Command 900: clear the selection, Shut_Down, clear the screen, halt with exit code 0.
[[noreturn]] void NormalEnd();

#pragma once
// Steps of the start-up and shutdown frame that belong to other subsystems
// (help texts, printers, the selection). Each subsystem fills in its own
// when it registers (Register_Subsystems); an empty step is skipped.
#include <functional>

struct DbTable;

struct FrameHooks {
  std::function<void()> InitEngine, InitFields, InitPicker;
  // Opens every table of the wood database and installs the procedure as Error_Exit.
  std::function<void(std::function<void()>)> OpenTables;
  std::function<void()> CloseTables;
  std::function<void()> OpenHelpTable, CloseHelpTable;
  std::function<void()> HelpWindow, HelpEditor;  // F1 and, in maintenance mode, Alt-F1
  std::function<void()> PreparePrinters, ClosePrinters;
  // The printer table while the printing subsystem holds it open.
  std::function<DbTable*()> PrinterTable;
  std::function<void()> ShowPrinterName;  // on row 25, after the date line is drawn
  std::function<void()> ClearSelection;
};
extern FrameHooks ShellHooks;

inline void RunHook(const std::function<void()>& hook) {
  if (hook) hook();
}

// Fills in the commands and frame steps of every subsystem built so far.
void RegisterSubsystems();

#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/species_commands.h"
#include "print/printer_choice.h"
#include "print/printers.h"
#include "select/name_lookup.h"
#include "select/selection.h"
#include "select/selection_dialogue.h"
#include "shell/colours.h"
#include "shell/commands.h"
#include "shell/frame_hooks.h"
#include "shell/help_editor.h"
#include "shell/help_table.h"
#include "shell/help_window.h"
#include "shell/reorganise.h"
#include "shell/sysinfo.h"
#include "ui/fields.h"
#include "ui/picker.h"

FrameHooks ShellHooks;

void RegisterSubsystems() {
  ShellHooks = FrameHooks{};
  ClearCommands();
  ShellHooks.InitEngine = InitEngine;
  ShellHooks.InitFields = Init_Fields;
  ShellHooks.InitPicker = Init_Picker;
  ShellHooks.OpenTables = OpenAllTables;
  ShellHooks.CloseTables = CloseAllTables;
  ShellHooks.OpenHelpTable = OpenHelpTable;
  ShellHooks.CloseHelpTable = CloseHelpTable;
  ShellHooks.HelpWindow = HelpWindow;
  ShellHooks.HelpEditor = HelpEditor;
  ShellHooks.PreparePrinters = OpenPrinters;
  ShellHooks.ClosePrinters = ClosePrinters;
  ShellHooks.PrinterTable = [] { return &TX_Print; };
  ShellHooks.ShowPrinterName = ShowPrinterName;
  SetCommand(cmd::SystemInfo, SystemInformation);
  SetCommand(cmd::Reorganise, ReorganiseFiles);
  SetCommand(cmd::Mono, SwitchToMono);
  SetCommand(cmd::Colour, SwitchToColour);
  SetCommand(cmd::Printer, ChoosePrinter);
  ShellHooks.ClearSelection = ClearSelection;
  SetCommand(cmd::Characteristics, SelectionDialogue);
  SetCommand(cmd::Names, NameLookup);
  SetCommand(cmd::Enter, NewSpecies);
  SetCommand(cmd::Modify, ModifySpecies);
  SetCommand(cmd::Delete, DeleteSpecies);
}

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

FrameHooks Shell_Hooks;

void Register_Subsystems() {
  Shell_Hooks = FrameHooks{};
  Clear_Commands();
  Shell_Hooks.InitEngine = InitEngine;
  Shell_Hooks.InitFields = Init_Fields;
  Shell_Hooks.InitPicker = Init_Picker;
  Shell_Hooks.OpenTables = OpenAllTables;
  Shell_Hooks.CloseTables = CloseAllTables;
  Shell_Hooks.OpenHelpTable = OpenHelpTable;
  Shell_Hooks.CloseHelpTable = CloseHelpTable;
  Shell_Hooks.HelpWindow = HelpWindow;
  Shell_Hooks.HelpEditor = HelpEditor;
  Shell_Hooks.PreparePrinters = OpenPrinters;
  Shell_Hooks.ClosePrinters = ClosePrinters;
  Shell_Hooks.PrinterTable = [] { return &TX_Print; };
  Shell_Hooks.ShowPrinterName = Show_Printer_Name;
  Set_Command(cmd::SystemInfo, SystemInformation);
  Set_Command(cmd::Reorganise, ReorganiseFiles);
  Set_Command(cmd::Mono, Switch_To_Mono);
  Set_Command(cmd::Colour, Switch_To_Colour);
  Set_Command(cmd::Printer, ChoosePrinter);
  Shell_Hooks.ClearSelection = ClearSelection;
  Set_Command(cmd::Characteristics, SelectionDialogue);
  Set_Command(cmd::Names, NameLookup);
  Set_Command(cmd::Enter, NewSpecies);
  Set_Command(cmd::Modify, ModifySpecies);
  Set_Command(cmd::Delete, DeleteSpecies);
}

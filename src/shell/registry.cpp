/*
 * Connects the subsystems to the frame by filling two shared tables: Frame_Hooks for the start-up,
 * shutdown and help-key steps, and the command map for the menu codes. Init_Modules calls
 * Register_Subsystems before it runs the init steps stored here. Registration itself opens no
 * table and draws nothing.
 */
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

FrameHooks Frame_Hooks;

void Register_Subsystems() {
  // Both tables are emptied first, so a second start in the same process keeps no step or command
  // from the earlier one.
  Frame_Hooks = FrameHooks{};
  Clear_Commands();
  Frame_Hooks.InitEngine = InitEngine;
  Frame_Hooks.InitFields = Init_Fields;
  Frame_Hooks.InitPicker = Init_Picker;
  Frame_Hooks.OpenTables = OpenAllTables;
  Frame_Hooks.CloseTables = CloseAllTables;
  Frame_Hooks.OpenHelpTable = OpenHelpTable;
  Frame_Hooks.CloseHelpTable = CloseHelpTable;
  Frame_Hooks.HelpWindow = HelpWindow;
  Frame_Hooks.HelpEditor = HelpEditor;
  Frame_Hooks.PreparePrinters = OpenPrinters;
  Frame_Hooks.ClosePrinters = ClosePrinters;
  Frame_Hooks.PrinterTable = [] { return &TX_Print; };
  Frame_Hooks.ShowPrinterName = Show_Printer_Name;
  // cmd::Stop is absent from the codes below because Dispatch_Command handles it itself.
  Set_Command(cmd::SystemInfo, SystemInformation);
  Set_Command(cmd::Reorganise, ReorganiseFiles);
  Set_Command(cmd::Mono, Switch_To_Mono);
  Set_Command(cmd::Colour, Switch_To_Colour);
  Set_Command(cmd::Printer, ChoosePrinter);
  Frame_Hooks.ClearSelection = ClearSelection;
  Set_Command(cmd::Characteristics, SelectionDialogue);
  Set_Command(cmd::Names, NameLookup);
  Set_Command(cmd::Enter, NewSpecies);
  Set_Command(cmd::Modify, ModifySpecies);
  Set_Command(cmd::Delete, DeleteSpecies);
}

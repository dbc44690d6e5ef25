/*
 * Ties command numbers to the functions that carry them out, after clearing the earlier ties. The
 * three species commands are tied in every mode; it is the menu that shows them only in
 * maintenance mode.
 */
#include "maint/species_commands.h"
#include "print/printer_choice.h"
#include "select/name_lookup.h"
#include "select/selection.h"
#include "select/selection_dialogue.h"
#include "shell/colours.h"
#include "shell/commands.h"
#include "shell/reorganise.h"
#include "shell/sysinfo.h"

void RegisterSubsystems() {
  ClearCommands();
  SetCommand(cmd::SystemInfo, SystemInformation);
  SetCommand(cmd::Reorganise, ReorganiseFiles);
  SetCommand(cmd::Mono, SwitchToMono);
  SetCommand(cmd::Colour, SwitchToColour);
  SetCommand(cmd::Printer, ChoosePrinter);
  SetCommand(cmd::Characteristics, SelectionDialogue);
  SetCommand(cmd::Names, NameLookup);
  SetCommand(cmd::Enter, NewSpecies);
  SetCommand(cmd::Modify, ModifySpecies);
  SetCommand(cmd::Delete, DeleteSpecies);
}

/*
 * Sets the program-wide variables to their start values, first through the reset and init
 * functions of the modules and then by assigning the rest directly. InitModules runs it before the
 * commands are registered.
 */
#include "shell/program_state.h"

#include "db/catalogue.h"
#include "db/name_links.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "maint/page_hooks.h"
#include "maint/species_masks.h"
#include "platform/fatal_error.h"
#include "platform/halt.h"
#include "platform/video.h"
#include "print/codes.h"
#include "print/output.h"
#include "print/printers.h"
#include "select/characteristics.h"
#include "select/selection.h"
#include "shell/colours.h"
#include "shell/help_table.h"
#include "ui/browse.h"
#include "ui/dates.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/picker.h"
#include "ui/screen.h"

void ResetProgramState() {
  Reset_Halt();
  Reset_Video();
  Reset_Errors();
  Init_Screen();
  Init_Keyboard();
  Init_Menus();
  Init_Dates();
  Init_Fields();
  Init_Picker();
  Help_Context = 0;
  LineBuffer.clear();
  ExitKeys.reset();
  InitEngine();
  Species = SpeciesRec{};
  NameLink = NameLinkRec{};
  OtherName = OtherNameRec{};
  Botanical = BotanicalRec{};
  Country = CountryRec{};
  Family = FamilyRec{};
  FirstCriteria = CriteriaSet{};
  ExtraCriteria = CriteriaSet{};
  CountryNames.clear();
  PropertyValues.fill({});
  ValueCount = 0;
  PropertyTexts.fill({});
  ApplicationBoxes.fill({});
  EditMode = false;
  LastProperty = 0;
  ResetOutput();
  PrinterCodes = DefaultPrinterCodes();
  Printer = PrinterDef{};
  PrinterNumber = 0;
  CharacteristicsPage = 1;
  ActionChoice = NoAction;
  ColourBuffer.fill(0);
  // Assigned in place, not replaced by another object: OpenHelpTable hands the address of this
  // buffer to the help table, so a search goes on filling the same record.
  HelpLine = HelpLineRec{};
}

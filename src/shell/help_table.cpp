#include "shell/help_table.h"

#include "db/tables.h"
#include "ui/keyboard.h"
#include "text/textutil.h"

DbTable helptxt;
HelpLineRec HelpLine;

void OpenHelpTable() { OpenCatalogueTable(helptxt, HelpTableDef(), &HelpLine); }

void CloseHelpTable() { TableClose(helptxt); }

std::string HelpContextKey(int context) { return NumStr(context, 3); }

std::string HelpKey(int context, int line) { return NumStr(context, 3) + NumStr(line, 2); }

int HelpTextLines() {
  TableSearch(helptxt, 1, HelpContextKey(Help_Context));
  if (!Found) return 0;
  // The table has no key prefix, so the steps run on into the next screen's lines.
  while (Found && HelpLine.Context == Help_Context) TableNext(helptxt, 1);
  if (Found) TablePrev(helptxt, 1);
  return HelpLine.Line;
}

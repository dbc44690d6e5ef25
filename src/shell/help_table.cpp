#include "shell/help_table.h"

#include "db/tables.h"
#include "ui/keyboard.h"
#include "ui/textutil.h"

DbTable helptxt;
HelpLineRec HelpLine;

void Open_Help_Table() { OpenCatalogueTable(helptxt, HelpTableDef(), &HelpLine); }

void Close_Help_Table() { TableClose(helptxt); }

std::string Help_Context_Key(int context) { return NumStr(context, 3); }

std::string Help_Line_Key(int context, int line) { return NumStr(context, 3) + NumStr(line, 2); }

int Help_Text_Lines() {
  TableSearch(helptxt, 1, Help_Context_Key(Help_Context));
  if (!Found) return 0;
  // The table has no key prefix, so the steps run on into the next screen's lines.
  while (Found && HelpLine.Context == Help_Context) TableNext(helptxt, 1);
  if (Found) TablePrev(helptxt, 1);
  return HelpLine.Line;
}

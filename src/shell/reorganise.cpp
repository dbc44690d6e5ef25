/*
 * Rebuilds the indexes table by table in a message window.
 */
#include "shell/reorganise.h"

#include "platform/backend.h"
#include "shell/system_tables.h"
#include "ui/screen.h"
#include "text/textutil.h"

void ReorganiseFiles() {
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  // Uses the program's own table where it is open and opens the others itself; those are closed
  // when this object goes, after the window.
  const SystemTables tables;
  WindowGuard window(9, 20, 73, 22, fg, bg, 2);
  Put_Text(10, 21, fg, bg, "Reorganiseren van de bestanden. Moment A.U.B. -->");
  for (const SystemTables::Entry& e : tables.Tables()) {
    Put_Text(60, 21, fg, bg, PadRight(e.Def->DataFile, 12));
    if (Has_Backend()) Console().Present();  // no key is read here to show it
    if (e.Table) TableRebuild(*e.Table);
  }
}

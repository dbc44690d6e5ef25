#pragma once
// The help table "helptxt": one record per line of a screen's help text, in
// the order of the key (context right-aligned in 3, line right-aligned in 2).
// Opened at start-up before the wood tables, closed at shutdown.
#include <cstdint>
#include <string>

#include "table/dbtable.h"
#include "db/helplines.h"

extern DbTable helptxt;
extern HelpLineRec HelpLine;  // the table's record buffer

void OpenHelpTable();
void CloseHelpTable();

// Key of a screen's first line as a search prefix, and of one of its lines.
std::string HelpContextKey(int context);
std::string HelpKey(int context, int line);

// The number of lines of the text of Help_Context: the line number of its
// last record, 0 when the screen has no text.
int HelpTextLines();

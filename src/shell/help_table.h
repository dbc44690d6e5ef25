#pragma once
// The help table "helptxt": one record per line of a screen's help text, in
// the order of the key (context right-aligned in 3, line right-aligned in 2).
// Opened at start-up before the wood tables, closed at shutdown.
#include <cstdint>
#include <string>

#include "db/dbtable.h"
#include "db/helplines.h"

extern DbTable helptxt;
extern HelpLineRec HelpLine;  // the table's record buffer

void Open_Help_Table();
void Close_Help_Table();

// Key of a screen's first line as a search prefix, and of one of its lines.
std::string Help_Context_Key(int context);
std::string Help_Line_Key(int context, int line);

// The number of lines of the text of Help_Context: the line number of its
// last record, 0 when the screen has no text.
int Help_Text_Lines();

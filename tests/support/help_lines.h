#pragma once
// The lines of the help table in the current directory, in key order, read
// through the table layer as the program reads them.
#include <vector>

#include "db/helplines.h"
#include "db/tables.h"
#include "engine/datafile.h"

inline std::vector<HelpLineRec> LoadHelpLines() {
  DbTable table;
  HelpLineRec buffer;
  OpenCatalogueTable(table, HelpTableDef(), &buffer);
  std::vector<HelpLineRec> lines;
  TableFirst(table, 1);
  while (Found) {
    lines.push_back(buffer);
    TableNext(table, 1);
  }
  TableClose(table);
  return lines;
}

#pragma once
// tarvelomindax-db dump FILE.
#include <iosfwd>
#include <string>

// Prints a data file (records decoded when the table is known) or an index
// file (header, pages, free chain) readably. 0 done, 1 unreadable.
int DumpFile(const std::string& file, std::ostream& out, std::ostream& err);

#pragma once
// The species file of an export written as the species table is read: in
// runs of records, in number order, one block at a time, so that the peak
// memory does not grow with the table (a table of 99,999 species is some
// 22 MB of records and 116 MB of text).
#include <iosfwd>
#include <string>
#include <vector>

#include "db/records.h"
#include "db/tables.h"

// Writes the species block of every live species of the data file at path
// (a file of def, already found to be a record file) to out, in number order
// (equal numbers in file order). False, with the reason in error, when the
// file cannot be read; what the blocks cannot hold goes to faults.
bool WriteSpeciesSource(const std::string& path, const TableDef& def, const std::vector<CountryRec>& countries,
                          std::ostream& out, std::vector<std::string>& faults, std::string& error);

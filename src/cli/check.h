#pragma once
// tarvelomindax-db check DIR: one line per problem, "FILE: message", on out.
// The same walker serves the tests, so what check calls clean is what the
// tests call clean.
#include <iosfwd>
#include <string>
#include <vector>

#include "db/tables.h"

// Verifies every data and index file of the database in dir against the
// table catalogue: headers, free chains, B-tree shape and order, and that the
// index entries are exactly the keys of the live records. 0 clean, 1 problems.
int CheckDatabase(const std::string& dir, std::ostream& out, std::ostream& err);
// The problems of one table's files (the help and printer tables are checked
// only when their data file exists).
std::vector<std::string> CheckTable(const std::string& dir, const TableDef& def);

// The ties between the wood tables: every name link's species, other name
// and botanical name exist, every botanical name's family, every country
// number in a set names a country; and no import is half moved into place.
std::vector<std::string> CheckTies(const std::string& dir);

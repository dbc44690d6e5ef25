#pragma once
// tarvelomindax-db rebuild DIR.
#include <iosfwd>
#include <string>

// Rebuilds every index of the database in dir from its data files, whatever
// the index files held; missing wood tables are created empty. Works in dir as the current directory for
// the duration (the table files are named relative to it) and goes back.
int RebuildDatabase(const std::string& dir, std::ostream& out, std::ostream& err);

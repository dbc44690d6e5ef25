#pragma once
// The data sheet from the command line (tarvelomindax-db sheet DIR NUMBER
// STREAM): the sheet of one species of the database in DIR, with the codes of
// the printer chosen there, written to STREAM ("-" for standard output). It
// reads the database as the other reading commands do (db/snapshot.h), so it
// needs no lock and works beside a program using the same database.
#include <iosfwd>
#include <string>

int PrintSheetCommand(const std::string& dir, const std::string& number, const std::string& stream,
                        std::ostream& err);

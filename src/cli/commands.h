#pragma once
// The handbook from the command line, the reading commands of
// tarvelomindax-db:
//   query DIR [criteria] [--near N] [--velden NAAM,...]   the species that meet the criteria
//   like DIR SPECIES [--top N]        the species most like one (substitutes)
//   compare DIR SPECIES SPECIES...    species side by side
//   sheet DIR SPECIES [--pdf FILE]    the data sheet as plain text, or as a PDF
// with --csv or --json for the answers of query, like and compare. SPECIES
// is a number or any name of a species (resolve.h). The regions and CITES
// listings are read from the files beside the tables in DIR (regions.h,
// cites.h); a database without them has neither. They read the database
// where it is, or a private copy of it when a table is being changed
// (db/snapshot.h), so they change nothing, write nothing beside their answer
// and need no lock. Exit codes: 0
// found, 1 nothing found, 2 a usage error, an unknown or ambiguous text, or
// a database that cannot be read.
#include <iosfwd>
#include <string>
#include <vector>

bool IsHandbookCommand(const std::string& command);

int RunHandbookCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

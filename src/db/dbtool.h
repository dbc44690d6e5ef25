#pragma once
// The commands of the database tool (tarvelomindax-db), callable in-process.
// Output is plain text for people and scripts: check writes one line per
// problem, "FILE: message", on `out`; every command returns its exit code.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "db/tables.h"

// Verifies every data and index file of the database in dir against the
// table catalogue: headers, free chains, B-tree shape and order, and that the
// index entries are exactly the keys of the live records. 0 clean, 1 problems.
int Check_Database(const std::string& dir, std::ostream& out, std::ostream& err);
// The problems of one table's files (the help and printer tables are checked
// only when their data file exists).
std::vector<std::string> Check_Table(const std::string& dir, const TableDef& def);

// The ties between the wood tables: every name link's species, other name
// and botanical name exist, every botanical name's family, every country
// number in a set names a country; and no import is half moved into place.
std::vector<std::string> Check_Ties(const std::string& dir);

// Prints a data file (records decoded when the table is known) or an index
// file (header, pages, free chain) readably. 0 done, 1 unreadable.
int Dump_File(const std::string& file, std::ostream& out, std::ostream& err);

// Rebuilds every index of the database in dir from its data files, whatever
// the index files held; missing wood tables are created empty. Works in dir as the current directory for
// the duration (the table files are named relative to it) and goes back.
int Rebuild_Database(const std::string& dir, std::ostream& out, std::ostream& err);

// The command line without the program name: check DIR, dump FILE,
// rebuild DIR, import DIR SRC, export DIR DEST. Usage errors give 2.
int Run_Db_Tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Why the file at path is no data or index file of this system, in Dutch
// ("is een map", "bestand is leeg", ...); empty when its header fits one.
std::string Not_A_Record_File(const std::string& path);

// A text or key of code page 437 bytes as the tool shows it: in single
// quotes, as UTF-8.
std::string Quoted_Text(const std::string& cp437);

// Runs work, during which a fatal engine error ends in the program halt: the
// halt is caught and the error printed on err as "where: FILE: record N:
// code C text". Returns whether work ran to its end; afterwards the error
// record is reset and Error_Exit is as before.
bool Run_Catching_Engine_Halt(const std::string& where, std::ostream& err, const std::function<void()>& work);

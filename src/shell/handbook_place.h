#pragma once
// Where the program finds its handbook, in this order: the directory named by
// TARVELOMINDAX_DATA (made, with an empty database, when it is not there);
// the current directory when it holds a database (a database copied from an
// old disk keeps working where it is); otherwise the user's own handbook in
// $XDG_DATA_HOME/tarvelomindax (~/.local/share/tarvelomindax), made on first
// use by importing the installed handbook, with its colour schemes. A new,
// empty database is made only where one was asked for.
#include <iosfwd>
#include <string>

struct HandbookEnvironment {
  std::string Data;         // TARVELOMINDAX_DATA
  std::string XdgDataHome;  // XDG_DATA_HOME
  std::string Home;         // HOME
  std::string Installed;    // the installed handbook's source files and colour schemes
};

// The settings above from the process's environment; Installed is
// share/tarvelomindax beside the program's bin/, else the configured one.
HandbookEnvironment ReadHandbookEnvironment();

// The directory of the handbook for env, made when it must be; empty, with a
// Dutch message on err, when there is none.
std::string HandbookDirectory(const HandbookEnvironment& env, std::ostream& err);

// True when dir holds a wood database (its species file, in any case).
bool HoldsDatabase(const std::string& dir);

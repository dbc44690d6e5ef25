#pragma once
// A private copy of a database, for commands that only read it. The six wood
// data files are copied into a fresh temporary directory and the tables are
// opened there, their indexes built from the copies. Nothing in the database
// directory is opened for writing, locked or changed, so a program working on
// it meanwhile is not disturbed; what the reading commands mark in the copy
// (family criteria, country marks of a data sheet) goes away with it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/workdir.h"

class DatabaseSnapshot {
 public:
  DatabaseSnapshot() = default;
  // Closes the tables, returns to the former working directory and removes the copy.
  ~DatabaseSnapshot();
  DatabaseSnapshot(const DatabaseSnapshot&) = delete;
  DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

  // Copies the database in dir and opens the six wood tables on the copy,
  // which is then the current directory. False, with the reason in Error(),
  // when dir holds no readable database. A fatal engine error on opening ends
  // in the program halt (see Run_Catching_Engine_Halt).
  bool Take(const std::string& dir);
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Path() const { return copy_; }

 private:
  bool CopyFiles(const std::string& dir);

  std::filesystem::path copy_;
  std::optional<WorkIn> inside_;
  bool open_ = false;
  std::string error_;
};

#pragma once
// The database as the commands that only read it see it. Where the tables
// are sound they are opened in place for reading only (DbTable::ReadOnly):
// nothing is written, marked or locked, so a program working on the database
// meanwhile is not disturbed and no file or folder is made anywhere. Only
// when a table cannot be used as it is (its open mark shows a change in
// progress, an index is missing or does not agree with its data file, an
// import move is unfinished) are the six data files copied into a private
// temporary directory, where the tables are opened with their indexes built
// anew. That copy is removed on every way out: at the end, on an error, and
// on SIGINT, SIGTERM, SIGHUP and SIGPIPE; a copy left by a run that was
// killed outright is removed by the next one.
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

  // Opens the six wood tables of the database in dir for reading, in place
  // or on a copy (see above); the directory holding them is then the current
  // one. False, with the reason in Dutch in Error(), when dir holds no
  // readable database, one of its data files is no regular file of a size
  // that fits its header, or the copy cannot be made (no room in TMPDIR). A
  // fatal engine error on opening ends in the program halt (see
  // Run_Catching_Engine_Halt).
  //
  // With IndexCheck::AtFirstUse the tables in place have each index
  // inspected when it is first used rather than at opening, so a command
  // pays only for the indexes it reads; an index found unsound then throws
  // TableNeedsChange in the middle of the work, and the caller starts again
  // on TakeCopy. Only for work that can be repeated (its output held back).
  enum class IndexCheck { AtOpen, AtFirstUse };
  bool Take(const std::string& dir, IndexCheck when = IndexCheck::AtOpen);
  // The private copy whatever the state of the tables; on a snapshot whose
  // Take failed or was given up (it is closed again first).
  bool TakeCopy(const std::string& dir);
  const std::string& Error() const { return error_; }
  // Whether the tables are open where they are (no copy was needed).
  bool InPlace() const { return open_ && copy_.empty(); }
  // The copy's directory; empty when the tables are open in place.
  const std::filesystem::path& Path() const { return copy_; }

 private:
  bool CheckFiles(const std::string& dir);
  bool OpenInPlace(const std::string& dir, IndexCheck when);
  bool MakeCopy(const std::string& dir);
  bool CopyFiles(const std::string& dir);
  void Close();

  std::filesystem::path copy_;
  std::optional<WorkIn> inside_;
  bool open_ = false;
  std::string error_;
};

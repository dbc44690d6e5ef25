#pragma once
// The database of one run of the program, in the current directory. The
// first program there holds it (the lock) and works on it as always. A
// program started after it without INVOEREN consults: it works on a private
// copy of the handbook as it was at its start, so several people can look
// things up while one maintains. A read-only handbook (installed under
// /usr/share, a read-only share) is consulted through a copy too. Maintenance
// (INVOEREN) needs the database itself: it is refused in both cases.
#include <optional>
#include <string>

#include "db/snapshot.h"
#include "platform/dblock.h"

enum class DatabaseUse {
  Own,             // this program holds the database
  ConsultInUse,    // another program holds it: consult a private copy
  ConsultReadOnly, // it cannot be written: consult a private copy
  RefuseInUse,     // maintenance while another program holds it
  RefuseReadOnly,  // maintenance of a database that cannot be written
};

class DatabaseForRun {
 public:
  // Takes the lock of the database in the current directory when it can.
  explicit DatabaseForRun(bool maintenance);
  DatabaseForRun(const DatabaseForRun&) = delete;
  DatabaseForRun& operator=(const DatabaseForRun&) = delete;
  // Removes the private copy, if one was made, and returns to the database's directory.
  ~DatabaseForRun() = default;

  DatabaseUse Use() const { return use_; }
  bool Consulting() const { return use_ == DatabaseUse::ConsultInUse || use_ == DatabaseUse::ConsultReadOnly; }
  // Copies the database with its help texts, printers and settings into a
  // private directory and makes that the current directory, the tables closed
  // for the program to open. False, with the reason in Error(), when it cannot.
  bool EnterPrivateCopy();
  const std::string& Error() const { return error_; }

 private:
  DatabaseLock lock_;
  DatabaseUse use_;
  std::optional<DatabaseSnapshot> copy_;
  std::string error_;
};

#pragma once
// One writer per database. Two programs on the same files each keep index
// pages cached and write them back at the end, which corrupts the index
// files, so the program and the tool's writing commands take an advisory lock
// (flock) on the database directory itself first. A directory holding the
// database cannot be deleted or replaced from under the program the way a
// lock file could (rm of a lock file lets a second writer in), and the lock
// goes with the process, so a program that crashed or was killed leaves none
// behind. The descriptor is not inherited by print commands the program starts.
// Readers (check, dump, export) take no lock and work beside a running program.
#include <functional>
#include <iosfwd>
#include <string>

// Locked instead of the directory only where a directory cannot be locked
// (a network file system locks only files open for writing); elsewhere it
// is not made, and one left by an earlier build belongs to no table.
inline constexpr const char* Lock_File_Name = "tarvelomindax.lck";

class DatabaseLock {
 public:
  enum State {
    Held,         // this process is the database's one writer until destruction
    InUse,        // another process holds it
    Unavailable,  // no such directory, or one this process cannot write: it takes no lock
  };
  // Takes the lock of the database in dir without waiting.
  explicit DatabaseLock(const std::string& dir);
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;
  State Status() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = Unavailable;
};

// Whether a writer (a program or a writing command of the tool) holds the
// database in dir now. It takes a shared lock for an instant, so a writer
// starting in that very instant is refused as if the database were in use.
// Within one process a DatabaseLock held there counts as another's too.
bool Database_Held_By_Other(const std::string& dir);

// Runs work (a command that writes the database in dir) under the lock; when
// another program has the database, work does not run: a Dutch message to err
// and exit code 1.
int With_Database_Lock(const std::string& dir, std::ostream& err, const std::function<int()>& work);

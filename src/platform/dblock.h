#pragma once
// One writer per database. Two programs on the same files each keep index
// pages cached and write them back at the end, which corrupts the index
// files, so the program and the tool's writing commands take an advisory lock
// on a lock file in the database directory first. The lock goes with the
// process (flock), so a program that crashed or was killed leaves none behind.
// Readers (check, dump, export) take no lock and work beside a running program.
#include <functional>
#include <iosfwd>
#include <string>

// The lock file in every database directory; it stays after the lock is gone.
inline constexpr const char* Lock_File_Name = "tarvelomindax.lck";

class DatabaseLock {
 public:
  enum State {
    Held,         // this process is the database's one writer until destruction
    InUse,        // another process holds it
    Unavailable,  // no lock file can be made (no such or read-only directory): nobody can hold it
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

// Runs work (a command that writes the database in dir) under the lock; when
// another program has the database, work does not run: a Dutch message to err
// and exit code 1.
int With_Database_Lock(const std::string& dir, std::ostream& err, const std::function<int()>& work);

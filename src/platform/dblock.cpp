/*
 * Takes an flock on a lock file in the database directory and runs a writing command under it. The
 * constructor settles the state once, and the open descriptor carries the lock until the
 * destructor closes it.
 */
#include "platform/dblock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "platform/filename.h"

DatabaseLock::DatabaseLock(const std::string& dir) {
  const std::string path = Resolve_File_Name(dir + "/" + Lock_File_Name);
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file of another user can still be locked through a read-only open.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = Held;
    return;
  }
  // errno is read before close, which may overwrite it.
  state_ = errno == EWOULDBLOCK ? InUse : Unavailable;
  ::close(fd_);
  fd_ = -1;
}

DatabaseLock::~DatabaseLock() {
  if (fd_ >= 0) ::close(fd_);
}

int With_Database_Lock(const std::string& dir, std::ostream& err, const std::function<int()>& work) {
  DatabaseLock lock(dir);
  if (lock.Status() == DatabaseLock::InUse) {
    err << dir << ": de database is in gebruik bij een ander programma (Tarvelomindax of tarvelomindax-db); "
                  "er is niets veranderd. Sluit dat programma eerst af.\n";
    return 1;
  }
  // Unavailable gets here as well as Held. The lock object outlives the call, so the lock covers
  // all of work.
  return work();
}

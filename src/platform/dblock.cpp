#include "platform/dblock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "platform/filename.h"

namespace {

// Read access is enough to lock the directory.
int open_directory(const std::string& dir) {
  int fd;
  do fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// 0, or the errno of the failed flock.
int try_flock(int fd, int operation) {
  int rc;
  do rc = ::flock(fd, operation | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// Where a directory cannot be locked (a network file system locks only
// files open for writing), the lock file serves instead, as it did before.
int open_lock_file(const std::string& dir) {
  const std::string path = Resolve_File_Name(dir + "/" + Lock_File_Name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd;
}

// Takes the lock (LOCK_EX or LOCK_SH) of dir on fd; 0 or the errno of the
// refusal. fd may be replaced by that of the lock file.
int lock_database(const std::string& dir, int& fd, int operation) {
  int err = try_flock(fd, operation);
  if (err == 0 || err == EWOULDBLOCK) return err;
  ::close(fd);
  fd = open_lock_file(dir);
  if (fd < 0) return errno;
  return try_flock(fd, operation);
}

}  // namespace

DatabaseLock::DatabaseLock(const std::string& dir) {
  // Where this process cannot change the database, it needs no lock, and
  // takes none that would keep the owner out (a handbook shared read-only).
  if (::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0) return;
  fd_ = open_directory(dir);
  if (fd_ < 0) return;
  const int err = lock_database(dir, fd_, LOCK_EX);
  if (err == 0) {
    state_ = Held;
    return;
  }
  state_ = err == EWOULDBLOCK ? InUse : Unavailable;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

DatabaseLock::~DatabaseLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool Database_Held_By_Other(const std::string& dir) {
  int fd = open_directory(dir);
  if (fd < 0) return false;
  // A shared lock is refused only while a writer holds the exclusive one.
  const bool held = lock_database(dir, fd, LOCK_SH) == EWOULDBLOCK;
  if (fd >= 0) ::close(fd);
  return held;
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

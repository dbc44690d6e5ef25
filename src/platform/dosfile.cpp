/*
 * Reads and writes files of fixed-size records through POSIX descriptors and reports failures as
 * DosCode values instead of throwing. Create and Open first let go of the file held before, then
 * set the record size from which offsets are computed; until one succeeds, the other file
 * operations answer FileNotOpen. Single-record reads try the mapping in map_ before the system,
 * while runs and writes go straight to the system. Replace_File joins these steps to swap in new
 * contents by way of a second file.
 */
#include "platform/dosfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/faults.h"
#include "platform/filename.h"

namespace {

// Errors of read, write, commit and close after the file was opened.
uint16_t io_code(int err, uint16_t transfer_code) {
  switch (err) {
    // A write to a file opened ReadOnly also ends here, since the system refuses it with EBADF.
    case EBADF: return DosCode::InvalidHandle;
    case ENOMEM: return DosCode::NotEnoughMemory;
    case EACCES:
    case EPERM:
    case EROFS: return DosCode::AccessDenied;
    // EIO, for example, becomes whatever the caller passed, so it reads as a failed read, write or
    // rename according to the step.
    default: return transfer_code;
  }
}

// ENOENT means "path not found" when the directory itself is missing.
uint16_t open_code(const std::string& path, int err) {
  uint16_t code = Dos_Open_Code(err);
  if (code != DosCode::FileNotFound) return code;
  auto slash = path.find_last_of('/');
  // Without a slash the directory is the current one, and with the slash at 0 it is the root;
  // neither needs the check.
  if (slash == std::string::npos || slash == 0) return code;
  struct stat st;
  // For a missing "a/b.dat" this gives PathNotFound when "a" is absent or no directory,
  // FileNotFound otherwise.
  if (::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DosCode::PathNotFound;
  return code;
}

int open_retrying(const std::string& path, int flags) {
  int fd;
  do {
    // The mode counts only with O_CREAT and is reduced by the umask. O_CLOEXEC keeps the
    // descriptor out of programs started later.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

uint16_t Dos_Open_Code(int err) {
  switch (err) {
    case 0: return DosCode::Ok;
    case ENOENT: return DosCode::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosCode::PathNotFound;
    case EMFILE:
    case ENFILE: return DosCode::TooManyOpenFiles;
    case ENOMEM: return DosCode::NotEnoughMemory;
    case EBADF: return DosCode::InvalidHandle;
    case ENOSPC:
    case EDQUOT: return DosCode::DiskWriteError;
    default: return DosCode::AccessDenied;  // EACCES, EPERM, EROFS, EISDIR, ETXTBSY, ...
  }
}

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

DosFile::DosFile(DosFile&& other) noexcept
    : fd_(other.fd_),
      access_(other.access_),
      record_size_(other.record_size_),
      name_(std::move(other.name_)),
      map_(std::move(other.map_)) {
  // Otherwise the destructor of other would close the descriptor now held here.
  other.fd_ = -1;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  // Assigning an object to itself must not close its own descriptor.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    access_ = other.access_;
    record_size_ = other.record_size_;
    name_ = std::move(other.name_);
    map_ = std::move(other.map_);
    other.fd_ = -1;
  }
  return *this;
}

uint16_t DosFile::Create(const std::string& name, uint16_t record_size) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Name, size and access are set even if the open below fails; fd_ alone tells whether a file is
  // open.
  name_ = name;
  record_size_ = record_size;
  access_ = FileAccess::ReadWrite;
  map_.Drop();
  // An existing file of another spelling is emptied rather than duplicated;
  // otherwise the new file gets exactly the spelling asked for.
  std::string path = Resolve_File_Name(name);
  int fd = open_retrying(path, O_RDWR | O_CREAT | O_TRUNC);
  if (fd < 0) return open_code(path, errno);
  fd_ = fd;
  return DosCode::Ok;
}

uint16_t DosFile::Open(const std::string& name, uint16_t record_size, FileAccess access) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  name_ = name;
  record_size_ = record_size;
  access_ = access;
  map_.Drop();
  std::string path = Resolve_File_Name(name);
  // Non-blocking, so that a FIFO in a file's place is refused at once
  // instead of waiting for a writer.
  int fd = open_retrying(path, (access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK);
  if (fd < 0) return open_code(path, errno);
  struct stat st;
  const bool stated = ::fstat(fd, &st) == 0;
  // A directory opens without error for reading. For writing it fails with EISDIR, which
  // Dos_Open_Code also turns into AccessDenied, so both modes answer alike.
  if (stated && (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    ::close(fd);
    return DosCode::AccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The descriptor is taken over only here, so the refusals above leave the object closed.
  fd_ = fd;
  if (stated) map_.Holds(st.st_size);
  return DosCode::Ok;
}

uint16_t DosFile::ReadRecord(int32_t n, void* buffer) {
  if (fd_ < 0) return DosCode::FileNotOpen;
  if (n < 0) return DosCode::DiskReadError;
  if (int err = Injected_Fault(IoStep::Read)) return io_code(err, DosCode::DiskReadError);
  // Widened before multiplying: record 70000 of 60000 bytes starts at 4200000000, beyond 32 bits.
  off_t offset = static_cast<off_t>(n) * record_size_;
  if (map_.Copy(fd_, offset, buffer, record_size_)) return DosCode::Ok;
  ssize_t got;
  do {
    got = ::pread(fd_, buffer, record_size_, offset);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return io_code(errno, DosCode::DiskReadError);
  map_.Holds(offset + got);
  // A record cut off by the end of the file is an error, though its first bytes are already in the
  // buffer.
  return got == record_size_ ? DosCode::Ok : DosCode::DiskReadError;
}

// The buffer must hold count whole records. Reaching the end of the file is no error, so the
// caller has to compare got with count.
uint16_t DosFile::ReadRecords(int32_t n, void* buffer, int32_t count, int32_t& got) {
  got = 0;
  if (fd_ < 0) return DosCode::FileNotOpen;
  if (n < 0 || count < 0 || record_size_ == 0) return DosCode::DiskReadError;
  off_t offset = static_cast<off_t>(n) * record_size_;
  // Runs are read by the system: one call serves many records already, and
  // a scan through the mapping would only add the file to the resident pages.
  ssize_t bytes;
  do {
    bytes = ::pread(fd_, buffer, static_cast<size_t>(count) * record_size_, offset);
  } while (bytes < 0 && errno == EINTR);
  if (bytes < 0) return io_code(errno, DosCode::DiskReadError);
  map_.Holds(offset + bytes);
  // With records of 100 bytes and 350 bytes read, got is 3; the last 50 bytes are in the buffer
  // but not counted.
  got = static_cast<int32_t>(bytes / record_size_);
  return DosCode::Ok;
}

// Each pointer names one record of record_size_ bytes; they go to consecutive places from n,
// gathered into as few calls as possible.
uint16_t DosFile::WriteRecords(int32_t n, const void* const* buffers, int32_t count) {
  if (fd_ < 0) return DosCode::FileNotOpen;
  if (n < 0 || count < 0) return DosCode::DiskWriteError;
  std::vector<iovec> parts;
  for (int32_t done = 0; done < count;) {
    // The system takes at most IOV_MAX parts in one call.
    const int32_t batch = std::min<int32_t>(count - done, IOV_MAX);
    parts.clear();
    for (int32_t i = 0; i < batch; ++i) parts.push_back({const_cast<void*>(buffers[done + i]), record_size_});
    const off_t offset = static_cast<off_t>(n + done) * record_size_;
    ssize_t put;
    do {
      put = ::pwritev(fd_, parts.data(), batch, offset);
    } while (put < 0 && errno == EINTR);
    // Records written by earlier rounds stay in the file; nothing is undone.
    if (put < 0) return io_code(errno, DosCode::DiskWriteError);
    map_.Holds(offset + put);
    // With records of 100 bytes and 250 written, whole is 2, and the next round writes the third
    // record again from its start.
    const int32_t whole = static_cast<int32_t>(put / record_size_);
    // A short write (a full disk, a signal) goes on from the first record
    // not written whole, one call at a time.
    if (whole == 0) return DosCode::DiskWriteError;
    done += whole;
  }
  return DosCode::Ok;
}

// Reads from byte 0 regardless of the record size and bypasses the mapping; fewer than count bytes
// is an error.
uint16_t DosFile::ReadStart(void* buffer, uint16_t count) {
  if (fd_ < 0) return DosCode::FileNotOpen;
  if (int err = Injected_Fault(IoStep::Read)) return io_code(err, DosCode::DiskReadError);
  ssize_t got;
  do {
    got = ::pread(fd_, buffer, count, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return io_code(errno, DosCode::DiskReadError);
  return got == count ? DosCode::Ok : DosCode::DiskReadError;
}

uint16_t DosFile::WriteRecord(int32_t n, const void* buffer) { return WriteRecordBytes(n, 0, buffer, record_size_); }

uint16_t DosFile::WriteRecordBytes(int32_t n, uint16_t from, const void* bytes, uint16_t count) {
  if (fd_ < 0) return DosCode::FileNotOpen;
  // The test of from comes first, so the subtraction cannot go below zero. In a record of 100
  // bytes, from 90 allows a count of 10 but not 11.
  if (n < 0 || from > record_size_ || count > record_size_ - from) return DosCode::DiskWriteError;
  if (int err = Injected_Fault(IoStep::Write)) return io_code(err, DosCode::DiskWriteError);
  off_t offset = static_cast<off_t>(n) * record_size_ + from;
  ssize_t put;
  do {
    put = ::pwrite(fd_, bytes, count, offset);
  } while (put < 0 && errno == EINTR);
  if (put < 0) return io_code(errno, DosCode::DiskWriteError);
  map_.Holds(offset + put);
  return put == count ? DosCode::Ok : DosCode::DiskWriteError;
}

uint16_t DosFile::RecordCount(int32_t& count) const {
  count = 0;
  if (fd_ < 0) return DosCode::FileNotOpen;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return io_code(errno, DosCode::DiskReadError);
  if (record_size_ == 0) return DosCode::Ok;
  // Rounds down: 1050 bytes in records of 100 count as 10. CutTrailingFragment removes such a tail
  // of 50 bytes.
  count = static_cast<int32_t>(st.st_size / record_size_);
  return DosCode::Ok;
}

uint16_t DosFile::CutTrailingFragment() {
  if (fd_ < 0) return DosCode::FileNotOpen;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return io_code(errno, DosCode::DiskReadError);
  if (record_size_ == 0 || st.st_size % record_size_ == 0) return DosCode::Ok;
  // The mapping may cover the bytes that go.
  map_.Drop();
  int rc;
  do rc = ::ftruncate(fd_, st.st_size - st.st_size % record_size_);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? DosCode::Ok : io_code(errno, DosCode::DiskWriteError);
}

uint16_t DosFile::Commit() {
  if (fd_ < 0) return DosCode::FileNotOpen;
  // The fault comes before the skip, so a failing sync can be injected even when real syncs are
  // off.
  if (int err = Injected_Fault(IoStep::Sync)) return io_code(err, DosCode::DiskWriteError);
  if (Syncs_Skipped()) return DosCode::Ok;
  if (::fsync(fd_) != 0) return io_code(errno, DosCode::DiskWriteError);
  return DosCode::Ok;
}

uint16_t DosFile::Close() {
  if (fd_ < 0) return DosCode::FileNotOpen;
  map_.Drop();
  int fd = fd_;
  // Cleared before the outcome is known: a failed Close still leaves the object closed, and a
  // second call gets FileNotOpen.
  fd_ = -1;
  if (int err = Injected_Fault(IoStep::Close)) {
    ::close(fd);
    return io_code(err, DosCode::DiskWriteError);
  }
  // The descriptor is gone even when close reports an error; never retry it.
  if (::close(fd) != 0 && errno != EINTR) return io_code(errno, DosCode::DiskWriteError);
  return DosCode::Ok;
}

uint16_t Erase_File(const std::string& name) {
  std::string path = Resolve_File_Name(name);
  if (::unlink(path.c_str()) != 0) return open_code(path, errno);
  return DosCode::Ok;
}

// Unlike Erase_File this does not resolve the names, so callers pass real paths. An existing
// target is replaced in one step.
uint16_t Rename_File(const std::string& from, const std::string& to) {
  if (int err = Injected_Fault(IoStep::Rename)) return io_code(err, DosCode::CannotRename);
  if (::rename(from.c_str(), to.c_str()) != 0) return io_code(errno, DosCode::CannotRename);
  return DosCode::Ok;
}

uint16_t Commit_Directory_Of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "a/b.dat" gives "a", "/b.dat" gives "/" and "b.dat" gives ".".
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (int err = Injected_Fault(IoStep::Sync)) return io_code(err, DosCode::DiskWriteError);
  if (Syncs_Skipped()) return DosCode::Ok;
  int fd = open_retrying(dir, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return open_code(dir, errno);
  const int rc = ::fsync(fd);
  // Saved first, because close may change errno.
  const int err = errno;
  ::close(fd);
  return rc == 0 ? DosCode::Ok : io_code(err, DosCode::DiskWriteError);
}

uint16_t Replace_File(const std::string& name, const void* buffer, uint16_t size) {
  const std::string path = Resolve_File_Name(name);
  // Lies in the same directory as the target, since rename cannot cross file systems.
  const std::string fresh = path + ".nieuw";
  DosFile f;
  // With size as the record size, record 0 is the whole file.
  uint16_t code = f.Create(fresh, size);
  if (code == 0) code = f.WriteRecord(0, buffer);
  if (code == 0) code = f.Commit();
  if (code == 0) code = f.Close();
  // Only after the contents are synced and closed; until this rename the old file stays untouched.
  if (code == 0) code = Rename_File(fresh, path);
  if (code != 0) {
    // Close may answer FileNotOpen here; that is ignored and the first failure is returned.
    f.Close();
    Erase_File(fresh);
    return code;
  }
  // A failure here is reported although the new contents are already in place under the name.
  return Commit_Directory_Of(path);
}

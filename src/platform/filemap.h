#pragma once
// A read-only shared mapping of an open file, so that a record read is a copy
// from memory instead of one system call: a walk in key order reads its
// records in random file order, one each. On Linux the mapping shows every
// write made to the file at once (one page cache), so no write has to pass
// through it.
//
// The mapping serves only bytes the file is known to hold (its size at open,
// and what was read or written since). Everything else is left to the
// caller's own read, which reports errors as before: bytes not known yet, a
// file that cannot be mapped, and a copy that faults (SIGBUS: the disk failed,
// or the file was cut short behind our back); after such a fault the mapping
// is given up for good and every later read of the file is a system call.
// (Cut short by someone else, the rest of the page its new end lies in reads
// as zeros rather than failing: no user of these files shortens one that is
// open, and the database lock keeps other copies of the program away.)
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

class FileMapping {
 public:
  FileMapping() = default;
  ~FileMapping() { Drop(); }
  FileMapping(FileMapping&& other) noexcept;
  FileMapping& operator=(FileMapping&& other) noexcept;
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // The file holds at least `bytes` bytes (its size, or the end of a read or write).
  void Holds(off_t bytes) {
    if (bytes > known_) known_ = bytes;
  }
  // Copies `count` bytes from `offset` of the file; false when the caller must
  // read them itself (nothing is reported here).
  bool Copy(int fd, off_t offset, void* buffer, size_t count);
  // Another file, or none: the mapping and all that was known go.
  void Drop();

 private:
  bool Cover(int fd, off_t end);

  uint8_t* base_ = nullptr;
  size_t length_ = 0;  // bytes mapped, usually more than the file holds
  off_t known_ = 0;    // bytes the file is known to hold
  bool refused_ = false;  // mapping failed or faulted: reads go to the system
};

#pragma once
// Files of fixed-size records, the way the DOS run-time offered them: every
// call returns a DOS result code (0 = success) instead of throwing, and
// records are read and written with positioned calls (one per record, or one
// per run of consecutive records); a single record is copied from a mapping
// of the file where it can (filemap.h). Names are matched
// case-insensitively (Resolve_File_Name) so files copied from old disks are found.
#include <cstdint>
#include <string>

#include "platform/error_codes.h"  // DosCode
#include "platform/filemap.h"

// Checking tools open files for reading only, so they work on a database
// they may not change (read-only media, another owner).
enum class FileAccess { ReadWrite, ReadOnly };

class DosFile {
 public:
  DosFile() = default;
  ~DosFile();
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // Creates the file, or empties an existing one; opened for reading and writing.
  uint16_t Create(const std::string& name, uint16_t record_size);
  // Opens an existing file; never creates one. A directory, a FIFO or a
  // socket is refused (5), a FIFO without waiting for a writer.
  uint16_t Open(const std::string& name, uint16_t record_size, FileAccess access = FileAccess::ReadWrite);
  // One whole record at record number n; a partial transfer is 100 (read) or 101 (write).
  uint16_t ReadRecord(int32_t n, void* buffer);
  uint16_t WriteRecord(int32_t n, const void* buffer);
  // Bytes from .. from + count - 1 of record n (one call); a partial transfer is 101.
  uint16_t WriteRecordBytes(int32_t n, uint16_t from, const void* bytes, uint16_t count);
  // Up to `count` whole records from record n in one call; got := how many
  // (fewer at the end of the file, 0 at or past it).
  uint16_t ReadRecords(int32_t n, void* buffer, int32_t count, int32_t& got);
  // Records n .. n + count - 1 from `count` buffers, in as few calls as the
  // system allows; anything short of all of them is 101.
  uint16_t WriteRecords(int32_t n, const void* const* buffers, int32_t count);
  // The first `count` bytes of the file (at most one call); fewer is 100.
  uint16_t ReadStart(void* buffer, uint16_t count);
  // Number of complete records in the file; a trailing fragment is not counted.
  uint16_t RecordCount(int32_t& count) const;
  // Cuts a trailing fragment (the bytes past the last complete record) off
  // the file; a file of whole records is left untouched.
  uint16_t CutTrailingFragment();
  // Makes the operating system commit the data, length and directory entry.
  uint16_t Commit();
  uint16_t Close();

  bool IsOpen() const { return fd_ >= 0; }
  // The name as passed to Create/Open (for error reports), not the resolved spelling.
  const std::string& Name() const { return name_; }
  uint16_t RecordSize() const { return record_size_; }
  FileAccess Access() const { return access_; }

 private:
  int fd_ = -1;
  FileAccess access_ = FileAccess::ReadWrite;
  uint16_t record_size_ = 0;
  std::string name_;
  FileMapping map_;
};

// Writes a small file whole (one record of size bytes) beside the old one and
// renames it over that one, so a full disk or a failing write leaves the old
// file as it was rather than an empty one. Returns a DOS result code.
uint16_t Replace_File(const std::string& name, const void* buffer, uint16_t size);
// Renames a file over another one in one step (the target is replaced
// whole or not at all); returns a DOS result code.
uint16_t Rename_File(const std::string& from, const std::string& to);
// Makes the directory holding path commit its entries (a rename or a new file
// there survives a power loss once this returns 0).
uint16_t Commit_Directory_Of(const std::string& path);
// Deletes a file (matched case-insensitively); returns a DOS result code.
uint16_t Erase_File(const std::string& name);
// The DOS code for an errno value of a failed open or create.
uint16_t Dos_Open_Code(int err);

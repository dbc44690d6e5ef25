#pragma once
// Read-ahead for scans in file order. A read of the record after the one read
// last fills a window of about 64 KiB from there, and the records (data
// records or index pages) that follow are copied from it instead of being
// read one call each. Random reads never fill it. Every write goes to the
// file as before and into the window when the window holds that record, so a
// read from the window always gives what the file holds.
#include <cstdint>
#include <memory>

#include "platform/dosfile.h"

class ReadAhead {
 public:
  static constexpr int WindowBytes = 64 * 1024;

  // Record n into buffer from the window, filling the window first when n
  // follows the record read last. False when the caller must read the record
  // from the file itself (also for a record at or past the end of the file).
  bool Read(DosFile& file, int32_t n, void* buffer);
  // Record n was written with these bytes (the file's record size).
  void Wrote(const DosFile& file, int32_t n, const void* buffer);
  // The file was made, opened or closed: nothing read before counts.
  void Reset();

 private:
  bool Holds(int32_t n) const { return n >= first_ && n < first_ + count_; }

  std::unique_ptr<uint8_t[]> bytes_;  // allocated at the first scan
  int32_t first_ = 0;                 // records first_ .. first_ + count_ - 1
  int32_t count_ = 0;
  int32_t last_ = -2;  // record read last; -2: none
};

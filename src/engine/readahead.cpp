/*
 * Copies records out of a block read in advance once reads turn out to be sequential.
 */
#include "engine/readahead.h"

#include <cstring>

bool ReadAhead::Read(DosFile& file, int32_t n, void* buffer) {
  const uint16_t size = file.RecordSize();
  const bool next = n == last_ + 1;
  // Moves on even when the read is refused, so a scan fills the window by its second record.
  last_ = n;
  // A closed file reads nothing, not even what the window still holds.
  if (size == 0 || !file.IsOpen()) return false;
  if (!Holds(n)) {
    if (!next) return false;
    if (!bytes_) bytes_ = std::make_unique<uint8_t[]>(WindowBytes);
    // Emptied first, so a failed read leaves no overwritten records counted.
    count_ = 0;
    int32_t got = 0;
    if (file.ReadRecords(n, bytes_.get(), WindowBytes / size, got) != DosCode::Ok || got == 0) return false;
    first_ = n;
    count_ = got;
  }
  std::memcpy(buffer, bytes_.get() + static_cast<size_t>(n - first_) * size, size);
  return true;
}

void ReadAhead::Wrote(const DosFile& file, int32_t n, const void* buffer) {
  if (!Holds(n)) return;
  const uint16_t size = file.RecordSize();
  std::memcpy(bytes_.get() + static_cast<size_t>(n - first_) * size, buffer, size);
}

void ReadAhead::Reset() {
  count_ = 0;
  first_ = 0;
  // Not -1, which would make record 0 look sequential.
  last_ = -2;
}

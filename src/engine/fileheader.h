#pragma once
// The record-file format that data files and index files share.
//
// A file of record size S holds record n (n = 0, 1, ...) at byte n x S;
// bytes after the last complete record are no record and are ignored.
// Record 0 is the header, its first 14 bytes (the rest of it is zero):
//   0  int32  FreeHead    first free record, -1 when none
//   4  int32  FreeCount   records in the free chain
//   8  int32  RootPage    root page of an index file; 0 in a data file or an empty index
//  12  uint16 RecordSize  the record size the file was made with
// A record of a data file starts with its DeletedLink (int32): 0 while the
// record is live; once freed, the next record of the free chain, -1 at its
// end. A free index page carries the link in the same place, but a page in
// use has no such mark (its first bytes are ItemCount and LeftChild, page.h).
// All integers are little-endian.
#include <cstdint>

#include "engine/le.h"

constexpr int HeaderBytes = 14;
constexpr int DeletedLinkBytes = 4;

struct StoredHeader {
  int32_t FreeHead = -1;
  int32_t FreeCount = 0;
  int32_t RootPage = 0;
  uint16_t RecordSize = 0;
};

// bytes holds at least HeaderBytes.
inline StoredHeader DecodeHeader(const uint8_t* bytes) {
  return {GetI32(bytes), GetI32(bytes + 4), GetI32(bytes + 8), GetU16(bytes + 12)};
}
inline void EncodeHeader(uint8_t* bytes, const StoredHeader& h) {
  PutI32(bytes, h.FreeHead);
  PutI32(bytes + 4, h.FreeCount);
  PutI32(bytes + 8, h.RootPage);
  PutU16(bytes + 12, h.RecordSize);
}

inline int32_t DeletedLink(const uint8_t* record) { return GetI32(record); }
inline void SetDeletedLink(uint8_t* record, int32_t link) { PutI32(record, link); }

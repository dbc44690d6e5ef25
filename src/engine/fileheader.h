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
inline StoredHeader Decode_Header(const uint8_t* bytes) {
  return {Get_I32(bytes), Get_I32(bytes + 4), Get_I32(bytes + 8), Get_U16(bytes + 12)};
}
inline void Encode_Header(uint8_t* bytes, const StoredHeader& h) {
  Put_I32(bytes, h.FreeHead);
  Put_I32(bytes + 4, h.FreeCount);
  Put_I32(bytes + 8, h.RootPage);
  Put_U16(bytes + 12, h.RecordSize);
}

inline int32_t Deleted_Link(const uint8_t* record) { return Get_I32(record); }
inline void Set_Deleted_Link(uint8_t* record, int32_t link) { Put_I32(record, link); }

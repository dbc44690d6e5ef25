#pragma once
// The free chain as stored can be stale: the header is written only at flush
// and close, so after a program stopped in between it may name records that
// are live again, or record 0. Opening a file checks the chain and mends it.
// The walk along the chain is shared with the checking tools.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/datafile.h"

enum class ChainEnd {
  Complete,    // reached -1
  LiveRecord,  // a member's link is 0: the record is live
  OutOfRange,  // a link that is no record number 1 .. RecordCount - 1
  Cycle,       // a record reached twice
  TooLong,     // more members than the limit
  Unreadable,  // a member could not be read
};

struct ChainWalk {
  std::vector<int32_t> Members;  // in chain order
  ChainEnd End = ChainEnd::Complete;
  int32_t From = 0;   // the member whose link ended the walk; 0 = the header
  int32_t Link = 0;   // that link
  uint16_t Code = 0;  // Unreadable: the result code of the read
};

// The DeletedLink of record n; returns a DOS result code.
using LinkReader = std::function<uint16_t(int32_t n, int32_t& link)>;

// Follows the chain from head through a file of recordCount records, taking
// at most limit members.
ChainWalk WalkFreeChain(int32_t head, int32_t record_count, int32_t limit, const LinkReader& read);

// True when the chain from FreeHead has FreeCount members, each a record
// number 1 .. RecordCount - 1, none twice, ending in -1.
bool FreeChainSound(DataFile& f);

// Data files: rebuilds the chain from the DeletedLink words of the records
// (non-zero = free). Order: ascending record numbers, so the lowest free
// record is handed out first; the links on disk are rewritten to match.
void RebuildFreeChain(DataFile& f);

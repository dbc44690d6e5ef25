#pragma once
// The free chain as stored can be stale: the header is written only at flush
// and close, so after a program stopped in between it may name records that
// are live again, or record 0. Opening a file checks the chain and mends it.
#include "engine/datafile.h"

// True when the chain from FreeHead has FreeCount members, each a record
// number 1 .. RecordCount - 1, none twice, ending in -1.
bool Free_Chain_Sound(DataFile& f);

// Data files: rebuilds the chain from the DeletedLink words of the records
// (non-zero = free). Order: ascending record numbers, so the lowest free
// record is handed out first; the links on disk are rewritten to match.
void Rebuild_Free_Chain(DataFile& f);

#pragma once
// The page cache: 12 slots shared by all open indexes, each with room for the
// largest page, its owner, page number and a dirty flag, and a use list from
// least to most recently used. Changed pages are written only when their slot
// is taken for another page or when their index is written back.
#include <cstdint>

#include "engine/indexfile.h"

constexpr int MaxPageBytes = PageSize(MaxKeyLength);

// Engine start: every slot free and clean, use list 1, 2, ..., 12.
void Reset_Page_Cache();

// Slot numbers are 0 .. CacheSlots - 1. A slot returned by Fetch_Page or
// Allocate_Page stays valid until CacheSlots - 1 other pages have been taken.
int Fetch_Page(IndexFile& x, int32_t page);
// A new page from the free chain or appended; its bytes are zeroed, not yet written.
int Allocate_Page(IndexFile& x, int32_t& page);
// The slot holding the page, or -1; the use list is not touched.
int Find_Page(const IndexFile& x, int32_t page);
uint8_t* Slot_Bytes(int slot);
void Mark_Dirty(int slot);
// Puts the slot's page on its index's free chain and empties the slot.
void Free_Page(int slot);
// Writes the index's dirty pages and empties its slots.
void Write_Back(IndexFile& x);
// Empties the index's slots without writing anything.
void Drop_Pages(const IndexFile& x);

#pragma once
// The page cache shared by all open indexes. Each slot holds one page at its
// index's own page size, its owner, page number and a dirty flag; pages are
// found by hashing (owner, page number) and given up least recently used
// first. Changed pages are written only when their slot is taken for another
// page or when their index is written back.
//
// The cache holds no state the files depend on: any size gives the same
// files, byte for byte, for the same operations. Only the number of reads and
// writes changes.
#include <cstddef>
#include <cstdint>

#include "engine/indexfile.h"

constexpr int MaxPageBytes = PageSize(MaxKeyLength);

// How much the cache may hold: at most Slots pages and Bytes bytes of page
// images. The tree code keeps up to a few slots in hand while it fetches
// others, so no setting gives fewer than CacheSlots slots of the largest page.
struct PageCacheLimits {
  int Slots;
  size_t Bytes;
};
// The twelve slots of 4421 bytes the format was made with (a memory limit of
// those machines, not of the format).
constexpr PageCacheLimits SmallestPageCache{CacheSlots, static_cast<size_t>(CacheSlots) * MaxPageBytes};
// Today's budget: about 8 MB, room for every page of the species indexes.
constexpr PageCacheLimits DefaultPageCache{1 << 20, size_t{8} << 20};

// Engine start: every slot free, the default limits.
void ResetPageCache();
// Changes the limits (raised to the smallest); pages that no longer fit are
// written back (when changed) and given up, least recently used first.
void SetPageCacheLimits(PageCacheLimits limits);
PageCacheLimits CurrentPageCacheLimits();

// A slot returned by Fetch_Page or Allocate_Page stays valid until
// CacheSlots - 1 other pages have been taken.
int FetchPage(IndexFile& x, int32_t page);
// A new page from the free chain or appended; its bytes are zeroed, not yet written.
int AllocatePage(IndexFile& x, int32_t& page);
// The slot holding the page, or -1; the use order is not touched.
int FindPage(const IndexFile& x, int32_t page);
uint8_t* SlotBytes(int slot);
// A changed page is written back before its slot is given up. It also loses
// its checked mark: a change may undo what Fetch_Tree_Page checked.
void MarkDirty(int slot);
// Whether the slot's page was checked as a tree page since it was read and
// last marked dirty. A fresh slot (read or allocated) is unchecked.
bool PageChecked(int slot);
void SetPageChecked(int slot);
// Puts the slot's page on its index's free chain and empties the slot.
void FreePage(int slot);
// Writes the index's dirty pages and empties its slots.
void WriteBack(IndexFile& x);
// Empties the index's slots without writing anything.
void DropPages(const IndexFile& x);

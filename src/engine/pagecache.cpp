#include "engine/pagecache.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_internal.h"

namespace {

struct Slot {
  uint8_t bytes[MaxPageBytes];
  IndexFile* owner;
  int32_t page;
  bool dirty;
};

Slot slots[CacheSlots];

// Slot numbers, least recently used first. Valid before InitEngine too: a
// zeroed list would hand out slot 0 for every page and mix up pages.
struct UseList {
  int at[CacheSlots];
  constexpr UseList() : at{} {
    for (int i = 0; i < CacheSlots; i++) at[i] = i;
  }
};
UseList uses;
int* const useList = uses.at;

void touch(int slot) {
  int* pos = std::find(useList, useList + CacheSlots, slot);
  std::rotate(pos, pos + 1, useList + CacheSlots);
}

void release(Slot& s) {
  s.owner = nullptr;
  s.page = 0;
  s.dirty = false;
}

// Empties the least recently used slot, writing its page first when it changed.
int take_slot() {
  int slot = useList[0];
  Slot& s = slots[slot];
  if (s.owner && s.dirty) PutRec(s.owner->Data, s.page, s.bytes);
  release(s);
  return slot;
}

}  // namespace

void Reset_Page_Cache() {
  for (int i = 0; i < CacheSlots; i++) {
    std::memset(slots[i].bytes, 0, MaxPageBytes);
    release(slots[i]);
    useList[i] = i;
  }
}

int Find_Page(const IndexFile& x, int32_t page) {
  for (int i = 0; i < CacheSlots; i++)
    if (slots[i].owner == &x && slots[i].page == page) return i;
  return -1;
}

int Fetch_Page(IndexFile& x, int32_t page) {
  int slot = Find_Page(x, page);
  if (slot < 0) {
    slot = take_slot();
    Slot& s = slots[slot];
    GetRec(x.Data, page, s.bytes);
    // More entries than a page holds: the page is damaged, and using it would overrun it.
    if (s.bytes[0] > PageEntries) Engine_Check(DosCode::DiskReadError, x.Data, page);
    s.owner = &x;
    s.page = page;
  }
  touch(slot);
  return slot;
}

int Allocate_Page(IndexFile& x, int32_t& page) {
  int slot = take_slot();
  page = Take_Record(x.Data);
  Slot& s = slots[slot];
  std::memset(s.bytes, 0, MaxPageBytes);
  s.owner = &x;
  s.page = page;
  touch(slot);
  return slot;
}

uint8_t* Slot_Bytes(int slot) { return slots[slot].bytes; }

void Mark_Dirty(int slot) { slots[slot].dirty = true; }

void Free_Page(int slot) {
  Slot& s = slots[slot];
  DeleteRec(s.owner->Data, s.page);
  release(s);
}

void Write_Back(IndexFile& x) {
  for (Slot& s : slots) {
    if (s.owner != &x) continue;
    if (s.dirty) PutRec(x.Data, s.page, s.bytes);
    release(s);
  }
}

void Drop_Pages(const IndexFile& x) {
  for (Slot& s : slots)
    if (s.owner == &x) release(s);
}

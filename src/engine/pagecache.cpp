#include "engine/pagecache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/engine_internal.h"
#include "engine/pagetable.h"

namespace {

struct Slot {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;  // bytes allocated: the owner's page size, 0 for an empty slot
  IndexFile* owner = nullptr;
  int32_t page = 0;
  bool dirty = false;
  // The page passed Fetch_Tree_Page's checks and has not changed since in a
  // way that could undo them (see Mark_Dirty).
  bool checked = false;
  int older = -1;  // neighbours in the use order (occupied slots only)
  int newer = -1;
};

struct Cache {
  std::vector<Slot> slots;
  std::vector<int> empty;  // slots without a page
  PageTable where;
  int oldest = -1;  // the use order, least recently used first
  int newest = -1;
  size_t bytes = 0;  // page memory allocated
  PageCacheLimits limits = DefaultPageCache;
};

// Never destroyed: index handles of global tables drop their pages when they
// are destroyed at exit, in no fixed order with this file's globals.
Cache& cache() {
  static Cache* c = new Cache;
  return *c;
}

void unchain(Cache& c, int s) {
  Slot& slot = c.slots[s];
  (slot.older >= 0 ? c.slots[slot.older].newer : c.oldest) = slot.newer;
  (slot.newer >= 0 ? c.slots[slot.newer].older : c.newest) = slot.older;
  slot.older = slot.newer = -1;
}

void link_newest(Cache& c, int s) {
  Slot& slot = c.slots[s];
  slot.older = c.newest;
  slot.newer = -1;
  (c.newest >= 0 ? c.slots[c.newest].newer : c.oldest) = s;
  c.newest = s;
}

void touch(Cache& c, int s) {
  if (c.newest == s) return;
  unchain(c, s);
  link_newest(c, s);
}

void resize(Cache& c, int s, size_t size) {
  Slot& slot = c.slots[s];
  if (slot.size == size) return;
  c.bytes = c.bytes - slot.size + size;
  slot.bytes.reset(size ? new uint8_t[size] : nullptr);
  slot.size = size;
}

// Takes the page out of its slot; the slot keeps its memory for the caller.
void forget(Cache& c, int s) {
  Slot& slot = c.slots[s];
  c.where.Erase(slot.owner, slot.page);
  unchain(c, s);
  slot.owner = nullptr;
  slot.page = 0;
  slot.dirty = false;
  slot.checked = false;
}

void release(Cache& c, int s) {
  forget(c, s);
  resize(c, s, 0);
  c.empty.push_back(s);
}

void write_out(Slot& slot) {
  if (!slot.dirty) return;
  PutRec(slot.owner->Data, slot.page, slot.bytes.get());
  slot.dirty = false;
}

void give_up_oldest(Cache& c) {
  int s = c.oldest;
  write_out(c.slots[s]);
  release(c, s);
}

// A slot with room for a page of `size` bytes, outside the use order and
// without an owner. A full cache gives up its least recently used page,
// writing it first when it changed; a failed write leaves the cache as it was.
int take_slot(Cache& c, size_t size) {
  int s;
  bool full = c.where.Size() >= static_cast<size_t>(c.limits.Slots) || c.bytes + size > c.limits.Bytes;
  if (full && c.oldest >= 0) {
    s = c.oldest;
    write_out(c.slots[s]);
    forget(c, s);
  } else if (!c.empty.empty()) {
    s = c.empty.back();
    c.empty.pop_back();
  } else {
    s = static_cast<int>(c.slots.size());
    c.slots.emplace_back();
  }
  resize(c, s, size);
  // A larger page than the one given up can still overdraw the budget.
  while (c.bytes > c.limits.Bytes && c.oldest >= 0) give_up_oldest(c);
  return s;
}

void occupy(Cache& c, int s, IndexFile& x, int32_t page) {
  Slot& slot = c.slots[s];
  slot.owner = &x;
  slot.page = page;
  slot.dirty = false;
  slot.checked = false;
  c.where.Insert(&x, page, s);
  link_newest(c, s);
}

size_t page_size(const IndexFile& x) { return x.Data.RecordSize; }

// The index's slots, in page order.
std::vector<int> slots_of(const Cache& c, const IndexFile& x) {
  std::vector<std::pair<int32_t, int>> owned;
  for (int s = c.oldest; s >= 0; s = c.slots[s].newer)
    if (c.slots[s].owner == &x) owned.emplace_back(c.slots[s].page, s);
  std::sort(owned.begin(), owned.end());
  std::vector<int> result;
  for (const auto& [page, s] : owned) result.push_back(s);
  return result;
}

}  // namespace

void Reset_Page_Cache() { cache() = Cache{}; }

void Set_Page_Cache_Limits(PageCacheLimits limits) {
  Cache& c = cache();
  c.limits.Slots = std::max(limits.Slots, SmallestPageCache.Slots);
  c.limits.Bytes = std::max(limits.Bytes, SmallestPageCache.Bytes);
  while (c.oldest >= 0 && (c.where.Size() > static_cast<size_t>(c.limits.Slots) || c.bytes > c.limits.Bytes))
    give_up_oldest(c);
}

PageCacheLimits Current_Page_Cache_Limits() { return cache().limits; }

int Find_Page(const IndexFile& x, int32_t page) {
  return cache().where.Find(&x, page);
}

int Fetch_Page(IndexFile& x, int32_t page) {
  Cache& c = cache();
  int s = Find_Page(x, page);
  if (s >= 0) {
    touch(c, s);
    return s;
  }
  s = take_slot(c, page_size(x));
  // Until the page is read and checked the slot counts as empty, so a failed
  // read leaves no half-filled page behind.
  c.empty.push_back(s);
  uint8_t* bytes = c.slots[s].bytes.get();
  GetRec(x.Data, page, bytes);
  // More entries than a page holds: the page is damaged, and using it would overrun it.
  if (bytes[0] > PageEntries) Engine_Check(DosCode::DiskReadError, x.Data, page);
  c.empty.pop_back();
  occupy(c, s, x, page);
  return s;
}

int Allocate_Page(IndexFile& x, int32_t& page) {
  Cache& c = cache();
  page = Take_Record(x.Data);
  int s = take_slot(c, page_size(x));
  std::memset(c.slots[s].bytes.get(), 0, c.slots[s].size);
  occupy(c, s, x, page);
  return s;
}

uint8_t* Slot_Bytes(int slot) { return cache().slots[slot].bytes.get(); }

void Mark_Dirty(int slot) {
  Slot& s = cache().slots[slot];
  s.dirty = true;
  s.checked = false;
}

bool Page_Checked(int slot) { return cache().slots[slot].checked; }

void Set_Page_Checked(int slot) { cache().slots[slot].checked = true; }

void Free_Page(int slot) {
  Cache& c = cache();
  Slot& s = c.slots[slot];
  DeleteRec(s.owner->Data, s.page);
  release(c, slot);
}

void Write_Back(IndexFile& x) {
  Cache& c = cache();
  std::vector<int> owned = slots_of(c, x);
  // Changed pages with consecutive numbers go out in one write.
  std::vector<const void*> run;
  for (size_t i = 0; i < owned.size();) {
    const Slot& first = c.slots[owned[i]];
    size_t end = i + 1;
    if (first.dirty) {
      run.assign(1, first.bytes.get());
      while (end < owned.size() && c.slots[owned[end]].dirty &&
             c.slots[owned[end]].page == first.page + static_cast<int32_t>(end - i))
        run.push_back(c.slots[owned[end++]].bytes.get());
      Put_Records(x.Data, first.page, run.data(), static_cast<int32_t>(run.size()));
    }
    for (; i < end; ++i) release(c, owned[i]);
  }
}

void Drop_Pages(const IndexFile& x) {
  Cache& c = cache();
  for (int s : slots_of(c, x)) release(c, s);
}

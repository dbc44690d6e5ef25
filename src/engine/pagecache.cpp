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
  std::unique_ptr<uint8_t[]> Bytes;
  size_t Size = 0;  // bytes allocated: the owner's page size, 0 for an empty slot
  IndexFile* Owner = nullptr;
  int32_t Page = 0;
  bool Dirty = false;
  // The page passed Fetch_Tree_Page's checks and has not changed since in a
  // way that could undo them (see Mark_Dirty).
  bool Checked = false;
  int Older = -1;  // neighbours in the use order (occupied slots only)
  int Newer = -1;
};

struct Cache {
  std::vector<Slot> Slots;
  std::vector<int> Empty;  // slots without a page
  PageTable Where;
  int Oldest = -1;  // the use order, least recently used first
  int Newest = -1;
  size_t Bytes = 0;  // page memory allocated
  PageCacheLimits Limits = DefaultPageCache;
};

// Never destroyed: index handles of global tables drop their pages when they
// are destroyed at exit, in no fixed order with this file's globals.
Cache& cache() {
  static Cache* c = new Cache;
  return *c;
}

void unchain(Cache& c, int s) {
  Slot& slot = c.Slots[s];
  (slot.Older >= 0 ? c.Slots[slot.Older].Newer : c.Oldest) = slot.Newer;
  (slot.Newer >= 0 ? c.Slots[slot.Newer].Older : c.Newest) = slot.Older;
  slot.Older = slot.Newer = -1;
}

void link_newest(Cache& c, int s) {
  Slot& slot = c.Slots[s];
  slot.Older = c.Newest;
  slot.Newer = -1;
  (c.Newest >= 0 ? c.Slots[c.Newest].Newer : c.Oldest) = s;
  c.Newest = s;
}

void touch(Cache& c, int s) {
  if (c.Newest == s) return;
  unchain(c, s);
  link_newest(c, s);
}

void resize(Cache& c, int s, size_t size) {
  Slot& slot = c.Slots[s];
  if (slot.Size == size) return;
  c.Bytes = c.Bytes - slot.Size + size;
  slot.Bytes.reset(size ? new uint8_t[size] : nullptr);
  slot.Size = size;
}

// Takes the page out of its slot; the slot keeps its memory for the caller.
void forget(Cache& c, int s) {
  Slot& slot = c.Slots[s];
  c.Where.Erase(slot.Owner, slot.Page);
  unchain(c, s);
  slot.Owner = nullptr;
  slot.Page = 0;
  slot.Dirty = false;
  slot.Checked = false;
}

void release(Cache& c, int s) {
  forget(c, s);
  resize(c, s, 0);
  c.Empty.push_back(s);
}

void write_out(Slot& slot) {
  if (!slot.Dirty) return;
  PutRec(slot.Owner->Data, slot.Page, slot.Bytes.get());
  slot.Dirty = false;
}

void give_up_oldest(Cache& c) {
  int s = c.Oldest;
  write_out(c.Slots[s]);
  release(c, s);
}

// A slot with room for a page of `size` bytes, outside the use order and
// without an owner. A full cache gives up its least recently used page,
// writing it first when it changed; a failed write leaves the cache as it was.
int take_slot(Cache& c, size_t size) {
  int s;
  bool full = c.Where.Size() >= static_cast<size_t>(c.Limits.Slots) || c.Bytes + size > c.Limits.Bytes;
  if (full && c.Oldest >= 0) {
    s = c.Oldest;
    write_out(c.Slots[s]);
    forget(c, s);
  } else if (!c.Empty.empty()) {
    s = c.Empty.back();
    c.Empty.pop_back();
  } else {
    s = static_cast<int>(c.Slots.size());
    c.Slots.emplace_back();
  }
  resize(c, s, size);
  // A larger page than the one given up can still overdraw the budget.
  while (c.Bytes > c.Limits.Bytes && c.Oldest >= 0) give_up_oldest(c);
  return s;
}

void occupy(Cache& c, int s, IndexFile& x, int32_t page) {
  Slot& slot = c.Slots[s];
  slot.Owner = &x;
  slot.Page = page;
  slot.Dirty = false;
  slot.Checked = false;
  c.Where.Insert(&x, page, s);
  link_newest(c, s);
}

size_t page_size(const IndexFile& x) { return x.Data.RecordSize; }

// The index's slots, in page order.
std::vector<int> slots_of(const Cache& c, const IndexFile& x) {
  std::vector<std::pair<int32_t, int>> owned;
  for (int s = c.Oldest; s >= 0; s = c.Slots[s].Newer)
    if (c.Slots[s].Owner == &x) owned.emplace_back(c.Slots[s].Page, s);
  std::sort(owned.begin(), owned.end());
  std::vector<int> result;
  for (const auto& [page, s] : owned) result.push_back(s);
  return result;
}

}  // namespace

void ResetPageCache() { cache() = Cache{}; }

void SetPageCacheLimits(PageCacheLimits limits) {
  Cache& c = cache();
  c.Limits.Slots = std::max(limits.Slots, SmallestPageCache.Slots);
  c.Limits.Bytes = std::max(limits.Bytes, SmallestPageCache.Bytes);
  while (c.Oldest >= 0 && (c.Where.Size() > static_cast<size_t>(c.Limits.Slots) || c.Bytes > c.Limits.Bytes))
    give_up_oldest(c);
}

PageCacheLimits CurrentPageCacheLimits() { return cache().Limits; }

int FindPage(const IndexFile& x, int32_t page) {
  return cache().Where.Find(&x, page);
}

int FetchPage(IndexFile& x, int32_t page) {
  Cache& c = cache();
  int s = FindPage(x, page);
  if (s >= 0) {
    touch(c, s);
    return s;
  }
  s = take_slot(c, page_size(x));
  // Until the page is read and checked the slot counts as empty, so a failed
  // read leaves no half-filled page behind.
  c.Empty.push_back(s);
  uint8_t* bytes = c.Slots[s].Bytes.get();
  GetRec(x.Data, page, bytes);
  // More entries than a page holds: the page is damaged, and using it would overrun it.
  if (bytes[0] > PageEntries) EngineCheck(DosCode::DiskReadError, x.Data, page);
  c.Empty.pop_back();
  occupy(c, s, x, page);
  return s;
}

int AllocatePage(IndexFile& x, int32_t& page) {
  Cache& c = cache();
  page = TakeRecord(x.Data);
  int s = take_slot(c, page_size(x));
  std::memset(c.Slots[s].Bytes.get(), 0, c.Slots[s].Size);
  occupy(c, s, x, page);
  return s;
}

uint8_t* SlotBytes(int slot) { return cache().Slots[slot].Bytes.get(); }

void MarkDirty(int slot) {
  Slot& s = cache().Slots[slot];
  s.Dirty = true;
  s.Checked = false;
}

bool PageChecked(int slot) { return cache().Slots[slot].Checked; }

void SetPageChecked(int slot) { cache().Slots[slot].Checked = true; }

void FreePage(int slot) {
  Cache& c = cache();
  Slot& s = c.Slots[slot];
  DeleteRec(s.Owner->Data, s.Page);
  release(c, slot);
}

void WriteBack(IndexFile& x) {
  Cache& c = cache();
  std::vector<int> owned = slots_of(c, x);
  // Changed pages with consecutive numbers go out in one write.
  std::vector<const void*> run;
  for (size_t i = 0; i < owned.size();) {
    const Slot& first = c.Slots[owned[i]];
    size_t end = i + 1;
    if (first.Dirty) {
      run.assign(1, first.Bytes.get());
      while (end < owned.size() && c.Slots[owned[end]].Dirty &&
             c.Slots[owned[end]].Page == first.Page + static_cast<int32_t>(end - i))
        run.push_back(c.Slots[owned[end++]].Bytes.get());
      PutRecords(x.Data, first.Page, run.data(), static_cast<int32_t>(run.size()));
    }
    for (; i < end; ++i) release(c, owned[i]);
  }
}

void DropPages(const IndexFile& x) {
  Cache& c = cache();
  for (int s : slots_of(c, x)) release(c, s);
}

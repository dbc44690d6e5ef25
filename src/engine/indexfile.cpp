#include "engine/indexfile.h"

#include <cassert>

#include "engine/engine_internal.h"
#include "engine/freechain.h"
#include "engine/page.h"
#include "engine/pagecache.h"
#include "platform/fatal_error.h"

int CompareEntry(const std::string& key, int32_t record, bool allow_duplicates, const uint8_t* entry,
                  int key_length) {
  int len = entry[EntryKeyLength] < key_length ? entry[EntryKeyLength] : key_length;
  size_t common = key.size() < static_cast<size_t>(len) ? key.size() : static_cast<size_t>(len);
  int c = common ? std::memcmp(key.data(), entry + EntryKey, common) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  if (key.size() != static_cast<size_t>(len)) return key.size() < static_cast<size_t>(len) ? -1 : 1;
  if (!allow_duplicates) return 0;
  int32_t ref = GetI32(entry + EntryRecordRef);
  return record < ref ? -1 : (record > ref ? 1 : 0);
}

Bisection BisectPage(const PageView& page, const std::string& key, int32_t record, bool allow_duplicates,
                      int key_length) {
  int lo = 1, hi = page.Count(), mid = 0;
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    int c = CompareEntry(key, record, allow_duplicates, page.Entry(mid), key_length);
    if (c <= 0) hi = mid - 1;
    if (c >= 0) lo = mid + 1;
  }
  return {hi, mid, lo - hi > 1};
}

namespace {

// What a page's kind allows below it: nothing below a leaf, another page of
// the file below an inner page. The file only grows while its pages are
// cached, so a link once sound stays sound.
bool link_sound(const IndexFile& x, int32_t page, bool leaf, int32_t child) {
  return leaf ? child == 0 : child >= 1 && child < x.Data.RecordCount && child != page;
}

bool count_sound(const PageView& v) { return v.Count() >= 1 && v.Count() <= PageEntries; }

bool page_sound(const IndexFile& x, int32_t page, const PageView& v) {
  bool sound = count_sound(v);
  const bool leaf = v.Left() == 0;
  for (int i = 0; sound && i <= v.Count(); ++i) sound = link_sound(x, page, leaf, v.Below(i));
  return sound;
}

}  // namespace

// The check costs a pass over the page's links, so a cached page is checked
// once: after it is read, and again after a change that may have undone it.
int FetchTreePage(IndexFile& x, int32_t page) {
  if (page < 1 || page >= x.Data.RecordCount) EngineCheck(DosCode::DiskReadError, x.Data, page);
  const int slot = FetchPage(x, page);
  const PageView v(SlotBytes(slot), x.KeyLength);
  if (PageChecked(slot)) {
    assert(page_sound(x, page, v));
    return slot;
  }
  if (!page_sound(x, page, v)) EngineCheck(DosCode::DiskReadError, x.Data, page);
  SetPageChecked(slot);
  return slot;
}

void ChangedTreePage(IndexFile& x, int slot, int32_t page, int32_t added) {
  const bool checked = PageChecked(slot);
  MarkDirty(slot);
  const PageView v(SlotBytes(slot), x.KeyLength);
  if (checked && count_sound(v) && link_sound(x, page, v.Left() == 0, added)) SetPageChecked(slot);
}

void CheckDepth(IndexFile& x, int depth, int32_t page) {
  if (depth > MaxDepth) EngineCheck(DosCode::DiskReadError, x.Data, page);
}

namespace {

void clear_index(IndexFile& x, int key_length, bool allow_duplicates) {
  // Pages still cached for an earlier use of this handle belong to another file.
  DropPages(x);
  x.Data.FreeHead = -1;
  x.Data.FreeCount = 0;
  x.Data.RootPage = 0;
  x.Data.RecordSize = 0;
  x.Data.RecordCount = 0;
  x.Data.Ahead.Reset();
  x.AllowDuplicates = allow_duplicates;
  x.KeyLength = static_cast<uint8_t>(key_length > MaxKeyLength ? MaxKeyLength : key_length);
  x.Root = 0;
  x.PathDepth = 0;
}

PageView view(IndexFile& x, int slot) { return PageView(SlotBytes(slot), x.KeyLength); }

// One level further down the position path; a deeper tree than the path holds
// can only come from a damaged file.
void push_step(IndexFile& x, int32_t page, int32_t slot) {
  CheckDepth(x, x.PathDepth + 1, page);
  x.PathDepth++;
  x.Path[x.PathDepth] = {page, slot};
}

void deliver(const PageView& page, int slot, int32_t& record_number, std::string& key) {
  record_number = page.Ref(slot);
  key = page.Key(slot);
}

}  // namespace

IndexFile::~IndexFile() { DropPages(*this); }

void MakeIndex(IndexFile& x, const std::string& name, int key_length, bool allow_duplicates) {
  clear_index(x, key_length, allow_duplicates);
  uint16_t size = PageSize(key_length);
  EngineError = x.Data.File.Create(name, size);
  if (key_length > MaxKeyLength) EngineError = EngineCode::KeyTooLong;
  EngineCheck(EngineError, x.Data, 0);
  WriteFreshHeader(x.Data, size);
  Found = true;
}

void OpenIndex(IndexFile& x, const std::string& name, int key_length, bool allow_duplicates, FileAccess access) {
  clear_index(x, key_length, allow_duplicates);
  uint16_t size = PageSize(key_length);
  EngineError = x.Data.File.Open(name, size, access);
  Found = EngineError == 0;
  if (!Found) return;
  if (key_length > MaxKeyLength) RefuseFile(x.Data, EngineCode::KeyTooLong);
  ReadHeader(x.Data, size, EngineCode::PageSizeDiffers);
  // Pages carry no free mark of their own, so an unsound chain cannot be
  // rebuilt; it is dropped (its pages stay unused until the index is rebuilt)
  // rather than handing out live pages or the header.
  if (!FreeChainSound(x.Data)) {
    x.Data.FreeHead = -1;
    x.Data.FreeCount = 0;
  }
  x.Root = x.Data.RootPage;
}

void CloseIndex(IndexFile& x) {
  WriteBack(x);
  x.Data.RootPage = x.Root;
  CloseFile(x.Data);
}

void FlushIndex(IndexFile& x) {
  WriteBack(x);
  x.Data.RootPage = x.Root;
  FlushFile(x.Data);
}

void RewindKey(IndexFile& x) { x.PathDepth = 0; }

void NextKey(IndexFile& x, int32_t& record_number, std::string& key) {
  int32_t p;
  int slot = -1;
  if (x.PathDepth == 0) {
    p = x.Root;
  } else {
    slot = FetchTreePage(x, x.Path[x.PathDepth].Page);
    p = view(x, slot).Below(x.Path[x.PathDepth].Slot);
  }
  while (p != 0) {
    push_step(x, p, 0);
    slot = FetchTreePage(x, p);
    p = view(x, slot).Left();
  }
  if (x.PathDepth > 0) {
    while (x.PathDepth > 1 && x.Path[x.PathDepth].Slot == view(x, slot).Count()) {
      x.PathDepth--;
      slot = FetchTreePage(x, x.Path[x.PathDepth].Page);
    }
    PathStep& at = x.Path[x.PathDepth];
    PageView page = view(x, slot);
    if (at.Slot < page.Count()) {
      at.Slot++;
      deliver(page, at.Slot, record_number, key);
    } else {
      x.PathDepth = 0;
    }
  }
  Found = x.PathDepth != 0;
}

void PrevKey(IndexFile& x, int32_t& record_number, std::string& key) {
  int32_t p;
  int slot = -1;
  if (x.PathDepth == 0) {
    p = x.Root;
  } else {
    slot = FetchTreePage(x, x.Path[x.PathDepth].Page);
    PathStep& at = x.Path[x.PathDepth];
    at.Slot--;
    p = view(x, slot).Below(at.Slot);
  }
  while (p != 0) {
    slot = FetchTreePage(x, p);
    PageView page = view(x, slot);
    push_step(x, p, page.Count());
    p = page.Below(page.Count());
  }
  if (x.PathDepth > 0) {
    while (x.PathDepth > 1 && x.Path[x.PathDepth].Slot == 0) {
      x.PathDepth--;
      slot = FetchTreePage(x, x.Path[x.PathDepth].Page);
    }
    const PathStep& at = x.Path[x.PathDepth];
    if (at.Slot > 0)
      deliver(view(x, slot), at.Slot, record_number, key);
    else
      x.PathDepth = 0;
  }
  Found = x.PathDepth != 0;
}

void SearchKey(IndexFile& x, int32_t& record_number, std::string& key) {
  if (key.size() > x.KeyLength) key.resize(x.KeyLength);
  Found = false;
  x.PathDepth = 0;
  for (int32_t p = x.Root; p != 0 && !Found;) {
    push_step(x, p, 0);
    PageView page = view(x, FetchTreePage(x, p));
    Bisection at = BisectPage(page, key, 0, x.AllowDuplicates, x.KeyLength);
    if (at.Exact) {
      record_number = page.Ref(at.Mid);
      at.Hi = at.Mid;
      Found = true;
    }
    p = page.Below(at.Hi);
    x.Path[x.PathDepth].Slot = at.Hi;
  }
  if (Found) return;
  if (x.PathDepth > 0) {
    // Back up to just before where the key would be.
    while (x.PathDepth > 1 && x.Path[x.PathDepth].Slot == 0) x.PathDepth--;
    if (x.Path[x.PathDepth].Slot == 0) x.PathDepth = 0;
  }
  NextKey(x, record_number, key);
}

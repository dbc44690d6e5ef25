#pragma once
// The page cache's index, (owner, page number) -> slot: open addressing with
// linear probing, at most half full, so a lookup is one or two probes in one
// array.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/indexfile.h"

class PageTable {
 public:
  int Find(const IndexFile* owner, int32_t page) const {
    if (entries_.empty()) return -1;
    for (size_t i = Home(owner, page);; i = (i + 1) & mask_) {
      const Entry& e = entries_[i];
      if (e.Owner == owner && e.Page == page) return e.Slot;
      if (!e.Owner) return -1;
    }
  }
  void Insert(const IndexFile* owner, int32_t page, int slot) {
    if (2 * (count_ + 1) > entries_.size()) Grow();
    size_t i = Home(owner, page);
    while (entries_[i].Owner) i = (i + 1) & mask_;
    entries_[i] = {owner, page, slot};
    count_++;
  }
  void Erase(const IndexFile* owner, int32_t page) {
    size_t i = Home(owner, page);
    while (!(entries_[i].Owner == owner && entries_[i].Page == page)) i = (i + 1) & mask_;
    // Entries further along the run move back into the hole unless their
    // home lies cyclically after it.
    for (size_t j = (i + 1) & mask_; entries_[j].Owner; j = (j + 1) & mask_) {
      size_t h = Home(entries_[j].Owner, entries_[j].Page);
      if (((j - h) & mask_) >= ((j - i) & mask_)) {
        entries_[i] = entries_[j];
        i = j;
      }
    }
    entries_[i] = Entry{};
    count_--;
  }
  size_t Size() const { return count_; }

 private:
  struct Entry {
    const IndexFile* Owner = nullptr;  // none: the place is free
    int32_t Page = 0;
    int Slot = -1;
  };
  size_t Home(const IndexFile* owner, int32_t page) const {
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner)) * 0x9E3779B97F4A7C15ULL ^
                 static_cast<uint64_t>(static_cast<uint32_t>(page)) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 31;
    return static_cast<size_t>(h) & mask_;
  }
  void Grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? 1024 : 2 * old.size(), Entry{});
    mask_ = entries_.size() - 1;
    count_ = 0;
    for (const Entry& e : old)
      if (e.Owner) Insert(e.Owner, e.Page, e.Slot);
  }

  std::vector<Entry> entries_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

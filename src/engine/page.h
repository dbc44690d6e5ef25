#pragma once
// An index page image in a cache slot, read and changed in place.
//
// Page of key length L, 5 + 64 x (L + 9) bytes:
//   0      uint8  ItemCount   entries in use, 0..64
//   1      int32  LeftChild   page of the keys below entry 1; 0 in a leaf
//   5 + (i - 1) x (L + 9)     entry i, i = 1..64 (entries after ItemCount not significant)
// Entry, L + 9 bytes:
//   0      int32  RecordRef   data record carrying the key
//   4      int32  ChildPage   page of the keys between this entry and the next; 0 in a leaf
//   8      uint8  key length, then L key bytes (bytes after the length not significant)
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/indexfile.h"
#include "engine/le.h"

// The offsets above, for code that works on page or entry bytes.
constexpr int PageItemCount = 0;
constexpr int PageLeftChild = 1;
constexpr int PageFirstEntry = 5;
constexpr int EntryRecordRef = 0;
constexpr int EntryChildPage = 4;
constexpr int EntryKeyLength = 8;
constexpr int EntryKey = 9;
constexpr int EntrySize(int key_length) { return key_length + EntryKey; }
constexpr int MaxEntryBytes = EntrySize(MaxKeyLength);
static_assert(PageFirstEntry + PageEntries * EntrySize(1) == PageSize(1));

// Key text of an entry; a stored length above L is taken as L.
inline std::string_view EntryKeyView(const uint8_t* entry, int key_length) {
  int len = entry[EntryKeyLength] < key_length ? entry[EntryKeyLength] : key_length;
  return std::string_view(reinterpret_cast<const char*>(entry + EntryKey), static_cast<size_t>(len));
}
inline std::string EntryKeyText(const uint8_t* entry, int key_length) {
  return std::string(EntryKeyView(entry, key_length));
}

class PageView {
 public:
  PageView(uint8_t* bytes, int key_length)
      : b_(bytes), entry_bytes_(EntrySize(key_length)), key_length_(key_length) {}

  int Count() const { return b_[PageItemCount]; }
  void SetCount(int n) { b_[PageItemCount] = static_cast<uint8_t>(n); }
  int32_t Left() const { return GetI32(b_ + PageLeftChild); }
  void SetLeft(int32_t page) { PutI32(b_ + PageLeftChild, page); }

  // Entry i, 1-based.
  uint8_t* Entry(int i) const { return b_ + PageFirstEntry + (i - 1) * entry_bytes_; }
  int32_t Ref(int i) const { return GetI32(Entry(i) + EntryRecordRef); }
  int32_t Child(int i) const { return GetI32(Entry(i) + EntryChildPage); }
  void SetChild(int i, int32_t page) { PutI32(Entry(i) + EntryChildPage, page); }
  // The page below slot i: LeftChild for 0, else entry i's ChildPage.
  int32_t Below(int i) const { return i == 0 ? Left() : Child(i); }
  std::string Key(int i) const { return EntryKeyText(Entry(i), key_length_); }

  // Copies n entries starting at src (of any page of the same key length) to entry dst.
  void Copy(int dst, const uint8_t* src, int n) {
    if (n > 0) std::memmove(Entry(dst), src, static_cast<size_t>(n) * entry_bytes_);
  }
  // Moves entries from..Count() to start at entry to (up or down).
  void Shift(int from, int to) { Copy(to, Entry(from), Count() - from + 1); }
  void SetEntry(int i, const uint8_t* entry) { std::memcpy(Entry(i), entry, entry_bytes_); }

  int EntryBytes() const { return entry_bytes_; }

 private:
  uint8_t* b_;
  int entry_bytes_;
  int key_length_;
};

// Builds an entry image; the key bytes after its length are zeroed.
inline void MakeEntry(uint8_t* entry, int32_t record_ref, int32_t child_page, const std::string& key, int key_length) {
  std::memset(entry, 0, static_cast<size_t>(EntrySize(key_length)));
  PutI32(entry + EntryRecordRef, record_ref);
  PutI32(entry + EntryChildPage, child_page);
  entry[EntryKeyLength] = static_cast<uint8_t>(key.size());
  std::memcpy(entry + EntryKey, key.data(), key.size());
}

// Order of the sought pair (key, record) against an entry: text order by
// character code (a prefix is smaller), then, with duplicates allowed, the
// record numbers as signed integers.
int CompareEntry(const std::string& key, int32_t record, bool allow_duplicates, const uint8_t* entry, int key_length);

struct Bisection {
  int Hi;    // entries below the pair (0..Count); after an exact match Mid - 1
  int Mid;
  bool Exact;
};
// The bisection of every search in a page: Lo := 1, Hi := Count; halve until
// Hi < Lo; equal entries move both bounds, so Lo - Hi > 1 marks a match at Mid.
Bisection BisectPage(const PageView& page, const std::string& key, int32_t record, bool allow_duplicates,
                      int key_length);

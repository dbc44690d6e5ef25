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
constexpr int Entry_Size(int keyLength) { return keyLength + EntryKey; }
constexpr int MaxEntryBytes = Entry_Size(MaxKeyLength);
static_assert(PageFirstEntry + PageEntries * Entry_Size(1) == PageSize(1));

// Key text of an entry; a stored length above L is taken as L.
inline std::string_view Entry_Key_View(const uint8_t* entry, int keyLength) {
  int len = entry[EntryKeyLength] < keyLength ? entry[EntryKeyLength] : keyLength;
  return std::string_view(reinterpret_cast<const char*>(entry + EntryKey), static_cast<size_t>(len));
}
inline std::string EntryKeyText(const uint8_t* entry, int keyLength) {
  return std::string(Entry_Key_View(entry, keyLength));
}

class PageView {
 public:
  PageView(uint8_t* bytes, int keyLength)
      : b_(bytes), entryBytes_(Entry_Size(keyLength)), keyLength_(keyLength) {}

  int Count() const { return b_[PageItemCount]; }
  void SetCount(int n) { b_[PageItemCount] = static_cast<uint8_t>(n); }
  int32_t Left() const { return Get_I32(b_ + PageLeftChild); }
  void SetLeft(int32_t page) { Put_I32(b_ + PageLeftChild, page); }

  // Entry i, 1-based.
  uint8_t* Entry(int i) const { return b_ + PageFirstEntry + (i - 1) * entryBytes_; }
  int32_t Ref(int i) const { return Get_I32(Entry(i) + EntryRecordRef); }
  int32_t Child(int i) const { return Get_I32(Entry(i) + EntryChildPage); }
  void SetChild(int i, int32_t page) { Put_I32(Entry(i) + EntryChildPage, page); }
  // The page below slot i: LeftChild for 0, else entry i's ChildPage.
  int32_t Below(int i) const { return i == 0 ? Left() : Child(i); }
  std::string Key(int i) const { return EntryKeyText(Entry(i), keyLength_); }

  // Copies n entries starting at src (of any page of the same key length) to entry dst.
  void Copy(int dst, const uint8_t* src, int n) {
    if (n > 0) std::memmove(Entry(dst), src, static_cast<size_t>(n) * entryBytes_);
  }
  // Moves entries from..Count() to start at entry to (up or down).
  void Shift(int from, int to) { Copy(to, Entry(from), Count() - from + 1); }
  void SetEntry(int i, const uint8_t* entry) { std::memcpy(Entry(i), entry, entryBytes_); }

  int EntryBytes() const { return entryBytes_; }

 private:
  uint8_t* b_;
  int entryBytes_;
  int keyLength_;
};

// Builds an entry image; the key bytes after its length are zeroed.
inline void Make_Entry(uint8_t* entry, int32_t recordRef, int32_t childPage, const std::string& key, int keyLength) {
  std::memset(entry, 0, static_cast<size_t>(Entry_Size(keyLength)));
  Put_I32(entry + EntryRecordRef, recordRef);
  Put_I32(entry + EntryChildPage, childPage);
  entry[EntryKeyLength] = static_cast<uint8_t>(key.size());
  std::memcpy(entry + EntryKey, key.data(), key.size());
}

// Order of the sought pair (key, record) against an entry: text order by
// character code (a prefix is smaller), then, with duplicates allowed, the
// record numbers as signed integers.
int Compare_Entry(const std::string& key, int32_t record, bool allowDuplicates, const uint8_t* entry, int keyLength);

struct Bisection {
  int Hi;    // entries below the pair (0..Count); after an exact match Mid - 1
  int Mid;
  bool Exact;
};
// The bisection of every search in a page: Lo := 1, Hi := Count; halve until
// Hi < Lo; equal entries move both bounds, so Lo - Hi > 1 marks a match at Mid.
Bisection Bisect_Page(const PageView& page, const std::string& key, int32_t record, bool allowDuplicates,
                      int keyLength);

#pragma once
// Index files: B-trees of pages mapping keys (texts of at most 60 bytes) to
// record numbers, stored as the records of an ordinary engine file. Pages
// pass through a page cache shared by all open indexes (pagecache.h); changed
// pages reach the disk when they leave the cache or at FlushIndex/CloseIndex.
#include <cstdint>
#include <string>

#include "engine/datafile.h"

constexpr int MaxKeyLength = 60;
constexpr int PageEntries = 64;   // entries per page at most
constexpr int MinEntries = 32;    // every page but the root holds at least this many
constexpr int MaxDepth = 12;      // length of the position path
// The twelve page slots of the machines the format was made for (53,160
// bytes was what they could spare). Not part of the format: it is the
// smallest page cache, and the tree code relies on that many slots.
constexpr int CacheSlots = 12;

// Page size (record size of an index file) for key length L: 5 + 64 x (L + 9).
constexpr uint16_t PageSize(int key_length) { return static_cast<uint16_t>(64 * key_length + 581); }

struct PathStep {
  int32_t Page = 0;
  int32_t Slot = 0;  // entry number in the page; 0 = at LeftChild, before entry 1
};

// The handle of an open index. Cache slots point at their owning handle, so a
// handle stays where it is: it can be neither copied nor moved. Destroying a
// handle that is still open drops its cached pages unwritten, as a program
// that stopped would.
struct IndexFile {
  IndexFile() = default;
  ~IndexFile();
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  DataFile Data;
  bool AllowDuplicates = true;
  uint8_t KeyLength = 0;
  int32_t Root = 0;
  int32_t PathDepth = 0;      // 0 = no position
  PathStep Path[MaxDepth + 1];  // Path[1..PathDepth]; Path[0] unused
};

// Creates (or empties) the index file with an empty tree; Found := true.
void MakeIndex(IndexFile& x, const std::string& name, int key_length, bool allow_duplicates);
// Opens an existing index file; Found := whether it could be opened. One
// opened ReadOnly must only be searched and stepped through.
void OpenIndex(IndexFile& x, const std::string& name, int key_length, bool allow_duplicates,
               FileAccess access = FileAccess::ReadWrite);
// Writes back and releases the index's cached pages, then CloseFile / FlushFile.
void CloseIndex(IndexFile& x);
void FlushIndex(IndexFile& x);

// Positions on the first entry at or after the key. Found := whether there is
// one; then recordNumber and key are that entry's. The key is cut to the key length.
void SearchKey(IndexFile& x, int32_t& record_number, std::string& key);
// The next (previous) entry; without a position the first (last) one.
void NextKey(IndexFile& x, int32_t& record_number, std::string& key);
void PrevKey(IndexFile& x, int32_t& record_number, std::string& key);
// Inserts (key, recordNumber); Found := false when an equal entry exists. Clears the position.
void AddKey(IndexFile& x, int32_t record_number, std::string& key);
// Removes the entry (with duplicates: key and record number must match; without:
// the key alone); recordNumber := the removed entry's. Found := false when there
// was none. Clears the position.
void DeleteKey(IndexFile& x, int32_t& record_number, std::string& key);
// Clears the position: NextKey then delivers the first entry, PrevKey the last.
void RewindKey(IndexFile& x);

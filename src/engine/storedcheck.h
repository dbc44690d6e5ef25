#pragma once
// Checks of files as stored (stored.h), shared by the database tool's check
// and the engine tests: the free chain of any file, and the B-tree of an
// index file with its occupancy, leaf depth, order and lost pages. Problems
// are lines of Dutch text for people; nothing here ends the program.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/stored.h"

// "code 100 Disk leesfout": a result code with its text.
std::string CodeText(uint16_t code);

// Follows the stored free chain; returns its members and adds a problem for
// a broken chain or a FreeCount that differs from its length.
std::set<int32_t> CheckFreeChain(StoredFile& f, const StoredHeader& h, std::vector<std::string>& problems);

struct TreeCheck {
  std::vector<std::string> Problems;
  std::vector<PageEntry> Entries;  // in tree order; empty unless KeepEntries
  std::set<int32_t> FreePages;
  int Depth = 0;  // of the leaves; 0 for an empty tree
  int32_t EntryCount = 0;  // entries met in the tree
  int32_t LowestRecord = 0, HighestRecord = 0;  // of their RecordRefs; 0 without entries
};

// An index file up to WholeFileBytes long is read whole, in a few large
// sequential reads, and its pages are looked at where they lie; a longer one
// (or one whose large read fails) is read one page per call.
struct TreeWalkOptions {
  bool KeepEntries = true;
  size_t WholeFileBytes = size_t{64} << 20;
  // Room for this many entries is taken at once (the live records of the
  // data file), so that a large index's entries are not copied as they grow.
  size_t ExpectedEntries = 0;
};

// The whole index file: free chain, tree from h.RootPage, entry order (with
// duplicates by key and record number, else by key alone; each strictly
// ascending), and every page either in the tree or free.
TreeCheck CheckIndexTree(StoredFile& f, const StoredHeader& h, int key_length, bool allow_duplicates,
                           const TreeWalkOptions& how = {});

// What the table layer finds when it looks at an index file before opening it.
enum class IndexAgreement {
  Missing,        // no such file: make and build it
  Agrees,         // sound and in step with its data file (or for OpenIndex to judge)
  Disagrees,      // damaged, unfinished or out of step: rebuild it from the data file
  DataCutShort,   // a sound tree naming records the data file no longer holds
};
struct IndexInspection {
  IndexAgreement Verdict = IndexAgreement::Agrees;
  int32_t Record = 0;  // DataCutShort: the highest record named
};
// One pass over the index's pages (Check_Index_Tree): header, page size and
// root sound, every page reached once, free pages not in the tree, entries in
// order, as many entries as liveRecords, each naming a record below
// dataRecords (the data file's RecordCount). A file of another page size is
// left to OpenIndex (Agrees), which refuses it with its own code.
IndexInspection InspectIndex(const std::string& name, int key_length, int32_t live_records, int32_t data_records);

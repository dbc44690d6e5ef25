#pragma once
// The engine's check of a stored index file (engine/storedcheck.h) in the
// shape the index tests compare against: entries as (key, record) pairs.
// Flush the index before checking.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/storedcheck.h"

using KeyEntry = std::pair<std::string, int32_t>;

struct TreeReport {
  std::vector<std::string> problems;
  std::vector<KeyEntry> entries;  // in tree order
  std::set<int32_t> free_pages;
  int32_t root = 0;
  int depth = 0;  // 0 for an empty tree
};

inline TreeReport CheckTree(const std::string& path, int key_length, bool allow_duplicates) {
  TreeReport r;
  StoredFile in;
  StoredHeader h;
  if (in.Open(path) != 0 || in.ReadHeader(h) != 0) {
    r.problems.push_back("cannot read " + path);
    return r;
  }
  if (h.RecordSize != PageSize(key_length)) r.problems.push_back("page size " + std::to_string(h.RecordSize));
  TreeCheck c = CheckIndexTree(in, h, key_length, allow_duplicates);
  r.problems.insert(r.problems.end(), c.Problems.begin(), c.Problems.end());
  for (const PageEntry& e : c.Entries) r.entries.emplace_back(e.Key, e.RecordRef);
  r.free_pages = std::move(c.FreePages);
  r.root = h.RootPage;
  r.depth = c.Depth;
  return r;
}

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
  std::vector<std::string> Problems;
  std::vector<KeyEntry> Entries;  // in tree order
  std::set<int32_t> FreePages;
  int32_t Root = 0;
  int Depth = 0;  // 0 for an empty tree
};

inline TreeReport Check_Tree(const std::string& path, int keyLength, bool allowDuplicates) {
  TreeReport r;
  StoredFile in;
  StoredHeader h;
  if (in.Open(path) != 0 || in.ReadHeader(h) != 0) {
    r.Problems.push_back("cannot read " + path);
    return r;
  }
  if (h.RecordSize != PageSize(keyLength)) r.Problems.push_back("page size " + std::to_string(h.RecordSize));
  TreeCheck c = Check_Index_Tree(in, h, keyLength, allowDuplicates);
  r.Problems.insert(r.Problems.end(), c.Problems.begin(), c.Problems.end());
  for (const PageEntry& e : c.Entries) r.Entries.emplace_back(e.Key, e.RecordRef);
  r.FreePages = std::move(c.FreePages);
  r.Root = h.RootPage;
  r.Depth = c.Depth;
  return r;
}

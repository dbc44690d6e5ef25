#pragma once
// Reads an index file as stored and checks the B-tree: occupancy (root 1..64,
// other pages 32..64), one leaf depth, entries in order, free chain sound, and
// every page either in the tree or free. Flush the index before checking.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/indexfile.h"
#include "engine/stored.h"

using KeyEntry = std::pair<std::string, int32_t>;

struct TreeReport {
  std::vector<std::string> Problems;
  std::vector<KeyEntry> Entries;  // in tree order
  std::set<int32_t> FreePages;
  int32_t Root = 0;
  int Depth = 0;  // 0 for an empty tree
};

class TreeChecker {
 public:
  TreeChecker(const std::string& path, int keyLength, bool allowDuplicates)
      : L_(keyLength), dups_(allowDuplicates) {
    StoredHeader h;
    if (in_.Open(path) != 0 || in_.ReadHeader(h) != 0) {
      problem("cannot read " + path);
      return;
    }
    if (h.RecordSize != PageSize(L_)) problem("page size " + std::to_string(h.RecordSize));
    report_.Root = h.RootPage;
    check_free_chain(h);
    if (h.RootPage != 0) walk(h.RootPage, 1, true);
    check_order();
    for (int32_t n = 1; n < in_.RecordCount(); n++)
      if (!inTree_.count(n) && !report_.FreePages.count(n)) problem("page " + std::to_string(n) + " lost");
  }
  const TreeReport& Report() const { return report_; }

 private:
  void problem(const std::string& text) { report_.Problems.push_back(text); }

  void check_free_chain(const StoredHeader& h) {
    int32_t n = h.FreeHead;
    while (n != -1) {
      if (n < 1 || n >= in_.RecordCount() || report_.FreePages.count(n)) return problem("free chain broken");
      report_.FreePages.insert(n);
      if (in_.ReadLink(n, n) != 0) return problem("free page unreadable");
    }
    if (static_cast<int32_t>(report_.FreePages.size()) != h.FreeCount) problem("free count");
  }

  void walk(int32_t n, int depth, bool isRoot) {
    std::string at = "page " + std::to_string(n) + ": ";
    if (n < 1 || n >= in_.RecordCount()) return problem(at + "out of range");
    if (!inTree_.insert(n).second) return problem(at + "twice in the tree");
    if (report_.FreePages.count(n)) problem(at + "in the tree and free");
    IndexPage page;
    if (in_.ReadPage(n, L_, page) != 0) return problem(at + "unreadable");
    int count = page.ItemCount;
    if (count > PageEntries || count < (isRoot ? 1 : MinEntries)) problem(at + "holds " + std::to_string(count));
    bool leaf = page.LeftChild == 0;
    for (const PageEntry& e : page.Entries)
      if ((e.ChildPage == 0) != leaf) problem(at + "mixed leaf and inner entries");
    if (leaf) {
      if (report_.Depth == 0) report_.Depth = depth;
      if (report_.Depth != depth) problem(at + "leaf at depth " + std::to_string(depth));
    } else {
      walk(page.LeftChild, depth + 1, false);
    }
    for (const PageEntry& e : page.Entries) {
      report_.Entries.emplace_back(e.Key, e.RecordRef);
      if (!leaf) walk(e.ChildPage, depth + 1, false);
    }
  }

  void check_order() {
    const auto& v = report_.Entries;
    for (size_t i = 1; i < v.size(); i++) {
      bool ordered = dups_ ? v[i - 1] < v[i] : v[i - 1].first < v[i].first;
      if (!ordered) problem("entries out of order at " + std::to_string(i));
    }
  }

  StoredFile in_;
  int L_;
  bool dups_;
  TreeReport report_;
  std::set<int32_t> inTree_;
};

inline TreeReport Check_Tree(const std::string& path, int keyLength, bool allowDuplicates) {
  return TreeChecker(path, keyLength, allowDuplicates).Report();
}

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
std::string Code_Text(uint16_t code);

// Follows the stored free chain; returns its members and adds a problem for
// a broken chain or a FreeCount that differs from its length.
std::set<int32_t> Check_Free_Chain(StoredFile& f, const StoredHeader& h, std::vector<std::string>& problems);

struct TreeCheck {
  std::vector<std::string> Problems;
  std::vector<PageEntry> Entries;  // in tree order
  std::set<int32_t> FreePages;
  int Depth = 0;  // of the leaves; 0 for an empty tree
};

// The whole index file: free chain, tree from h.RootPage, entry order (with
// duplicates by key and record number, else by key alone; each strictly
// ascending), and every page either in the tree or free.
TreeCheck Check_Index_Tree(StoredFile& f, const StoredHeader& h, int keyLength, bool allowDuplicates);

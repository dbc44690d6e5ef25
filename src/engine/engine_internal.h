#pragma once
// Pieces of the data-file layer that the index layer and the checking
// code share; not for use outside src/engine.
#include <cstdint>
#include <string>

#include "engine/datafile.h"

// The one work buffer for headers and free-chain links (ScratchSize bytes).
uint8_t* ScratchBuffer();

// Ends the program with code (unless 0) for a file the engine will not work
// with, after closing it unchanged: a refused file is left exactly as it was.
void RefuseFile(DataFile& f, uint16_t code, int32_t record = 0);

// The steps common to OpenFile and OpenIndex after a successful open: read the
// header (fileheader.h) into the handle and take RecordCount from the file
// size. A stored record size other than the one asked for is reported with
// sizeCode (1003 / 1004) before record 0 is read whole, so a file shorter than
// one record of the wrong size still names the true cause. Every failure
// refuses the file (Refuse_File).
void ReadHeader(DataFile& f, uint16_t record_size, uint16_t size_code);
// Writes a fresh header (empty free chain) and sets RecordCount := 1.
void WriteFreshHeader(DataFile& f, uint16_t record_size);
// The record number AddRec would use, taken from the free chain or appended,
// without writing the record.
int32_t TakeRecord(DataFile& f);

// Fetch_Page for a page of the tree: the page as cached is checked before its
// bytes are trusted (entry count 1..64, a leaf with no children or an inner
// page whose every child is another page of the file). A damaged page ends the
// program with code 100 and its page number, never with a fault in memory.
// A page is checked once per read from the file and once after each change
// that may have undone the check (Mark_Dirty); cache hits in between are not.
struct IndexFile;
int FetchTreePage(IndexFile& x, int32_t page);
// Mark_Dirty for a checked tree page after a change that kept its links and
// added at most one (added; 0 below a leaf): it stays checked when its entry
// count is still 1..64 and that link is sound, so the next Fetch_Tree_Page
// need not go over every link again. Any other change: Mark_Dirty.
void ChangedTreePage(IndexFile& x, int slot, int32_t page, int32_t added);
// Ends the program with code 100 at page when depth passes the tree's limit:
// a deeper path can only come from a damaged file (a page that is its own
// descendant, for one).
void CheckDepth(IndexFile& x, int depth, int32_t page);

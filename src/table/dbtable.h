#pragma once
// The table access layer: one data file with its indexes, a record buffer
// owned by the caller, a current record and a current key. Every addition,
// deletion and update keeps the indexes in step with the data file. Results
// are given through Found; engine failures are fatal and never come back here.
//
// Index number 0 is the physical order (record numbers 1, 2, ...); indexes
// 1.. are numbered in the order they were attached. Every index allows
// duplicate keys; equal keys follow each other in record-number order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/datafile.h"
#include "engine/indexfile.h"
#include "ui/record_cursor.h"

constexpr int MaxTableKey = 60;         // CurrentKey and searched texts
constexpr int MaxTableFileName = 64;

// Writes the key of the record in its table's buffer into that table's CurrentKey.
using KeyBuilder = std::function<void()>;

struct IndexEntry {
  IndexFile Index;
  std::string FileName;
  KeyBuilder Builder;
  uint8_t KeyLength = 0;
  // False while the index of a table with CheckIndexesOnUse waits for its first use.
  bool Attached = true;
};

// A table is also the cursor of the browse list (dbtable_cursor.cpp): its
// moves are the Table... operations below, answering with Found.
struct DbTable : RecordCursor {
  bool IsOpen = false;
  DataFile Data;
  // Indexes[0] is index number 1. Entries are never released during a run:
  // the page cache refers to their handles.
  std::vector<std::unique_ptr<IndexEntry>> Indexes;
  uint8_t IndexCount = 0;
  std::string CurrentKey;
  std::string FileName;
  int32_t CurrentRecord = 0;
  uint8_t* Buffer = nullptr;
  uint16_t RecordSize = 0;
  // Set and cleared by callers: while not empty, stepping and searching
  // through an index stay within the keys that begin with it. Never set it
  // while stepping in physical order (index 0).
  std::string KeyPrefix;
  // The table was found not closed by the program that had it last (see
  // openmark.h): its free chain was rebuilt at open and every index is
  // rebuilt as it is attached.
  bool Unclean = false;
  // The open mark is in place: placed before the table's first change (or
  // found at open), removed at close.
  bool Marked = false;
  // Set before TableOpen: the files are opened for reading only and nothing
  // is ever written or marked. Whatever would need a change (an open mark
  // found, a missing data or index file, an index that does not agree with
  // its data file, any change asked for) throws TableNeedsChange instead.
  bool ReadOnly = false;
  // With ReadOnly, also set before TableOpen: an index is inspected and
  // opened when it is first searched or stepped through, not as it is
  // attached, so a reader pays only for the indexes it uses (and a
  // TableNeedsChange may then come from that first use).
  bool CheckIndexesOnUse = false;

  bool First(int index) override;
  bool Last(int index) override;
  bool Next(int index) override;
  bool Previous(int index) override;
  bool Search(int index, const std::string& text) override;
  void ReturnTo(int index, int32_t record) override;
  int32_t Current() const override { return CurrentRecord; }
  int KeyLength(int index) const override;
};

// Thrown by a ReadOnly table whose files cannot be used as they are.
struct TableNeedsChange {
  std::string FileName;
};

void TableInit(DbTable& t, const std::string& file_name, void* buffer, uint16_t record_size);
// Opens the data file, creating an empty one when it cannot be opened. From
// its first change to TableClose the table carries its open mark (openmark.h).
void TableOpen(DbTable& t);
// Attaches the next index. A missing index file, or one that does not agree
// with the data file (Inspect_Index), is made and built from the data; one
// naming records past the end of the data file reports the data file as cut short.
void TableAddIndex(DbTable& t, const std::string& file_name, KeyBuilder builder, int key_length);
void TableClose(DbTable& t);
void TableFlush(DbTable& t);

void TableGet(DbTable& t);  // record CurrentRecord into the buffer
void TablePut(DbTable& t);  // the buffer as record CurrentRecord; indexes untouched
bool TableIsDeleted(const DbTable& t);

void TableAdd(DbTable& t);     // CurrentRecord := the new record's number
void TableDelete(DbTable& t);  // the buffer must still hold record CurrentRecord
void TableUpdate(DbTable& t);  // re-keys only the indexes whose key changed
// Recreates every index file from the data file (free records stay free),
// after TableCutPartialRecord.
void TableRebuild(DbTable& t);
// A torn append (a full disk, a crash) can leave part of a record after the
// last whole one: cut back to that record. TableOpen does so for a table
// found unclean; only a table opened for changing may be cut.
void TableCutPartialRecord(DbTable& t);

// The first entry of index i (>= 1) whose key begins with text; on success its
// record is read into the buffer and made current. CurrentKey is not changed.
void TableSearch(DbTable& t, int index, const std::string& text);
// As TableSearch, but nothing is read and CurrentRecord stays.
void TableExists(DbTable& t, int index, const std::string& text);
void TableNext(DbTable& t, int index);
void TablePrev(DbTable& t, int index);
void TableFirst(DbTable& t, int index);
void TableLast(DbTable& t, int index);
// Finds the record in the buffer again by its key; an index number outside
// 1..IndexCount becomes 1 (in the caller's variable too).
void TableResync(DbTable& t, int& index);

int32_t RecordCount(const DbTable& t);  // header included
int32_t LiveRecords(const DbTable& t);

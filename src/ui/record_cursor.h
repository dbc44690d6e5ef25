#pragma once
// What the browse list needs of the records it shows: a position in the key
// order of one index, moved a record at a time or to either end, a search
// by the beginning of a key, and the number of the record it stands on. The
// caller's line formatter reads the record itself. The table layer's DbTable
// is one; the toolkit knows no more of tables than this.
//
// Every move answers whether it found a record. One that finds none leaves
// the cursor on the record it stood on, except a search, after which
// ReturnTo puts it back.
#include <cstdint>
#include <string>

class RecordCursor {
 public:
  // The first and last record the index offers (within a key prefix, where
  // the cursor has one).
  virtual bool First(int index) = 0;
  virtual bool Last(int index) = 0;
  virtual bool Next(int index) = 0;
  virtual bool Previous(int index) = 0;
  // The first record whose key begins with text.
  virtual bool Search(int index, const std::string& text) = 0;
  // Stands on the record again, after a search that missed; the record's
  // contents must still be where the cursor reads them.
  virtual void ReturnTo(int index, int32_t record) = 0;
  // The number of the record the cursor stands on.
  virtual int32_t Current() const = 0;
  // The key length of the index; 0 when there is no such index.
  virtual int KeyLength(int index) const = 0;

 protected:
  ~RecordCursor() = default;
};

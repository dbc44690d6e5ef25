// Searching and stepping. Results are given through Found; a step that finds
// nothing puts the position back where the caller can step the other way.
#include "table/dbtable.h"
#include "table/dbtable_internal.h"

using namespace table_detail;

namespace {

enum class Direction { Forward, Backward };

// One move of the position, without reading the record. Through an index the
// record number and key are taken only when an entry is delivered.
void move_once(DbTable& t, int index, Direction d) {
  if (HasIndex(t, index)) {
    IndexFile& x = IndexInUse(t, index);
    int32_t record = 0;
    std::string key;
    if (d == Direction::Forward)
      NextKey(x, record, key);
    else
      PrevKey(x, record, key);
    if (Found) {
      t.CurrentRecord = record;
      t.CurrentKey = key;
    }
  } else if (d == Direction::Forward) {
    if (t.CurrentRecord < RecordCount(t.Data) - 1)
      ++t.CurrentRecord;
    else
      Found = false;
  } else {
    if (t.CurrentRecord > 1)
      --t.CurrentRecord;
    else
      Found = false;
  }
}

Direction opposite(Direction d) {
  return d == Direction::Forward ? Direction::Backward : Direction::Forward;
}

void step(DbTable& t, int index, Direction d) {
  // The prefix filter applies to index order only; physical order has no keys.
  const bool filtered = !t.KeyPrefix.empty() && HasIndex(t, index);
  std::string start_key;
  if (filtered) start_key = BuildKey(t, index);

  Found = true;
  bool passes = true;
  do {
    move_once(t, index, d);
    if (Found) TableGet(t);
    passes = !filtered || PassesPrefix(t, t.CurrentKey);
  } while (Found && TableIsDeleted(t) && passes);
  if (Found && passes) return;

  if (HasIndex(t, index)) {
    if (filtered) {
      TableSearch(t, index, start_key);
    } else {
      move_once(t, index, opposite(d));
    }
  }
  Found = false;
}

// Steps 1 to 3 of a search: whether index i holds a key beginning with the
// text (which itself must pass the prefix filter); the entry's record number.
bool find_key(DbTable& t, int index, const std::string& text, int32_t& record) {
  Found = false;
  if (!HasIndex(t, index)) return false;
  const std::string wanted = text.substr(0, MaxTableKey);
  std::string key = wanted;
  SearchKey(IndexInUse(t, index), record, key);
  Found = Found && key.size() >= wanted.size() && key.compare(0, wanted.size(), wanted) == 0 &&
          PassesPrefix(t, wanted);
  return Found;
}

}  // namespace

void TableSearch(DbTable& t, int index, const std::string& text) {
  int32_t record = 0;
  if (!find_key(t, index, text, record)) return;
  t.CurrentRecord = record;
  TableGet(t);
}

void TableExists(DbTable& t, int index, const std::string& text) {
  int32_t record = 0;
  find_key(t, index, text, record);
}

void TableNext(DbTable& t, int index) { step(t, index, Direction::Forward); }

void TablePrev(DbTable& t, int index) { step(t, index, Direction::Backward); }

void TableFirst(DbTable& t, int index) {
  if (HasIndex(t, index))
    RewindKey(IndexInUse(t, index));
  else
    t.CurrentRecord = 0;
  TableNext(t, index);
}

void TableLast(DbTable& t, int index) {
  if (HasIndex(t, index))
    RewindKey(IndexInUse(t, index));
  else
    t.CurrentRecord = RecordCount(t.Data);
  TablePrev(t, index);
}

void TableResync(DbTable& t, int& index) {
  if (index < 1 || index > t.IndexCount) index = 1;
  if (!HasIndex(t, index)) {
    Found = false;
    return;
  }
  BuildKey(t, index);
  const std::string key = t.CurrentKey;
  TableSearch(t, index, key);
}

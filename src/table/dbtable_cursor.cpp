// The table as the browse list's record cursor.
#include "table/dbtable.h"
#include "table/dbtable_internal.h"

using namespace table_detail;

// With a key prefix the first entry of the whole index may lie outside it
// (the result list's "0..." keys come before its "1..." keys); the first
// record within the prefix is then found by searching the prefix itself.
bool DbTable::First(int index) {
  TableFirst(*this, index);
  if (!Found && !KeyPrefix.empty()) TableSearch(*this, index, KeyPrefix);
  return Found;
}

// Within a prefix the last record is reached from the first: step until the
// step fails, which leaves the table on the last record that passed.
bool DbTable::Last(int index) {
  TableLast(*this, index);
  if (Found || KeyPrefix.empty()) return Found;
  TableSearch(*this, index, KeyPrefix);
  if (!Found) return false;
  do TableNext(*this, index);
  while (Found);
  Found = true;
  return true;
}

bool DbTable::Next(int index) {
  TableNext(*this, index);
  return Found;
}

bool DbTable::Previous(int index) {
  TablePrev(*this, index);
  return Found;
}

bool DbTable::Search(int index, const std::string& text) {
  TableSearch(*this, index, text);
  return Found;
}

// The buffer still holds the record, so its key is built again and searched;
// equal keys follow each other in record-number order.
void DbTable::ReturnTo(int index, int32_t record) {
  if (!HasIndex(*this, index)) return;
  const IndexEntry& entry = Entry(*this, index);
  const std::string key = BuildKey(*this, index).substr(0, entry.KeyLength);
  TableSearch(*this, index, key);
  while (Found && CurrentRecord != record) TableNext(*this, index);
}

int DbTable::KeyLength(int index) const {
  return HasIndex(*this, index) ? Indexes[static_cast<size_t>(index - 1)]->KeyLength : 0;
}

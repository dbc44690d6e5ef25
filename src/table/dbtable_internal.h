#pragma once
// Helpers shared by the two halves of the table layer; not for other callers.
#include <string>

#include "table/dbtable.h"

namespace table_detail {

// Index number i names an attached index; any other number is physical order.
bool HasIndex(const DbTable& t, int index);
IndexEntry& Entry(DbTable& t, int index);
// The open index file of index i, inspected and opened first when it waits
// for its first use (DbTable::CheckIndexesOnUse).
IndexFile& IndexInUse(DbTable& t, int index);
// Runs the builder of index i and returns CurrentKey.
const std::string& BuildKey(DbTable& t, int index);
// True when KeyPrefix is empty or the key begins with it.
bool PassesPrefix(const DbTable& t, const std::string& key);
// Adds the keys of the record in the buffer (as CurrentRecord) to every index.
void AddAllKeys(DbTable& t);

}  // namespace table_detail

// Opening, closing and changing tables: the indexes are kept in step with the
// data file on every addition, deletion and update. Searching and stepping
// are in dbtable_step.cpp.
#include <array>
#include <cstring>

#include "table/dbtable.h"
#include "table/dbtable_internal.h"
#include "table/openmark.h"
#include "engine/fileheader.h"
#include "engine/freechain.h"
#include "engine/storedcheck.h"
#include "platform/fatal_error.h"

namespace table_detail {

bool HasIndex(const DbTable& t, int index) { return index >= 1 && index <= t.IndexCount; }

IndexEntry& Entry(DbTable& t, int index) { return *t.Indexes[static_cast<size_t>(index - 1)]; }

const std::string& BuildKey(DbTable& t, int index) {
  Entry(t, index).Builder();
  return t.CurrentKey;
}

bool PassesPrefix(const DbTable& t, const std::string& key) {
  const std::string& p = t.KeyPrefix;
  return p.empty() || (key.size() >= p.size() && key.compare(0, p.size(), p) == 0);
}

void WillChange(DbTable& t, const std::string& file) {
  if (t.ReadOnly) throw TableNeedsChange{file};
  if (t.Marked) return;
  PlaceOpenMark(t.FileName);
  t.Marked = true;
}

// Inspects the index file against the data file and opens it, or makes it
// and fills it from the live records when it is missing or cannot be trusted.
void Attach(DbTable& t, IndexEntry& e) {
  e.Attached = true;
  const int key_length = e.KeyLength;
  const IndexInspection seen = t.Unclean ? IndexInspection{IndexAgreement::Disagrees}
                                         : InspectIndex(e.FileName, key_length, LiveRecords(t.Data), RecordCount(t.Data));
  if (seen.Verdict == IndexAgreement::DataCutShort) ReportCutShort(t.Data, RecordCount(t.Data));
  if (seen.Verdict == IndexAgreement::Agrees) {
    OpenIndex(e.Index, e.FileName, key_length, true, t.ReadOnly ? FileAccess::ReadOnly : FileAccess::ReadWrite);
    if (Found) return;
  }
  WillChange(t, e.FileName);
  MakeIndex(e.Index, e.FileName, key_length, true);
  const int32_t current = t.CurrentRecord;
  TableFirst(t, 0);
  while (Found) {
    e.Builder();
    AddKey(e.Index, t.CurrentRecord, t.CurrentKey);
    TableNext(t, 0);
  }
  t.CurrentRecord = current;
  FlushIndex(e.Index);
}

IndexFile& IndexInUse(DbTable& t, int index) {
  IndexEntry& e = Entry(t, index);
  if (!e.Attached) {
    const bool found = Found;
    Attach(t, e);
    Found = found;
  }
  return e.Index;
}

void AddAllKeys(DbTable& t) {
  for (int i = 1; i <= t.IndexCount; ++i) {
    BuildKey(t, i);
    AddKey(Entry(t, i).Index, t.CurrentRecord, t.CurrentKey);
  }
}

}  // namespace table_detail

using namespace table_detail;

void TableInit(DbTable& t, const std::string& file_name, void* buffer, uint16_t record_size) {
  t.FileName = file_name.substr(0, MaxTableFileName);
  t.RecordSize = record_size;
  t.IndexCount = 0;
  t.Indexes.clear();
  t.Buffer = static_cast<uint8_t*>(buffer);
  t.IsOpen = false;
  t.KeyPrefix.clear();
  t.CurrentKey.clear();
  t.CurrentRecord = 0;
  t.Unclean = false;
  t.Marked = false;
  t.ReadOnly = false;
  t.CheckIndexesOnUse = false;
}

void TableOpen(DbTable& t) {
  if (t.IsOpen) return;
  t.Unclean = OpenMarkFound(t.FileName);
  if (t.ReadOnly && t.Unclean) throw TableNeedsChange{OpenMarkName(t.FileName)};
  t.Marked = t.Unclean;
  // OpenFile mends an unsound free chain unmarked: without a mark the last
  // program changed nothing here, so only a damaged file gets there.
  OpenFile(t.Data, t.FileName, t.RecordSize, t.ReadOnly ? FileAccess::ReadOnly : FileAccess::ReadWrite);
  if (!Found) {
    WillChange(t, t.FileName);
    // A failed create is not noticed here: the first access reports it.
    MakeFile(t.Data, t.FileName, t.RecordSize);
  } else if (t.Unclean) {
    TableCutPartialRecord(t);
    // Deletions after the last header write are in the records, not in the header.
    RebuildFreeChain(t.Data);
  }
  t.IsOpen = true;
}

// Nothing refers to the fragment: it was never a whole record, and the
// record count never included it.
void TableCutPartialRecord(DbTable& t) {
  if (t.ReadOnly) return;  // a reader leaves the file as it found it
  EngineCheck(t.Data.File.CutTrailingFragment(), t.Data, RecordCount(t.Data));
}

void TableAddIndex(DbTable& t, const std::string& file_name, KeyBuilder builder, int key_length) {
  auto entry = std::make_unique<IndexEntry>();
  entry->FileName = file_name.substr(0, MaxTableFileName);
  entry->Builder = std::move(builder);
  entry->KeyLength = static_cast<uint8_t>(key_length);
  t.Indexes.push_back(std::move(entry));
  ++t.IndexCount;
  IndexEntry& e = Entry(t, t.IndexCount);
  if (t.ReadOnly && t.CheckIndexesOnUse) {
    e.Attached = false;
    return;
  }
  Attach(t, e);
}

void TableClose(DbTable& t) {
  if (!t.IsOpen) return;
  CloseFile(t.Data);
  for (int i = 1; i <= t.IndexCount; ++i) CloseIndex(Entry(t, i).Index);
  t.IsOpen = false;
  // Closed by the shutdown of a fatal error, the table may hold half an
  // operation (a record written, its keys not yet): the mark stays, and the
  // next start rebuilds it.
  if (t.Marked && !ErrorRaised) RemoveOpenMark(t.FileName);
  t.Marked = false;
}

void TableFlush(DbTable& t) {
  for (int i = 1; i <= t.IndexCount; ++i) FlushIndex(Entry(t, i).Index);
  FlushFile(t.Data);
}

void TableGet(DbTable& t) { GetRec(t.Data, t.CurrentRecord, t.Buffer); }

void TablePut(DbTable& t) {
  WillChange(t, t.FileName);
  PutRec(t.Data, t.CurrentRecord, t.Buffer);
}

bool TableIsDeleted(const DbTable& t) { return DeletedLink(t.Buffer) != 0; }

void TableAdd(DbTable& t) {
  WillChange(t, t.FileName);
  SetDeletedLink(t.Buffer, 0);
  AddRec(t.Data, t.CurrentRecord, t.Buffer);
  // A refused duplicate pair cannot stop the addition: AddKey only clears Found.
  AddAllKeys(t);
}

void TableDelete(DbTable& t) {
  WillChange(t, t.FileName);
  DeleteRec(t.Data, t.CurrentRecord);
  for (int i = 1; i <= t.IndexCount; ++i) {
    BuildKey(t, i);
    int32_t record = t.CurrentRecord;
    DeleteKey(Entry(t, i).Index, record, t.CurrentKey);
  }
}

void TableUpdate(DbTable& t) {
  WillChange(t, t.FileName);
  if (t.IndexCount == 0) {
    TablePut(t);
    return;
  }
  // The old keys come from the stored record, so the new content waits aside.
  std::array<uint8_t, MaxRecordSize> work;
  std::memcpy(work.data(), t.Buffer, t.RecordSize);
  TableGet(t);
  std::vector<std::string> old_keys;
  for (int i = 1; i <= t.IndexCount; ++i) old_keys.push_back(BuildKey(t, i));

  std::memcpy(t.Buffer, work.data(), t.RecordSize);
  TablePut(t);
  for (int i = 1; i <= t.IndexCount; ++i) {
    BuildKey(t, i);
    std::string& old_key = old_keys[static_cast<size_t>(i - 1)];
    if (t.CurrentKey == old_key) continue;  // untouched, keeps its position
    IndexFile& x = Entry(t, i).Index;
    int32_t record = t.CurrentRecord;
    DeleteKey(x, record, old_key);
    AddKey(x, t.CurrentRecord, t.CurrentKey);
  }
}

void TableRebuild(DbTable& t) {
  WillChange(t, t.FileName);
  TableCutPartialRecord(t);
  for (int i = 1; i <= t.IndexCount; ++i) {
    IndexEntry& e = Entry(t, i);
    CloseIndex(e.Index);
    Erase_File(e.FileName);
    MakeIndex(e.Index, e.FileName, e.KeyLength, true);
  }
  TableFirst(t, 0);
  while (Found) {
    AddAllKeys(t);
    TableNext(t, 0);
  }
  TableFlush(t);
}

int32_t RecordCount(const DbTable& t) { return RecordCount(t.Data); }

int32_t LiveRecords(const DbTable& t) { return LiveRecords(t.Data); }

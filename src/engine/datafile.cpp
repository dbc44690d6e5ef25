#include "engine/datafile.h"

#include <cstring>

#include "engine/engine_internal.h"
#include "engine/freechain.h"
#include "engine/fileheader.h"
#include "engine/pagecache.h"
#include "platform/fatal_error.h"

bool Found = true;

namespace {
uint8_t scratch[ScratchSize];

// Record sizes of data files; index files have their own bounds.
uint16_t size_code(uint16_t record_size) {
  if (record_size > MaxRecordSize) return EngineCode::RecordTooLarge;
  if (record_size < MinRecordSize) return EngineCode::RecordTooSmall;
  return 0;
}

void clear_handle(DataFile& f) {
  f.FreeHead = -1;
  f.FreeCount = 0;
  f.RootPage = 0;
  f.RecordSize = 0;
  f.RecordCount = 0;
  f.Ahead.Reset();
}

// A free record taken for an addition gets its bytes behind the link first
// and its zero link last: a write cut short by a kill (at a page boundary of
// the system's cache) leaves the record free rather than live with the
// filler of a free record, and the repair at the next open rebuilds the chain.
void put_link_last(DataFile& f, int32_t n, const void* buffer) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  EngineCheck(f.File.WriteRecordBytes(n, DeletedLinkBytes, bytes + DeletedLinkBytes,
                                      static_cast<uint16_t>(f.RecordSize - DeletedLinkBytes)),
              f, n);
  EngineCheck(f.File.WriteRecordBytes(n, 0, bytes, DeletedLinkBytes), f, n);
  f.Ahead.Wrote(f.File, n, buffer);
}

void write_header(DataFile& f) {
  std::memset(scratch, 0, sizeof scratch);
  EncodeHeader(scratch, {f.FreeHead, f.FreeCount, f.RootPage, f.RecordSize});
  PutRec(f, 0, scratch);
}
}  // namespace

uint8_t* ScratchBuffer() { return scratch; }

void EngineCheck(uint16_t code, const DataFile& f, int32_t record) {
  if (code == 0) return;
  EngineError = code;
  Error_Location = 1;
  Engine_Error(f.File.Name(), record);
}

void InitEngine() {
  Found = true;
  EngineError = 0;
  ErrorRaised = false;
  std::memset(scratch, 0, sizeof scratch);
  ResetPageCache();
}

void WriteFreshHeader(DataFile& f, uint16_t record_size) {
  f.FreeHead = -1;
  f.FreeCount = 0;
  f.RootPage = 0;
  f.RecordSize = record_size;
  write_header(f);
  f.RecordCount = 1;
}

// The file is let go before the error is reported: the shutdown that follows
// must not write its header back.
void RefuseFile(DataFile& f, uint16_t code, int32_t record) {
  if (code == 0) return;
  f.File.Close();
  clear_handle(f);
  EngineCheck(code, f, record);
}

void ReportCutShort(DataFile& f, int32_t missing_record) {
  RefuseFile(f, DosCode::DiskReadError, missing_record);
}

void ReadHeader(DataFile& f, uint16_t record_size, uint16_t size_code) {
  RefuseFile(f, f.File.ReadStart(scratch, HeaderBytes));
  if (DecodeHeader(scratch).RecordSize != record_size) RefuseFile(f, size_code);
  RefuseFile(f, f.File.ReadRecord(0, scratch));
  const StoredHeader h = DecodeHeader(scratch);
  f.FreeHead = h.FreeHead;
  f.FreeCount = h.FreeCount;
  f.RootPage = h.RootPage;
  f.RecordSize = h.RecordSize;
  RefuseFile(f, f.File.RecordCount(f.RecordCount));
}

void MakeFile(DataFile& f, const std::string& name, uint16_t record_size) {
  EngineError = 0;
  clear_handle(f);
  if (f.File.Create(name, record_size) != 0) {
    Found = false;
    return;
  }
  EngineCheck(size_code(record_size), f, 0);
  WriteFreshHeader(f, record_size);
  Found = true;
}

void OpenFile(DataFile& f, const std::string& name, uint16_t record_size, FileAccess access) {
  clear_handle(f);
  EngineError = f.File.Open(name, record_size, access);
  Found = EngineError == 0;
  if (!Found) return;
  RefuseFile(f, size_code(record_size));
  ReadHeader(f, record_size, EngineCode::RecordSizeDiffers);
  // Files only grow (MakeFile writes a fresh header when it empties one), so
  // even a stale header never names a record past the end: such a file was cut short.
  if (f.FreeHead >= f.RecordCount) ReportCutShort(f, f.RecordCount);
  if (f.FreeCount >= f.RecordCount) ReportCutShort(f, f.RecordCount);
  if (access == FileAccess::ReadWrite && !FreeChainSound(f)) RebuildFreeChain(f);
}

void CloseFile(DataFile& f) {
  if (!f.File.IsOpen()) return;
  if (f.File.Access() == FileAccess::ReadWrite) write_header(f);
  f.Ahead.Reset();
  EngineCheck(f.File.Close(), f, 0);
}

void FlushFile(DataFile& f) {
  if (!f.File.IsOpen() || f.File.Access() == FileAccess::ReadOnly) return;
  write_header(f);
  EngineCheck(f.File.Commit(), f, 0);
}

void GetRec(DataFile& f, int32_t n, void* buffer) {
  if (!f.Ahead.Read(f.File, n, buffer)) EngineCheck(f.File.ReadRecord(n, buffer), f, n);
}

void PutRec(DataFile& f, int32_t n, const void* buffer) {
  EngineCheck(f.File.WriteRecord(n, buffer), f, n);
  f.Ahead.Wrote(f.File, n, buffer);
}

void PutRecords(DataFile& f, int32_t n, const void* const* buffers, int32_t count) {
  EngineCheck(f.File.WriteRecords(n, buffers, count), f, n);
  for (int32_t i = 0; i < count; ++i) f.Ahead.Wrote(f.File, n + i, buffers[i]);
}

int32_t TakeRecord(DataFile& f) {
  if (f.FreeHead == -1) return f.RecordCount++;
  int32_t n = f.FreeHead;
  GetRec(f, n, scratch);
  f.FreeHead = DeletedLink(scratch);
  f.FreeCount--;
  return n;
}

void AddRec(DataFile& f, int32_t& n, const void* buffer) {
  const bool reused = f.FreeHead != -1;
  n = TakeRecord(f);
  if (reused) {
    put_link_last(f, n, buffer);
  } else {
    PutRec(f, n, buffer);
  }
}

void DeleteRec(DataFile& f, int32_t n) {
  // The rest of the scratch buffer goes along: a free record's other bytes are not significant.
  SetDeletedLink(scratch, f.FreeHead);
  PutRec(f, n, scratch);
  f.FreeHead = n;
  f.FreeCount++;
}

int32_t RecordCount(const DataFile& f) { return f.RecordCount; }

int32_t LiveRecords(const DataFile& f) { return f.RecordCount - f.FreeCount - 1; }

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
uint16_t size_code(uint16_t recordSize) {
  if (recordSize > MaxRecordSize) return EngineCode::RecordTooLarge;
  if (recordSize < MinRecordSize) return EngineCode::RecordTooSmall;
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

void write_header(DataFile& f) {
  std::memset(scratch, 0, sizeof scratch);
  Encode_Header(scratch, {f.FreeHead, f.FreeCount, f.RootPage, f.RecordSize});
  PutRec(f, 0, scratch);
}
}  // namespace

uint8_t* Scratch_Buffer() { return scratch; }

void Engine_Check(uint16_t code, const DataFile& f, int32_t record) {
  if (code == 0) return;
  EngineError = code;
  Error_Location = 1;
  Engine_Error(f.file.Name(), record);
}

void InitEngine() {
  Found = true;
  EngineError = 0;
  ErrorRaised = false;
  std::memset(scratch, 0, sizeof scratch);
  Reset_Page_Cache();
}

void Write_Fresh_Header(DataFile& f, uint16_t recordSize) {
  f.FreeHead = -1;
  f.FreeCount = 0;
  f.RootPage = 0;
  f.RecordSize = recordSize;
  write_header(f);
  f.RecordCount = 1;
}

// The file is let go before the error is reported: the shutdown that follows
// must not write its header back.
void Refuse_File(DataFile& f, uint16_t code, int32_t record) {
  if (code == 0) return;
  f.file.Close();
  clear_handle(f);
  Engine_Check(code, f, record);
}

void Report_Cut_Short(DataFile& f, int32_t missingRecord) {
  Refuse_File(f, DosCode::DiskReadError, missingRecord);
}

void Read_Header(DataFile& f, uint16_t recordSize, uint16_t sizeCode) {
  Refuse_File(f, f.file.ReadStart(scratch, HeaderBytes));
  if (Decode_Header(scratch).RecordSize != recordSize) Refuse_File(f, sizeCode);
  Refuse_File(f, f.file.ReadRecord(0, scratch));
  const StoredHeader h = Decode_Header(scratch);
  f.FreeHead = h.FreeHead;
  f.FreeCount = h.FreeCount;
  f.RootPage = h.RootPage;
  f.RecordSize = h.RecordSize;
  Refuse_File(f, f.file.RecordCount(f.RecordCount));
}

void MakeFile(DataFile& f, const std::string& name, uint16_t recordSize) {
  EngineError = 0;
  clear_handle(f);
  if (f.file.Create(name, recordSize) != 0) {
    Found = false;
    return;
  }
  Engine_Check(size_code(recordSize), f, 0);
  Write_Fresh_Header(f, recordSize);
  Found = true;
}

void OpenFile(DataFile& f, const std::string& name, uint16_t recordSize, FileAccess access) {
  clear_handle(f);
  EngineError = f.file.Open(name, recordSize, access);
  Found = EngineError == 0;
  if (!Found) return;
  Refuse_File(f, size_code(recordSize));
  Read_Header(f, recordSize, EngineCode::RecordSizeDiffers);
  // Files only grow (MakeFile writes a fresh header when it empties one), so
  // even a stale header never names a record past the end: such a file was cut short.
  if (f.FreeHead >= f.RecordCount) Report_Cut_Short(f, f.RecordCount);
  if (f.FreeCount >= f.RecordCount) Report_Cut_Short(f, f.RecordCount);
  if (access == FileAccess::ReadWrite && !Free_Chain_Sound(f)) Rebuild_Free_Chain(f);
}

void CloseFile(DataFile& f) {
  if (!f.file.IsOpen()) return;
  if (f.file.Access() == FileAccess::ReadWrite) write_header(f);
  f.Ahead.Reset();
  Engine_Check(f.file.Close(), f, 0);
}

void FlushFile(DataFile& f) {
  if (!f.file.IsOpen() || f.file.Access() == FileAccess::ReadOnly) return;
  write_header(f);
  Engine_Check(f.file.Commit(), f, 0);
}

void GetRec(DataFile& f, int32_t n, void* buffer) {
  if (!f.Ahead.Read(f.file, n, buffer)) Engine_Check(f.file.ReadRecord(n, buffer), f, n);
}

void PutRec(DataFile& f, int32_t n, const void* buffer) {
  Engine_Check(f.file.WriteRecord(n, buffer), f, n);
  f.Ahead.Wrote(f.file, n, buffer);
}

void Put_Records(DataFile& f, int32_t n, const void* const* buffers, int32_t count) {
  Engine_Check(f.file.WriteRecords(n, buffers, count), f, n);
  for (int32_t i = 0; i < count; ++i) f.Ahead.Wrote(f.file, n + i, buffers[i]);
}

int32_t Take_Record(DataFile& f) {
  if (f.FreeHead == -1) return f.RecordCount++;
  int32_t n = f.FreeHead;
  GetRec(f, n, scratch);
  f.FreeHead = Deleted_Link(scratch);
  f.FreeCount--;
  return n;
}

void AddRec(DataFile& f, int32_t& n, const void* buffer) {
  n = Take_Record(f);
  PutRec(f, n, buffer);
}

void DeleteRec(DataFile& f, int32_t n) {
  // The rest of the scratch buffer goes along: a free record's other bytes are not significant.
  Set_Deleted_Link(scratch, f.FreeHead);
  PutRec(f, n, scratch);
  f.FreeHead = n;
  f.FreeCount++;
}

int32_t RecordCount(const DataFile& f) { return f.RecordCount; }

int32_t LiveRecords(const DataFile& f) { return f.RecordCount - f.FreeCount - 1; }

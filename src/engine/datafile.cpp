#include "engine/datafile.h"

#include <cstring>

#include "engine/engine_internal.h"
#include "engine/freechain.h"
#include "engine/le.h"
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
}

void write_header(DataFile& f) {
  std::memset(scratch, 0, sizeof scratch);
  Encode_Header(scratch, f.FreeHead, f.FreeCount, f.RootPage, f.RecordSize);
  PutRec(f, 0, scratch);
}
}  // namespace

uint8_t* Scratch_Buffer() { return scratch; }

void Encode_Header(uint8_t* bytes, int32_t freeHead, int32_t freeCount, int32_t rootPage, uint16_t recordSize) {
  Put_I32(bytes, freeHead);
  Put_I32(bytes + 4, freeCount);
  Put_I32(bytes + 8, rootPage);
  Put_U16(bytes + 12, recordSize);
}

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

void Read_Header(DataFile& f, uint16_t recordSize, uint16_t sizeCode) {
  Engine_Check(f.file.ReadStart(scratch, HeaderBytes), f, 0);
  if (Get_U16(scratch + 12) != recordSize) Engine_Check(sizeCode, f, 0);
  GetRec(f, 0, scratch);
  f.FreeHead = Get_I32(scratch);
  f.FreeCount = Get_I32(scratch + 4);
  f.RootPage = Get_I32(scratch + 8);
  f.RecordSize = Get_U16(scratch + 12);
  Engine_Check(f.file.RecordCount(f.RecordCount), f, 0);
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

void OpenFile(DataFile& f, const std::string& name, uint16_t recordSize) {
  clear_handle(f);
  EngineError = f.file.Open(name, recordSize);
  Found = EngineError == 0;
  if (!Found) return;
  Engine_Check(size_code(recordSize), f, 0);
  Read_Header(f, recordSize, EngineCode::RecordSizeDiffers);
  if (!Free_Chain_Sound(f)) Rebuild_Free_Chain(f);
}

void CloseFile(DataFile& f) {
  write_header(f);
  Engine_Check(f.file.Close(), f, 0);
}

void FlushFile(DataFile& f) {
  write_header(f);
  Engine_Check(f.file.Commit(), f, 0);
}

void GetRec(DataFile& f, int32_t n, void* buffer) { Engine_Check(f.file.ReadRecord(n, buffer), f, n); }

void PutRec(DataFile& f, int32_t n, const void* buffer) { Engine_Check(f.file.WriteRecord(n, buffer), f, n); }

int32_t Take_Record(DataFile& f) {
  if (f.FreeHead == -1) return f.RecordCount++;
  int32_t n = f.FreeHead;
  GetRec(f, n, scratch);
  f.FreeHead = Get_I32(scratch);
  f.FreeCount--;
  return n;
}

void AddRec(DataFile& f, int32_t& n, const void* buffer) {
  n = Take_Record(f);
  PutRec(f, n, buffer);
}

void DeleteRec(DataFile& f, int32_t n) {
  // The rest of the scratch buffer goes along: a free record's other bytes are not significant.
  Put_I32(scratch, f.FreeHead);
  PutRec(f, n, scratch);
  f.FreeHead = n;
  f.FreeCount++;
}

int32_t RecordCount(const DataFile& f) { return f.RecordCount; }

int32_t LiveRecords(const DataFile& f) { return f.RecordCount - f.FreeCount - 1; }

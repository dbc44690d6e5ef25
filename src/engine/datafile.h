#pragma once
// Data files: fixed-length records addressed by number, record 0 a header,
// deleted records chained into a free list that later additions reuse (the
// stored form is written down once, in fileheader.h).
// Index files (indexfile.h) store their pages in the same kind of file.
// Every failure ends the program through the engine's fatal-error path
// (Engine_Error); callers test only the Found flag where it is set.
#include <cstdint>
#include <string>

#include "engine/readahead.h"
#include "platform/dosfile.h"
#include "platform/error_codes.h"  // EngineCode

// Result flag of the last search, step or open (shared by the layers above).
extern bool Found;

constexpr uint16_t MinRecordSize = 14;
constexpr uint16_t MaxRecordSize = 4000;
// One work buffer for headers and free-chain links: the largest index page plus slack.
constexpr int ScratchSize = 4430;

// The in-memory handle of an open data file. The header fields are the
// authoritative copy while the file is open; record 0 is rewritten only by
// FlushFile and CloseFile.
struct DataFile {
  DosFile File;
  int32_t FreeHead = -1;
  int32_t FreeCount = 0;
  int32_t RootPage = 0;
  uint16_t RecordSize = 0;
  // Records in the file including the header.
  int32_t RecordCount = 0;
  ReadAhead Ahead;
};

// Engine start: Found := true, no error pending, page cache and scratch buffer cleared.
void InitEngine();

// Creates (or empties) the file with a fresh header; Found := whether it could be created.
void MakeFile(DataFile& f, const std::string& name, uint16_t record_size);
// Opens an existing file and reads its header; Found := whether it could be
// opened. A file opened ReadOnly is never written: its header is not written
// back and an unsound free chain is left as it is (only additions use it).
void OpenFile(DataFile& f, const std::string& name, uint16_t record_size,
              FileAccess access = FileAccess::ReadWrite);
void CloseFile(DataFile& f);
// Writes the header and commits the file to disk; the file stays open.
void FlushFile(DataFile& f);

// Record numbers 1 .. RecordCount - 1; buffers hold RecordSize bytes.
void GetRec(DataFile& f, int32_t n, void* buffer);
void PutRec(DataFile& f, int32_t n, const void* buffer);
// Records n .. n + count - 1, one buffer each, written as one (a write-back
// of consecutive index pages); a failure is reported with record n.
void PutRecords(DataFile& f, int32_t n, const void* const* buffers, int32_t count);
// Stores the buffer in the record freed last, or appends it; n := its number.
void AddRec(DataFile& f, int32_t& n, const void* buffer);
// Puts record n at the head of the free chain.
void DeleteRec(DataFile& f, int32_t n);

// Records in the file including the header.
int32_t RecordCount(const DataFile& f);
// RecordCount - FreeCount - 1.
int32_t LiveRecords(const DataFile& f);

// A file shorter than what it holds (cut short): closed unchanged, then
// reported as code 100 with the first record that is missing.
void ReportCutShort(DataFile& f, int32_t missing_record);

// The fatal-error path: EngineError := code, then the error report and halt.
// For code 0 nothing happens.
void EngineCheck(uint16_t code, const DataFile& f, int32_t record);

#pragma once
// Pieces of the data-file layer that the index layer and the checking
// code share; not for use outside src/engine.
#include <cstdint>
#include <string>

#include "engine/datafile.h"

// The one work buffer for headers and free-chain links (ScratchSize bytes).
uint8_t* Scratch_Buffer();

// Header record (record 0), the first 14 bytes; the rest of the record is zero:
//   0  int32  FreeHead   first free record, -1 when none
//   4  int32  FreeCount  records in the free chain
//   8  int32  RootPage   root page of an index file, 0 otherwise / when empty
//  12  uint16 RecordSize the record size the file was made with
constexpr int HeaderBytes = 14;
void Encode_Header(uint8_t* bytes, int32_t freeHead, int32_t freeCount, int32_t rootPage, uint16_t recordSize);

// The steps common to OpenFile and OpenIndex after a successful open: read the
// header into the handle and take RecordCount from the file size. A stored
// record size other than the one asked for is reported with sizeCode (1003 /
// 1004) before record 0 is read whole, so a file shorter than one record of
// the wrong size still names the true cause.
void Read_Header(DataFile& f, uint16_t recordSize, uint16_t sizeCode);
// Writes a fresh header (empty free chain) and sets RecordCount := 1.
void Write_Fresh_Header(DataFile& f, uint16_t recordSize);
// The record number AddRec would use, taken from the free chain or appended,
// without writing the record.
int32_t Take_Record(DataFile& f);

#pragma once
// Read-only access to the stored form of data and index files, for checking
// tools: the header as it is on disk (fileheader.h), raw records, and decoded
// index pages (page.h). Files are opened for reading only, so a database on
// read-only media or of another owner can be checked. Reads go straight to
// the file; pages still waiting in the page cache are not seen, so flush an
// index before checking it while it is open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/datafile.h"
#include "engine/fileheader.h"
#include "engine/indexfile.h"

struct PageEntry {
  int32_t RecordRef = 0;
  int32_t ChildPage = 0;
  std::string Key;
};

// One decoded index page; Entries holds ItemCount entries (entry 1 is Entries[0]).
struct IndexPage {
  uint8_t ItemCount = 0;
  int32_t LeftChild = 0;
  std::vector<PageEntry> Entries;
};

// A file opened for checking only. Open returns a DOS result code (or 0);
// nothing here ends the program: every failure is returned.
class StoredFile {
 public:
  // recordSize 0: take it from the stored header (bytes 12..13 of the file).
  uint16_t Open(const std::string& name, uint16_t record_size = 0);
  uint16_t ReadHeader(StoredHeader& header);
  // Complete records in the file, header included.
  int32_t RecordCount() const { return record_count_; }
  uint16_t RecordSize() const { return record_size_; }
  // Raw record n (RecordSize bytes).
  uint16_t ReadRecord(int32_t n, std::vector<uint8_t>& bytes);
  // Up to count whole records from record n into buffer in one call; got := how many.
  uint16_t ReadRecords(int32_t n, void* buffer, int32_t count, int32_t& got) {
    return file_.ReadRecords(n, buffer, count, got);
  }
  // The DeletedLink (first 4 bytes) of record n.
  uint16_t ReadLink(int32_t n, int32_t& link);
  // Index page n of an index with key length L (L is fixed by the page size,
  // see KeyLengthOf). A stored ItemCount above 64 is returned as is, with no
  // entries decoded beyond 64.
  uint16_t ReadPage(int32_t n, int key_length, IndexPage& page);
  const DosFile& File() const { return file_; }

 private:
  DosFile file_;
  uint16_t record_size_ = 0;
  int32_t record_count_ = 0;
};

// The key length whose page size is recordSize, or 0 when there is none.
int KeyLengthOf(uint16_t record_size);
// Decodes one page image of key length L.
IndexPage DecodePage(const uint8_t* bytes, int key_length);

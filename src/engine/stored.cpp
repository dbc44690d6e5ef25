/*
 * Opens a file under a given or header-supplied record size, which then sizes each record buffer
 * and limits the key lengths a page may be decoded with.
 */
#include "engine/stored.h"

#include "engine/page.h"

uint16_t StoredFile::Open(const std::string& name, uint16_t record_size) {
  record_size_ = 0;
  record_count_ = 0;
  if (record_size == 0) {
    // The record size is in the header itself.
    uint8_t head[HeaderBytes];
    if (uint16_t code = file_.Open(name, HeaderBytes, FileAccess::ReadOnly)) return code;
    if (uint16_t code = file_.ReadStart(head, HeaderBytes)) return code;
    record_size = DecodeHeader(head).RecordSize;
    if (record_size == 0) return DosCode::DiskReadError;
  }
  if (uint16_t code = file_.Open(name, record_size, FileAccess::ReadOnly)) return code;
  record_size_ = record_size;
  return file_.RecordCount(record_count_);
}

uint16_t StoredFile::ReadHeader(StoredHeader& header) {
  std::vector<uint8_t> bytes;
  uint16_t code = ReadRecord(0, bytes);
  if (code == 0) header = DecodeHeader(bytes.data());
  return code;
}

uint16_t StoredFile::ReadRecord(int32_t n, std::vector<uint8_t>& bytes) {
  // At least HeaderBytes long, so decoding a header or link from a shorter record stays inside the
  // buffer and finds zeros.
  bytes.assign(record_size_ < HeaderBytes ? HeaderBytes : record_size_, 0);
  return file_.ReadRecord(n, bytes.data());
}

uint16_t StoredFile::ReadLink(int32_t n, int32_t& link) {
  std::vector<uint8_t> bytes;
  uint16_t code = ReadRecord(n, bytes);
  link = code == 0 ? DeletedLink(bytes.data()) : 0;
  return code;
}

uint16_t StoredFile::ReadPage(int32_t n, int key_length, IndexPage& page) {
  // Keeps all 64 entry positions inside the record; a record size of 0, as before a successful
  // Open, is refused here too.
  if (key_length < 1 || key_length > MaxKeyLength || PageSize(key_length) > record_size_)
    return DosCode::DiskReadError;
  std::vector<uint8_t> bytes;
  uint16_t code = ReadRecord(n, bytes);
  if (code == 0) page = DecodePage(bytes.data(), key_length);
  return code;
}

int KeyLengthOf(uint16_t record_size) {
  // Page size grows by 64 per key byte, so at most one length fits: 645 gives 1, 709 gives 2, 700
  // gives 0.
  for (int l = 1; l <= MaxKeyLength; l++)
    if (PageSize(l) == record_size) return l;
  return 0;
}

IndexPage DecodePage(const uint8_t* bytes, int key_length) {
  PageView view(const_cast<uint8_t*>(bytes), key_length);
  IndexPage page;
  page.ItemCount = bytes[0];
  page.LeftChild = view.Left();
  // A stored count of 200 stays in ItemCount but yields 64 entries, so loops must be bounded by
  // Entries.size().
  int n = page.ItemCount < PageEntries ? page.ItemCount : PageEntries;
  for (int i = 1; i <= n; i++) page.Entries.push_back({view.Ref(i), view.Child(i), view.Key(i)});
  return page;
}

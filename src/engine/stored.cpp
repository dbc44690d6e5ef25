/*
 * Opens a stored file read-only, reads its records and turns index page bytes into IndexPage
 * values. Open must succeed first, because it sets the record size by which later reads size their
 * buffers. ReadHeader, ReadLink and ReadPage get their bytes from ReadRecord and decode them only
 * when its code is 0.
 */
#include "engine/stored.h"

#include "engine/page.h"

uint16_t StoredFile::Open(const std::string& name, uint16_t recordSize) {
  recordSize_ = 0;
  recordCount_ = 0;
  if (recordSize == 0) {
    // The record size is in the header itself.
    uint8_t head[HeaderBytes];
    if (uint16_t code = file_.Open(name, HeaderBytes, FileAccess::ReadOnly)) return code;
    if (uint16_t code = file_.ReadStart(head, HeaderBytes)) return code;
    recordSize = Decode_Header(head).RecordSize;
    if (recordSize == 0) return DosCode::DiskReadError;
  }
  // Opened again with the real record size; the first Open used HeaderBytes only to reach the
  // header.
  if (uint16_t code = file_.Open(name, recordSize, FileAccess::ReadOnly)) return code;
  recordSize_ = recordSize;
  return file_.RecordCount(recordCount_);
}

uint16_t StoredFile::ReadHeader(StoredHeader& header) {
  std::vector<uint8_t> bytes;
  uint16_t code = ReadRecord(0, bytes);
  if (code == 0) header = Decode_Header(bytes.data());
  return code;
}

uint16_t StoredFile::ReadRecord(int32_t n, std::vector<uint8_t>& bytes) {
  bytes.assign(recordSize_ < HeaderBytes ? HeaderBytes : recordSize_, 0);
  return file_.ReadRecord(n, bytes.data());
}

uint16_t StoredFile::ReadLink(int32_t n, int32_t& link) {
  std::vector<uint8_t> bytes;
  uint16_t code = ReadRecord(n, bytes);
  link = code == 0 ? Deleted_Link(bytes.data()) : 0;
  return code;
}

uint16_t StoredFile::ReadPage(int32_t n, int keyLength, IndexPage& page) {
  // A page larger than the record would make the decoding run past the buffer.
  if (keyLength < 1 || keyLength > MaxKeyLength || PageSize(keyLength) > recordSize_)
    return DosCode::DiskReadError;
  std::vector<uint8_t> bytes;
  uint16_t code = ReadRecord(n, bytes);
  if (code == 0) page = Decode_Page(bytes.data(), keyLength);
  return code;
}

int KeyLengthOf(uint16_t recordSize) {
  // Page sizes are 5 + 64 x (L + 9), so 1221 gives L = 10, while 1222 matches no length and gives
  // 0.
  for (int L = 1; L <= MaxKeyLength; L++)
    if (PageSize(L) == recordSize) return L;
  return 0;
}

IndexPage Decode_Page(const uint8_t* bytes, int keyLength) {
  PageView view(const_cast<uint8_t*>(bytes), keyLength);
  IndexPage page;
  page.ItemCount = bytes[0];
  page.LeftChild = view.Left();
  int n = page.ItemCount < PageEntries ? page.ItemCount : PageEntries;
  for (int i = 1; i <= n; i++) page.Entries.push_back({view.Ref(i), view.Child(i), view.Key(i)});
  return page;
}

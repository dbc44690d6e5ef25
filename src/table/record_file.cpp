#include "table/record_file.h"

#include <sys/stat.h>

#include <vector>

#include "engine/fileheader.h"
#include "engine/stored.h"
#include "platform/filename.h"

namespace {

// Files below this size are never judged by their allocated blocks: small
// files may sit in a file system's inline area and report none.
constexpr off_t kHoleCheckFrom = off_t{1} << 20;

std::string kind_fault(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is een map";
  if (S_ISFIFO(st.st_mode)) return "is een pijp (FIFO), geen bestand";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is een apparaat, geen bestand";
  if (!S_ISREG(st.st_mode)) return "is geen gewoon bestand";
  return "";
}

// A file written record by record has its blocks; one mostly of holes was
// made longer than what was ever written into it.
bool mostly_holes(const struct stat& st) {
  return st.st_size >= kHoleCheckFrom && static_cast<off_t>(st.st_blocks) * 512 < st.st_size / 2;
}

}  // namespace

std::string NotARecordFile(const std::string& path) {
  const std::string resolved = Resolve_File_Name(path);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0) return "";  // not there or not readable: the open says which
  if (std::string fault = kind_fault(st); !fault.empty()) return fault;
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size == 0) return "bestand is leeg";
  StoredFile f;
  std::vector<uint8_t> bytes;
  if (size < HeaderBytes || f.Open(path, HeaderBytes) != 0 || f.ReadRecord(0, bytes) != 0)
    return size < HeaderBytes ? "geen gegevensbestand van dit systeem (te kort voor een kop)" : "";
  // The header record of a file of this system is zero after its fields.
  const StoredHeader h = DecodeHeader(bytes.data());
  bool fits = h.RecordSize >= MinRecordSize && h.RecordSize <= PageSize(MaxKeyLength) && size >= h.RecordSize &&
              h.FreeHead >= -1 && h.FreeCount >= 0 && h.RootPage >= 0 && f.Open(path, h.RecordSize) == 0 &&
              f.ReadRecord(0, bytes) == 0;
  for (size_t i = HeaderBytes; fits && i < bytes.size(); ++i) fits = bytes[i] == 0;
  if (!fits) return "geen gegevensbestand van dit systeem (de kop past bij geen recordbestand)";
  const uint64_t records = size / h.RecordSize;
  if (records > uint64_t{INT32_MAX}) return "te groot voor een recordbestand (" + std::to_string(size) + " bytes)";
  if (static_cast<uint64_t>(h.FreeCount) >= records || h.FreeHead >= static_cast<int64_t>(records))
    return "de grootte (" + std::to_string(records) + " records) past niet bij de kop (" +
           std::to_string(h.FreeCount) + " vrije records): bestand afgekapt";
  if (mostly_holes(st))
    return "de grootte (" + std::to_string(size) + " bytes) past niet bij de inhoud: het bestand bestaat grotendeels uit gaten";
  return "";
}

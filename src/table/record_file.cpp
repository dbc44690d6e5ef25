#include "table/record_file.h"

#include <filesystem>
#include <vector>

#include "engine/fileheader.h"
#include "engine/stored.h"
#include "platform/filename.h"

std::string Not_A_Record_File(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string resolved = Resolve_File_Name(path);
  std::error_code ec;
  if (fs::is_directory(resolved, ec)) return "is een map";
  const auto size = fs::file_size(resolved, ec);
  if (ec) return "";  // not there or not readable: the open says which
  if (size == 0) return "bestand is leeg";
  StoredFile f;
  std::vector<uint8_t> bytes;
  if (size < HeaderBytes || f.Open(path, HeaderBytes) != 0 || f.ReadRecord(0, bytes) != 0)
    return size < HeaderBytes ? "geen gegevensbestand van dit systeem (te kort voor een kop)" : "";
  // The header record of a file of this system is zero after its fields.
  const StoredHeader h = Decode_Header(bytes.data());
  bool fits = h.RecordSize >= MinRecordSize && h.RecordSize <= PageSize(MaxKeyLength) && size >= h.RecordSize &&
              h.FreeHead >= -1 && h.FreeCount >= 0 && h.RootPage >= 0 && f.Open(path, h.RecordSize) == 0 &&
              f.ReadRecord(0, bytes) == 0;
  for (size_t i = HeaderBytes; fits && i < bytes.size(); ++i) fits = bytes[i] == 0;
  return fits ? "" : "geen gegevensbestand van dit systeem (de kop past bij geen recordbestand)";
}

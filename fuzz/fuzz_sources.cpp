// The import's source files: the input is split at 0x00 bytes into the six
// files, which are read and checked as the import does.
#include "exchange/source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SourceTexts files;
  size_t file = 0, from = 0;
  for (size_t i = 0; i <= size && file < std::size(SourceFiles); ++i) {
    if (i == size || data[i] == 0) {
      files[SourceFiles[file++]] = std::string(reinterpret_cast<const char*>(data) + from, i - from);
      from = i + 1;
    }
  }
  SourceDatabase db;
  if (ReadSources(files, db).empty()) {
    std::vector<std::string> faults;
    WriteSources(db, faults);
  }
  return 0;
}

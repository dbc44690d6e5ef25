// A data file of any content: opened, every record read, then changed by
// additions and deletions and closed, as the table layer would.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint16_t Size = 20;
  const std::string path = FuzzFile("f.dta", data, size);
  DataFile f;
  FuzzEngineRun(
      [&] {
        OpenFile(f, path, Size);
        if (!Found) return;
        uint8_t rec[Size] = {};
        for (int32_t n = 1; n < RecordCount(f) && n < 4096; ++n) GetRec(f, n, rec);
        // The input's last bytes choose the changes: delete record b, or add one.
        for (size_t i = size > 8 ? size - 8 : 0; i < size; ++i) {
          const int32_t n = data[i] % (RecordCount(f) + 1);
          if (n >= 1 && n < RecordCount(f) && data[i] & 1) {
            DeleteRec(f, n);
          } else {
            int32_t added = 0;
            AddRec(f, added, rec);
          }
        }
        CloseFile(f);
      },
      [&] { CloseFile(f); });
  return 0;
}

// An index file of any content (its header given the page size of key length
// 4, so the tree itself is what is tried): looked at as the table layer does
// at open, walked both ways, searched, and changed by additions and deletions.
#include <string>

#include "engine/fileheader.h"
#include "engine/indexfile.h"
#include "engine/storedcheck.h"
#include "fuzz_support.h"

namespace {
constexpr int L = 4;
constexpr int StepLimit = 20000;  // a walk through a sound tree of this file ends well before

std::string key_at(const uint8_t* b) { return std::string(reinterpret_cast<const char*>(b), L); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= HeaderBytes) {
    uint8_t h[HeaderBytes];
    std::copy(bytes.begin(), bytes.begin() + HeaderBytes, h);
    StoredHeader header = DecodeHeader(h);
    header.RecordSize = PageSize(L);
    EncodeHeader(h, header);
    std::copy(h, h + HeaderBytes, bytes.begin());
  }
  const std::string path = FuzzFile("f.idx", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  InspectIndex(path, L, 100, 1000);
  IndexFile x;
  FuzzEngineRun(
      [&] {
        OpenIndex(x, path, L, true);
        if (!Found) return;
        int32_t r = 0;
        std::string k;
        for (int i = 0; i < StepLimit && (NextKey(x, r, k), Found); ++i) {
        }
        RewindKey(x);
        for (int i = 0; i < StepLimit && (PrevKey(x, r, k), Found); ++i) {
        }
        // The input's tail: 5-byte operations, a kind byte and a key.
        for (size_t at = size >= 60 ? size - 60 : 0; at + 5 <= size; at += 5) {
          std::string key = key_at(data + at + 1);
          int32_t rec = data[at] >> 1;
          switch (data[at] % 3) {
            case 0: AddKey(x, rec, key); break;
            case 1: DeleteKey(x, rec, key); break;
            default: SearchKey(x, rec, key); break;
          }
        }
        CloseIndex(x);
      },
      [&] { CloseIndex(x); });
  return 0;
}

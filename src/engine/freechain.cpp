#include "engine/freechain.h"

#include <vector>

#include "engine/engine_internal.h"
#include "engine/le.h"

bool Free_Chain_Sound(DataFile& f) {
  if (f.FreeCount < 0 || f.FreeCount >= f.RecordCount) return false;
  std::vector<bool> seen(static_cast<size_t>(f.RecordCount), false);
  uint8_t* scratch = Scratch_Buffer();
  int32_t members = 0;
  for (int32_t n = f.FreeHead; n != -1;) {
    // A live record carries 0 in its link, so it fails the range test as record 0 does.
    if (n < 1 || n >= f.RecordCount || seen[n] || members == f.FreeCount) return false;
    seen[n] = true;
    members++;
    GetRec(f, n, scratch);
    n = Get_I32(scratch);
  }
  return members == f.FreeCount;
}

void Rebuild_Free_Chain(DataFile& f) {
  uint8_t* scratch = Scratch_Buffer();
  int32_t head = -1;
  int32_t count = 0;
  // Walking down and pushing each free record leaves them chained upwards
  // from the lowest one.
  for (int32_t n = f.RecordCount - 1; n >= 1; n--) {
    GetRec(f, n, scratch);
    int32_t link = Get_I32(scratch);
    if (link == 0) continue;
    if (link != head) {
      Put_I32(scratch, head);
      PutRec(f, n, scratch);
    }
    head = n;
    count++;
  }
  f.FreeHead = head;
  f.FreeCount = count;
}

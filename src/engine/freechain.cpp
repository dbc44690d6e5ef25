/*
 * Checks a file's chain of deleted records and builds it anew from the records' own link words.
 * The walk judges each number before reading that record and gets links through a callback, so it
 * touches no file itself. Both file-level functions overwrite the shared scratch buffer.
 */
#include "engine/freechain.h"

#include "engine/engine_internal.h"
#include "engine/fileheader.h"

ChainWalk WalkFreeChain(int32_t head, int32_t record_count, int32_t limit, const LinkReader& read) {
  ChainWalk w;
  std::vector<bool> seen(static_cast<size_t>(record_count > 0 ? record_count : 0), false);
  auto stop = [&w](ChainEnd end, int32_t link) {
    w.End = end;
    w.Link = link;
    return w;
  };
  for (int32_t n = head; n != -1;) {
    // A live record carries 0 in its link; record 0 (the header) is no member either.
    if (n == 0 && w.From != 0) return stop(ChainEnd::LiveRecord, n);
    if (n < 1 || n >= record_count) return stop(ChainEnd::OutOfRange, n);
    if (seen[static_cast<size_t>(n)]) return stop(ChainEnd::Cycle, n);
    // With limit 2, a third member ends the walk here unread, while two members followed by -1 are
    // Complete.
    if (static_cast<int32_t>(w.Members.size()) == limit) return stop(ChainEnd::TooLong, n);
    seen[static_cast<size_t>(n)] = true;
    w.Members.push_back(n);
    w.From = n;
    // The first argument is a copy, so the callback can replace n with the next link.
    if (uint16_t code = read(n, n); code != 0) {
      w.Code = code;
      return stop(ChainEnd::Unreadable, 0);
    }
  }
  return w;
}

bool FreeChainSound(DataFile& f) {
  if (f.FreeCount < 0 || f.FreeCount >= f.RecordCount) return false;
  uint8_t* scratch = ScratchBuffer();
  const ChainWalk w = WalkFreeChain(f.FreeHead, f.RecordCount, f.FreeCount, [&](int32_t n, int32_t& link) {
    GetRec(f, n, scratch);
    link = DeletedLink(scratch);
    return uint16_t{0};
  });
  // A chain longer than FreeCount has already ended as TooLong; the size test catches a shorter
  // one.
  return w.End == ChainEnd::Complete && static_cast<int32_t>(w.Members.size()) == f.FreeCount;
}

void RebuildFreeChain(DataFile& f) {
  uint8_t* scratch = ScratchBuffer();
  int32_t head = -1;
  int32_t count = 0;
  // Walking down and pushing each free record leaves them chained upwards
  // from the lowest one.
  for (int32_t n = f.RecordCount - 1; n >= 1; n--) {
    GetRec(f, n, scratch);
    int32_t link = DeletedLink(scratch);
    if (link == 0) continue;
    // With 2 and 5 free, 5 must link to -1 and 2 to 5; links already right are not rewritten.
    if (link != head) {
      SetDeletedLink(scratch, head);
      PutRec(f, n, scratch);
    }
    head = n;
    count++;
  }
  f.FreeHead = head;
  f.FreeCount = count;
}

// The check of a stored index tree reads the file whole or one page at a
// time, and keeps the entries or only counts them: every way must find the
// same problems in the same order, and the same entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/indexfile.h"
#include "engine/le.h"
#include "engine/page.h"
#include "engine/storedcheck.h"
#include "engine_fixture.h"

namespace {

constexpr int L = 4;
constexpr size_t P = PageSize(L);

// 300 keys over three levels, then 150..229 deleted, so pages were merged
// and some are on the free chain.
class StoredCheck : public EngineTest {
 protected:
  // Builds the index once and keeps its bytes in sound_. Records carry the same number as their
  // key, so 220 entries remain: 1 to 149 and 230 to 300.
  void SetUp() override {
    EngineTest::SetUp();
    IndexFile x;
    MakeIndex(x, Path("c.idx"), L, true);
    for (int i = 1; i <= 300; i++) {
      std::string k = K(i);
      AddKey(x, i, k);
    }
    for (int i = 150; i < 230; i++) {
      std::string k = K(i);
      int32_t r = i;
      DeleteKey(x, r, k);
    }
    // Closed before the bytes are read, so that they include pages still held in the cache.
    CloseIndex(x);
    sound_ = FileBytes("c.idx");
  }

  TreeCheck Check(const std::vector<uint8_t>& bytes, TreeWalkOptions how) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // StoredFile opens the same path.
    std::ofstream(Path("c.idx"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    StoredFile f;
    StoredHeader h;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(f.Open(Path("c.idx")), 0);
    EXPECT_EQ(f.ReadHeader(h), 0);
    return CheckIndexTree(f, h, L, true, how);
  }

  std::vector<uint8_t> sound_;
};

TEST_F(StoredCheck, WholeFileAndPageByPageFindTheSameProblemsAndEntries) {
  // The header keeps the root's page number at byte 8 and the head of the free chain at byte 0.
  auto root = [](std::vector<uint8_t>& b) { return GetI32(&b[8]); };
  // Page n starts at n * P, the header filling the place of page 0. The view points into the
  // bytes, so setting a child or count damages them directly.
  auto page = [](std::vector<uint8_t>& b, int32_t n) { return PageView(&b[n * P], L); };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"sound", [](std::vector<uint8_t>&) {}},
      {"two entries swapped in the root",
       [&](std::vector<uint8_t>& b) {
         PageView r = page(b, root(b));
         // Swaps the keys alone; children and record numbers stay, so the keys are out of order.
         std::swap_ranges(r.Entry(1) + EntryKey, r.Entry(1) + EntryKey + L, r.Entry(2) + EntryKey);
       }},
      {"a child reached twice",
       [&](std::vector<uint8_t>& b) {
         PageView r = page(b, root(b));
         // This also cuts off the subtree that child 2 led to.
         r.SetChild(2, r.Child(1));
       }},
      {"a child past the end", [&](std::vector<uint8_t>& b) { page(b, root(b)).SetChild(1, 9999); }},
      {"a page with 70 entries",
       [&](std::vector<uint8_t>& b) {
         PageView r = page(b, root(b));
         page(b, r.Left()).SetCount(70);
       }},
      {"a lost page", [](std::vector<uint8_t>& b) { b.resize(b.size() + P, 0); }},
      {"a free page in the tree",
       [&](std::vector<uint8_t>& b) {
         const int32_t free_head = GetI32(&b[0]);
         // The case needs a free chain, which the deletions in SetUp leave behind.
         ASSERT_GT(free_head, 0);
         page(b, root(b)).SetChild(1, free_head);
       }},
      {"the last page cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy, so that damage does not add up from case to case.
    std::vector<uint8_t> bytes = sound_;
    c.damage(bytes);
    TreeWalkOptions whole, one_by_one, counted;
    // With a limit of 0 bytes no file is small enough to be read whole.
    one_by_one.WholeFileBytes = 0;
    counted.KeepEntries = false;
    const TreeCheck a = Check(bytes, whole);
    const TreeCheck b = Check(bytes, one_by_one);
    const TreeCheck n = Check(bytes, counted);
    // Without this, three checks that all missed the damage would agree and pass.
    EXPECT_EQ(a.Problems.empty(), std::string(c.what) == "sound");
    EXPECT_EQ(a.Problems, b.Problems);
    EXPECT_EQ(a.Problems, n.Problems);
    EXPECT_EQ(a.FreePages, b.FreePages);
    EXPECT_EQ(a.Depth, b.Depth);
    ASSERT_EQ(a.Entries.size(), b.Entries.size());
    for (size_t i = 0; i < a.Entries.size(); ++i) {
      EXPECT_EQ(a.Entries[i].Key, b.Entries[i].Key);
      EXPECT_EQ(a.Entries[i].RecordRef, b.Entries[i].RecordRef);
    }
    EXPECT_TRUE(n.Entries.empty());
    // The entries themselves are not kept, but their number and the lowest and highest record must
    // still come out right.
    EXPECT_EQ(n.EntryCount, static_cast<int32_t>(a.Entries.size()));
    // With no entries there is no lowest or highest, and the iterators below could not be read.
    if (!a.Entries.empty()) {
      auto by_ref = [](const PageEntry& x, const PageEntry& y) { return x.RecordRef < y.RecordRef; };
      EXPECT_EQ(n.LowestRecord, std::min_element(a.Entries.begin(), a.Entries.end(), by_ref)->RecordRef);
      EXPECT_EQ(n.HighestRecord, std::max_element(a.Entries.begin(), a.Entries.end(), by_ref)->RecordRef);
    }
  }
}

TEST_F(StoredCheck, SoundTreeCountsItsLiveEntries) {
  TreeWalkOptions counted;
  counted.KeepEntries = false;
  const TreeCheck n = Check(sound_, counted);
  EXPECT_EQ(n.Problems, std::vector<std::string>{});
  EXPECT_EQ(n.EntryCount, 300 - 80);
  // The deleted keys lie in the middle, so records 1 and 300 are still the ends.
  EXPECT_EQ(n.LowestRecord, 1);
  EXPECT_EQ(n.HighestRecord, 300);
  // Proves that the sound file has free pages, so accepting it includes accepting its free chain.
  EXPECT_FALSE(n.FreePages.empty());
}

}  // namespace

/*
 * Tests a paged B-tree index: how entries land in pages, how searches and steps move through the
 * tree, what reaches the disk and when, and which calls end the program. Changes go through the
 * engine, which keeps changed pages in a shared cache, so the helpers that read the file with a
 * reader of their own see a change only after a flush, a close or an eviction. Most engine calls
 * report their outcome in the global Found, which the next call overwrites. The expected page
 * numbers and counts follow from a page holding 64 entries, and a leaf that falls below 32 being
 * refilled or merged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <random>

#include "engine/indexfile.h"
#include "engine/pagecache.h"
#include "engine/stored.h"
#include "engine_fixture.h"
#include "tree_check.h"

namespace {

// Key length of the test index. K gives four digits, so its keys fill an entry exactly, and a page
// takes 5 + 64 * (4 + 4 + 1 + 4) = 837 bytes.
constexpr int L = 4;

// The page size is part of the index file format: a changed formula makes existing files unreadable.
static_assert(PageSize(3) == 773 && PageSize(4) == 837 && PageSize(11) == 1285 && PageSize(60) == 4421);

// Gives each test an open, empty index that allows duplicates. Stored, Page and Header look at the
// file and not at the handle; Page and Header do not flush, so a test has to do that first unless
// it wants to see the old state on disk.
class IndexTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakeIndex(x_, Path("test.idx"), L, true);
  }
  // The key is taken by value because AddKey writes the cut key back into its argument, so it
  // needs a variable and cannot take a literal.
  void Add(int32_t rec, std::string key) { AddKey(x_, rec, key); }
  // Adds both ends of the range, with the record number equal to the key's number. Ascending order
  // matters to the callers: it decides which leaf fills up and so which page numbers they expect.
  void AddRange(int from, int to) {
    for (int i = from; i <= to; i++) {
      Add(i, K(i));
      ASSERT_TRUE(Found);
    }
  }
  // Gives Found at once as the result, so that a later engine call cannot change it before the
  // test looks.
  bool Delete(int32_t rec, std::string key) {
    DeleteKey(x_, rec, key);
    return Found;
  }
  // Flushes and reads the tree as stored.
  TreeReport Stored() {
    FlushIndex(x_);
    TreeReport r = CheckTree(Path("test.idx"), L, x_.AllowDuplicates);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    return r;
  }
  // Opens the file anew on each call and decodes one page from disk. Page 0 is the header, so tree
  // pages count from 1.
  IndexPage Page(int32_t n) {
    StoredFile in;
    EXPECT_EQ(in.Open(Path("test.idx")), 0);
    IndexPage p;
    EXPECT_EQ(in.ReadPage(n, L, p), 0);
    return p;
  }
  StoredHeader Header() {
    StoredFile in;
    EXPECT_EQ(in.Open(Path("test.idx")), 0);
    StoredHeader h;
    EXPECT_EQ(in.ReadHeader(h), 0);
    return h;
  }
  static std::vector<std::string> Keys(const IndexPage& p) {
    std::vector<std::string> v;
    for (const PageEntry& e : p.Entries) v.push_back(e.Key);
    return v;
  }
  // Both ends are included: KeyRange(34, 65) gives 32 keys, one leaf at its minimum.
  static std::vector<std::string> KeyRange(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; i++) v.push_back(K(i));
    return v;
  }
  // Steps through the whole index with NextKey (or PrevKey) from no position.
  std::vector<KeyEntry> Walk(bool forward) {
    std::vector<KeyEntry> v;
    // Without a position NextKey starts at the first entry and PrevKey at the last, so one rewind
    // serves both directions.
    RewindKey(x_);
    int32_t rec = 0;
    std::string key;
    for (;;) {
      forward ? NextKey(x_, rec, key) : PrevKey(x_, rec, key);
      if (!Found) break;
      v.emplace_back(key, rec);
    }
    return v;
  }

  IndexFile x_;
};

TEST_F(IndexTest, EmptyIndexFindsNothing) {
  int32_t rec = 0;
  std::string key = "A";
  SearchKey(x_, rec, key);
  EXPECT_FALSE(Found);
  NextKey(x_, rec, key);
  EXPECT_FALSE(Found);
  PrevKey(x_, rec, key);
  EXPECT_FALSE(Found);
  // Only the header page exists; an empty index has no root page on disk.
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), PageSize(L));
}

// The first entry creates page 1 as a leaf that is also the root. LeftChild 0 marks a leaf, since
// page 0 is the header and cannot be a child.
TEST_F(IndexTest, FirstKeyMakesALeafRoot) {
  Add(9, "AB");
  EXPECT_TRUE(Found);
  Stored();
  EXPECT_EQ(Header().RootPage, 1);
  IndexPage p = Page(1);
  EXPECT_EQ(p.ItemCount, 1);
  EXPECT_EQ(p.LeftChild, 0);
  EXPECT_EQ(p.Entries[0].RecordRef, 9);
  EXPECT_EQ(p.Entries[0].Key, "AB");
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), 2u * PageSize(L));
}

// Read back as raw file bytes, not through the page decoder the engine shares,
// so a wrong field offset cannot cancel out.
TEST_F(IndexTest, PagesAreStoredByteForByte) {
  constexpr size_t P = PageSize(L);  // 837
  Add(258, "ABCD");
  Add(9, "AB");
  FlushIndex(x_);
  std::vector<uint8_t> file = FileBytes("test.idx");
  ASSERT_EQ(file.size(), 2 * P);
  // Little-endian fields: FreeHead -1 for an empty free chain, FreeCount 0, RootPage 1, and the
  // page size 0x0345 = 837.
  const std::vector<uint8_t> header = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0, 0x45, 0x03};
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 14), header);
  const uint8_t* page = file.data() + P;
  const std::vector<uint8_t> head = {2, 0, 0, 0, 0,                        // ItemCount, LeftChild
                                     9, 0, 0, 0, 0, 0, 0, 0, 2, 'A', 'B'};  // entry 1 up to its key
  EXPECT_EQ(std::vector<uint8_t>(page, page + head.size()), head);
  // Entries have a fixed width of 13 bytes whatever their key length, so the second one starts at
  // 5 + 13 although "AB" fills only two of its four key bytes. Record 258 is 0x0102, stored as 2,
  // 1, which shows the byte order.
  const std::vector<uint8_t> second = {2, 1, 0, 0, 0, 0, 0, 0, 4, 'A', 'B', 'C', 'D'};
  EXPECT_EQ(std::vector<uint8_t>(page + 5 + 13, page + 5 + 26), second);

  // Making the file again starts from an empty index, so the pages are numbered from 1 once more.
  MakeIndex(x_, Path("test.idx"), L, true);
  AddRange(1, 65);
  FlushIndex(x_);
  file = FileBytes("test.idx");
  ASSERT_EQ(file.size(), 4 * P);
  EXPECT_EQ(file[8], 3);  // RootPage
  const uint8_t* root = file.data() + 3 * P;
  // One entry, LeftChild 1, then record 33, ChildPage 2 and the key of length 4. Keys below 0033
  // are under page 1, keys above it under page 2.
  const std::vector<uint8_t> inner = {1, 1, 0, 0, 0, 33, 0, 0, 0, 2, 0, 0, 0, 4, '0', '0', '3', '3'};
  EXPECT_EQ(std::vector<uint8_t>(root, root + inner.size()), inner);
}

TEST_F(IndexTest, ChangesClearThePosition) {
  AddRange(1, 100);
  int32_t rec = 0;
  std::string key = K(50);
  // Gives the key that NextKey reaches after a search for 50 and the change. A position that
  // survived would give 51; a cleared one starts over at 1.
  auto first_after = [&](const std::function<void()>& change) {
    key = K(50);
    SearchKey(x_, rec, key);
    change();
    NextKey(x_, rec, key);
    return key;
  };
  EXPECT_EQ(first_after([&] { Add(200, K(200)); }), K(1));
  EXPECT_EQ(first_after([&] { Add(7, K(7)); }), K(1));  // refused, still cleared
  EXPECT_EQ(first_after([&] { Delete(200, K(200)); }), K(1));
  EXPECT_EQ(first_after([&] { Delete(300, K(300)); }), K(1));  // absent, still cleared
}

// A page holds 64 entries, so the 65th makes it split: the middle one, 33, goes up and 32 stay on
// each side. The shuffled order shows that the result depends on the sorted place of the entries
// and not on which one came last.
TEST_F(IndexTest, SixtyFifthEntrySplitsThePage) {
  std::vector<int> order(65);
  for (int i = 0; i < 65; i++) order[i] = i + 1;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (int i : order) Add(i, K(i));
  TreeReport r = Stored();
  EXPECT_EQ(r.root, 3);  // 1 the old root, 2 the new right page
  IndexPage root = Page(3);
  ASSERT_EQ(root.ItemCount, 1);
  EXPECT_EQ(root.Entries[0].Key, K(33));
  EXPECT_EQ(root.LeftChild, 1);
  EXPECT_EQ(root.Entries[0].ChildPage, 2);
  EXPECT_EQ(Keys(Page(1)), KeyRange(1, 32));
  EXPECT_EQ(Keys(Page(2)), KeyRange(34, 65));
}

TEST_F(IndexTest, UnderflowBorrowsFromRightNeighbour) {
  AddRange(1, 65);
  AddRange(66, 73);  // right leaf: 34..73, 40 entries
  // The left leaf falls to 31. The neighbour has 40, which is 8 above the minimum, and half of
  // that moves: the leaves end at 31 + 4 = 35 and 40 - 4 = 36.
  ASSERT_TRUE(Delete(5, K(5)));
  Stored();
  // The leaf gets the separator 33 and 34..36; 37 goes up; the neighbour keeps 38..73.
  std::vector<std::string> left = KeyRange(1, 4);
  for (auto& k : KeyRange(6, 36)) left.push_back(k);
  EXPECT_EQ(Keys(Page(1)), left);
  EXPECT_EQ(Page(1).ItemCount, 35);
  EXPECT_EQ(Keys(Page(3)), std::vector<std::string>{K(37)});
  EXPECT_EQ(Keys(Page(2)), KeyRange(38, 73));
  EXPECT_EQ(Page(2).ItemCount, 36);
}

TEST_F(IndexTest, UnderflowBorrowsFromLeftNeighbourOfLastChild) {
  AddRange(1, 65);
  for (int i = 1; i <= 8; i++) Add(100 + i, K(i));  // second entries of keys 1..8
  // Left leaf 40 entries, right leaf 34..65; the right one falls to 31, takes
  // the separator 33 and the left one's last three, and 29 goes up.
  ASSERT_TRUE(Delete(50, K(50)));
  TreeReport r = Stored();
  IndexPage root = Page(3);
  IndexPage left = Page(1), right = Page(2);
  EXPECT_EQ(left.ItemCount, 36);
  EXPECT_EQ(right.ItemCount, 35);
  EXPECT_EQ(Keys(right).front(), K(30));
  EXPECT_EQ(Keys(right)[3], K(33));
  EXPECT_EQ(Keys(right)[4], K(34));
  EXPECT_EQ(root.Entries[0].Key, K(29));
  EXPECT_EQ(Keys(left).back(), K(28));
  // 65 entries plus 8 duplicates less the deleted one; on the pages that is 36 + 35 + 1 in the
  // root.
  EXPECT_EQ(r.entries.size(), 72u);
}

TEST_F(IndexTest, MergeFreesThePageAndCollapsesTheRoot) {
  AddRange(1, 65);
  // The leaf falls to 31 and its neighbour has just 32, so nothing can be borrowed. Together with
  // the separator they make 31 + 1 + 32 = 64, exactly a full page, and the root is left without
  // entries.
  ASSERT_TRUE(Delete(5, K(5)));
  TreeReport r = Stored();
  EXPECT_EQ(r.root, 1);
  EXPECT_EQ(Page(1).ItemCount, 64);
  // The neighbour page 2 was freed first, then the old root 3.
  StoredHeader h = Header();
  EXPECT_EQ(h.FreeHead, 3);
  EXPECT_EQ(h.FreeCount, 2);
  EXPECT_EQ(r.free_pages, (std::set<int32_t>{2, 3}));
  // The next split takes the free pages before appending: 3 for the new leaf, 2 for the root.
  AddRange(66, 66);
  // Page 1 was full with 64 entries, so one more key splits it. The free chain works last in,
  // first out, and the file keeps its four pages.
  r = Stored();
  EXPECT_EQ(r.root, 2);
  EXPECT_EQ(Page(2).LeftChild, 1);
  EXPECT_EQ(Page(2).Entries[0].ChildPage, 3);
  EXPECT_TRUE(r.free_pages.empty());
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), 4u * PageSize(L));
}

// The last child has no right neighbour, so it merges into the left one. Page 1 survives and page
// 2 is freed, as in a merge from the other side.
TEST_F(IndexTest, MergeWithLeftNeighbour) {
  AddRange(1, 65);
  ASSERT_TRUE(Delete(60, K(60)));
  TreeReport r = Stored();
  EXPECT_EQ(r.root, 1);
  std::vector<std::string> all = KeyRange(1, 59);
  for (auto& k : KeyRange(61, 65)) all.push_back(k);
  EXPECT_EQ(Keys(Page(1)), all);
  EXPECT_EQ(r.free_pages, (std::set<int32_t>{2, 3}));
}

TEST_F(IndexTest, DeletingAnInnerEntryTakesItsPredecessor) {
  AddRange(1, 65);
  AddRange(66, 73);
  // The root's separator 33 is replaced by 32 from the left leaf, which then
  // borrows from its right neighbour: 32 comes back down, 37 goes up.
  ASSERT_TRUE(Delete(33, K(33)));
  TreeReport r = Stored();
  EXPECT_EQ(r.entries.size(), 72u);
  EXPECT_EQ(std::count_if(r.entries.begin(), r.entries.end(), [](const KeyEntry& e) { return e.first == K(33); }),
            0);
  IndexPage root = Page(3);
  EXPECT_EQ(root.Entries[0].Key, K(37));
  EXPECT_EQ(Keys(Page(1)).back(), K(36));
  EXPECT_EQ(Page(1).ItemCount, 35);
  EXPECT_EQ(Page(2).ItemCount, 36);
}

TEST_F(IndexTest, DeletingTheOnlyEntryEmptiesTheIndex) {
  Add(1, "X");
  ASSERT_TRUE(Delete(1, "X"));
  // Closing writes the changed header, which Header then reads from disk.
  CloseIndex(x_);
  StoredHeader h = Header();
  // Root 0 stands for an empty index. The emptied leaf, page 1, goes to the free chain, and the
  // file must still open in this state.
  EXPECT_EQ(h.RootPage, 0);
  EXPECT_EQ(h.FreeHead, 1);
  OpenIndex(x_, Path("test.idx"), L, true);
  EXPECT_TRUE(Walk(true).empty());
}

TEST_F(IndexTest, DuplicateKeysFollowRecordOrder) {
  // Entries are ordered by key and then by record, so the order of adding does not matter, and a
  // search for a key lands on its lowest record.
  for (int32_t rec : {7, 3, 5}) Add(rec, "ABC");
  Add(1, "ABD");
  Add(9, "ABB");
  std::vector<KeyEntry> expected = {{"ABB", 9}, {"ABC", 3}, {"ABC", 5}, {"ABC", 7}, {"ABD", 1}};
  EXPECT_EQ(Walk(true), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(Walk(false), expected);
  int32_t rec = 0;
  std::string key = "ABC";
  SearchKey(x_, rec, key);
  EXPECT_TRUE(Found);
  EXPECT_EQ(rec, 3);
}

TEST_F(IndexTest, SearchLandsOnTheNextKeyOrNothing) {
  Add(1, "ABC");
  Add(2, "ABE");
  int32_t rec = 0;
  std::string key = "ABD";
  SearchKey(x_, rec, key);
  EXPECT_TRUE(Found);
  EXPECT_EQ(key, "ABE");
  EXPECT_EQ(rec, 2);
  key = "ZZZ";
  SearchKey(x_, rec, key);
  EXPECT_FALSE(Found);
  PrevKey(x_, rec, key);  // no position: the last entry
  EXPECT_TRUE(Found);
  EXPECT_EQ(key, "ABE");
}

TEST_F(IndexTest, SearchAcrossPagesThenStepsOn) {
  // Even keys only, so an odd probe falls between two entries. The first leaf ends at 0064, 0066
  // is the first separator and 0068 opens the next leaf: the probes 63 to 66 make the steps cross
  // from leaf to inner page and down again.
  for (int i = 1; i <= 300; i++) Add(i, K(i * 2));
  int32_t rec = 0;
  for (int probe : {1, 63, 64, 65, 66, 301, 597}) {
    std::string key = K(probe);
    SearchKey(x_, rec, key);
    ASSERT_TRUE(Found) << probe;
    int want = probe % 2 ? probe + 1 : probe;
    EXPECT_EQ(key, K(want));
    NextKey(x_, rec, key);
    EXPECT_EQ(key, K(want + 2));
    PrevKey(x_, rec, key);
    PrevKey(x_, rec, key);
    // For probe 1 the search lands on 0002, the first entry, and the second step back finds
    // nothing, so there is no key to compare.
    if (want > 2) {
      EXPECT_EQ(key, K(want - 2));
    }
  }
}

// Passing either end gives Found false but is remembered: a step back from beyond the end returns
// to the last entry, and a step forward from before the start to the first.
TEST_F(IndexTest, StepsAtTheEnds) {
  AddRange(1, 100);
  int32_t rec = 0;
  std::string key;
  PrevKey(x_, rec, key);
  EXPECT_EQ(key, K(100));
  NextKey(x_, rec, key);
  EXPECT_FALSE(Found);
  PrevKey(x_, rec, key);
  EXPECT_TRUE(Found);
  EXPECT_EQ(key, K(100));
  RewindKey(x_);
  NextKey(x_, rec, key);
  EXPECT_EQ(key, K(1));
  PrevKey(x_, rec, key);
  EXPECT_FALSE(Found);
  NextKey(x_, rec, key);
  EXPECT_EQ(key, K(1));
}

TEST_F(IndexTest, PresentAddAndAbsentDeleteChangeNothing) {
  AddRange(1, 70);
  TreeReport before = Stored();
  Add(7, K(7));
  EXPECT_FALSE(Found);
  // With duplicates allowed an entry is the pair of key and record, so a matching key alone
  // deletes nothing.
  EXPECT_FALSE(Delete(8, K(7)));  // key present, record not
  EXPECT_FALSE(Delete(1, "ZZZ"));
  TreeReport after = Stored();
  EXPECT_EQ(after.entries, before.entries);
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), 4u * PageSize(L));
}

TEST_F(IndexTest, KeysAreCutToTheKeyLength) {
  std::string key = "ABCDEFG";
  AddKey(x_, 1, key);
  // The caller's variable gets the cut key back, and a search cuts its key in the same way, so a
  // longer key finds the entry.
  EXPECT_EQ(key, "ABCD");
  int32_t rec = 0;
  key = "ABCDXYZ";
  SearchKey(x_, rec, key);
  EXPECT_TRUE(Found);
  EXPECT_EQ(key, "ABCD");
}

TEST_F(IndexTest, WithoutDuplicatesTheKeyAloneCounts) {
  // The fixture's index allows duplicates, so the file is made again without them.
  MakeIndex(x_, Path("test.idx"), L, false);
  Add(5, "B");
  Add(6, "B");
  EXPECT_FALSE(Found);
  Add(7, "A");
  int32_t rec = 0;
  std::string key = "B";
  SearchKey(x_, rec, key);
  EXPECT_TRUE(Found);
  EXPECT_EQ(rec, 5);
  NextKey(x_, rec, key);
  EXPECT_FALSE(Found);
  // Record 0 matches no entry: the key alone selects it, and DeleteKey gives back the record it
  // removed.
  rec = 0;
  key = "B";
  DeleteKey(x_, rec, key);
  EXPECT_TRUE(Found);
  EXPECT_EQ(rec, 5);
  EXPECT_EQ(Walk(true), (std::vector<KeyEntry>{{"A", 7}}));
}

// Compared as signed characters, 0x82 would be negative and come before "z". A key that is a
// prefix of another comes first.
TEST_F(IndexTest, KeysCompareAsUnsignedBytes) {
  Add(1, "\x82");  // cp437 e-acute sorts after every ASCII letter
  Add(2, "z");
  Add(3, "za");
  EXPECT_EQ(Walk(true), (std::vector<KeyEntry>{{"z", 2}, {"za", 3}, {"\x82", 1}}));
}

TEST_F(IndexTest, ChangedPagesWaitInTheCache) {
  SetPageCacheLimits(SmallestPageCache);
  Add(1, "A");
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), PageSize(L));
  FlushIndex(x_);
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), 2u * PageSize(L));
  Add(2, "B");
  // The page on disk still has the one flushed entry; the second exists only in the cache.
  EXPECT_EQ(Page(1).ItemCount, 1);
  // Twelve other indexes each take a slot; the twelfth pushes this one's page out.
  std::array<IndexFile, CacheSlots> others;
  for (int i = 0; i < CacheSlots; i++) {
    MakeIndex(others[i], Path("other" + std::to_string(i) + ".idx"), 3, true);
    std::string key = "K";
    AddKey(others[i], 1, key);
    // Page reads the disk, so the count turns from 1 to 2 at the moment the page is pushed out,
    // which shows that eviction writes a changed page and does not drop it.
    EXPECT_EQ(Page(1).ItemCount, i < CacheSlots - 1 ? 1 : 2) << i;
  }
  for (IndexFile& o : others) CloseIndex(o);
}

// Tells eviction by last use from eviction by age of loading: this index's page was loaded first,
// but the search makes it recent. File sizes show which page was written out, as a file grows from
// one page to two only then.
TEST_F(IndexTest, CacheGivesUpTheLeastRecentlyUsedPage) {
  SetPageCacheLimits(SmallestPageCache);
  Add(1, "A");
  std::array<IndexFile, CacheSlots> others;
  auto add_to = [&](int i) {
    MakeIndex(others[i], Path("other" + std::to_string(i) + ".idx"), 3, true);
    std::string key = "K";
    AddKey(others[i], 1, key);
  };
  for (int i = 0; i < CacheSlots - 1; i++) add_to(i);
  int32_t rec = 0;
  std::string key = "A";
  SearchKey(x_, rec, key);  // this index's page is used again: others[0] is now the oldest
  add_to(CacheSlots - 1);
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), PageSize(L));
  EXPECT_EQ(std::filesystem::file_size(Path("other0.idx")), 2u * PageSize(3));
  EXPECT_EQ(std::filesystem::file_size(Path("other1.idx")), PageSize(3));
  for (IndexFile& o : others) CloseIndex(o);
}

TEST_F(IndexTest, UnsoundStoredFreeChainIsNotUsed) {
  AddRange(1, 65);
  ASSERT_TRUE(Delete(5, K(5)));  // pages 2 and 3 freed
  CloseIndex(x_);
  {
    // A header left stale: its chain names the header itself.
    std::fstream io(Path("test.idx"), std::ios::binary | std::ios::in | std::ios::out);
    // FreeHead 0 and FreeCount 1. Only these eight bytes change, so RootPage, at offset 8, and the
    // tree stay valid. Taking page 0 from this chain would put a tree page over the header.
    const char head[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    io.write(head, sizeof head);
  }
  OpenIndex(x_, Path("test.idx"), L, true);
  ASSERT_TRUE(Found);
  AddRange(66, 140);
  CloseIndex(x_);
  OpenIndex(x_, Path("test.idx"), L, true);  // the header was not overwritten by a page
  ASSERT_TRUE(Found);
  FlushIndex(x_);
  // Called directly, because Stored expects no problems and this file has two unreachable pages.
  // The entries are 1 to 140 without 5.
  TreeReport r = CheckTree(Path("test.idx"), L, true);
  EXPECT_EQ(r.entries.size(), 139u);
  // Pages 2 and 3 stay unused until the index is rebuilt.
  EXPECT_EQ(r.problems, (std::vector<std::string>{"pagina 2 staat niet in de boom en niet in de vrije keten",
                                                  "pagina 3 staat niet in de boom en niet in de vrije keten"}));
}

TEST_F(IndexTest, ReopenedIndexKeepsItsEntries) {
  AddRange(1, 500);
  // Removes 167 of the 500 entries spread over the whole range, so the reopened tree has been
  // through deletions in many leaves.
  for (int i = 1; i <= 500; i += 3) ASSERT_TRUE(Delete(i, K(i)));
  std::vector<KeyEntry> before = Walk(true);
  CloseIndex(x_);
  OpenIndex(x_, Path("test.idx"), L, true);
  ASSERT_TRUE(Found);
  EXPECT_EQ(Walk(true), before);
  EXPECT_TRUE(Stored().problems.empty());
}

TEST_F(IndexTest, HandleDroppedWhileOpenWritesNothing) {
  FlushIndex(x_);
  {
    // This handle goes out of scope without a close, so its added page and its new root never
    // reach the file, which stays at the header page.
    IndexFile y;
    OpenIndex(y, Path("test.idx"), L, true);
    std::string key = "A";
    AddKey(y, 1, key);
  }
  EXPECT_EQ(std::filesystem::file_size(Path("test.idx")), PageSize(L));
  for (int i = 0; i < CacheSlots; i++) {
    std::string key = K(i);
    AddKey(x_, i + 1, key);  // would trip over a stale slot of the dropped handle
  }
  EXPECT_TRUE(Stored().problems.empty());
}

// Each case runs a step that must end the program and checks the error code, the record and that a
// file name was recorded. The cases run in order on the same handle.
TEST_F(IndexTest, FatalErrorsOfIndexes) {
  CloseIndex(x_);
  struct Case {
    const char* what;
    uint16_t code;
    int32_t record;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"other key length", 1004, 0, [&] { OpenIndex(x_, Path("test.idx"), L + 1, true); }},
      {"key too long to make", 1002, 0, [&] { MakeIndex(x_, Path("long.idx"), 61, true); }},
      {"key too long to open", 1002, 0, [&] { OpenIndex(x_, Path("test.idx"), 61, true); }},
      {"root beyond the end", 100, 5,
       [&] {
         OpenIndex(x_, Path("test.idx"), L, true);
         // The file has only its header page, so reading page 5 fails, and that page number is
         // reported as the record.
         x_.Root = 5;
         int32_t rec = 0;
         std::string key;
         NextKey(x_, rec, key);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Errors();
    // The file name and record are filled in only when an exit procedure is set, so each case sets
    // one after the reset.
    Error_Exit = [] {};
    EXPECT_EQ(FatalCode(c.step), c.code);
    EXPECT_EQ(ErrorRecord, c.record);
    EXPECT_NE(ErrorFileName.find(".idx"), std::string::npos);
  }
  Reset_Errors();
  // A file that does not exist is no fatal error: Found is false and the program goes on.
  OpenIndex(x_, Path("missing.idx"), L, true);
  EXPECT_FALSE(Found);
  EXPECT_FALSE(ErrorRaised);
}

}  // namespace

namespace {

// Replaces the file's contents byte for byte. The temporary stream closes at the end of the
// statement, so the bytes are in the file before the engine opens it.
void write_raw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file the engine refuses to open is reported, and the shutdown that
// follows (which closes every handle) leaves it exactly as it was.
TEST_F(IndexTest, RefusedFileIsLeftAsItWas) {
  AddRange(1, 100);
  CloseIndex(x_);
  DataFile data;
  MakeFile(data, Path("test.dta"), 20);
  CloseFile(data);
  struct Case {
    const char* what;
    const char* file;
    std::function<void()> prepare;  // gives the file its contents
    std::function<void()> open;
    uint16_t code;
  };
  // Code 100 is for files too short to give a header, 1004 for an index whose header does not fit
  // the key length, 1003 for a data file of another record size. test.idx stores page size 837,
  // while key length 5 needs 5 + 64 * 14 = 901.
  const Case cases[] = {
      {"index of another key length", "test.idx", [] {}, [&] { OpenIndex(x_, Path("test.idx"), L + 1, true); }, 1004},
      {"empty index", "empty.idx", [&] { write_raw(Path("empty.idx"), ""); },
       [&] { OpenIndex(x_, Path("empty.idx"), L, true); }, 100},
      {"garbage index", "junk.idx", [&] { write_raw(Path("junk.idx"), std::string(2000, 'x')); },
       [&] { OpenIndex(x_, Path("junk.idx"), L, true); }, 1004},
      {"index shorter than its header", "short.idx", [&] { write_raw(Path("short.idx"), std::string(9, '\0')); },
       [&] { OpenIndex(x_, Path("short.idx"), L, true); }, 100},
      {"data file of another record size", "test.dta", [] {}, [&] { OpenFile(data, Path("test.dta"), 22); }, 1003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    const std::vector<uint8_t> before = FileBytes(c.file);
    Reset_Errors();
    // Stands in for a program's own shutdown: it closes both handles while the refusal is being
    // handled, when a handle that still counted as open could write its header to the file.
    Error_Exit = [&] {
      CloseIndex(x_);
      CloseFile(data);
    };
    EXPECT_EQ(FatalCode(c.open), c.code);
    EXPECT_EQ(FileBytes(c.file), before);
    // A handle left over from the refusal writes nothing later either.
    CloseIndex(x_);
    FlushFile(data);
    EXPECT_EQ(FileBytes(c.file), before);
  }
  Reset_Errors();
  OpenIndex(x_, Path("test.idx"), L, true);
  ASSERT_TRUE(Found);
  // The valid index went through a refused open as well and must still hold its 100 entries.
  EXPECT_EQ(Stored().entries.size(), 100u);
}

// Covers both ways of opening, with and without a page size; the second Open reuses the same
// StoredFile.
TEST_F(IndexTest, CheckingReadsWithoutAskingForWriteAccess) {
  FlushIndex(x_);
  StoredFile in;
  ASSERT_EQ(in.Open(Path("test.idx")), 0);
  EXPECT_EQ(in.File().Access(), FileAccess::ReadOnly);
  ASSERT_EQ(in.Open(Path("test.idx"), PageSize(L)), 0);
  EXPECT_EQ(in.File().Access(), FileAccess::ReadOnly);
}

}  // namespace

/*
 * Tests which index pages stay in memory and which reach the file as the cache limits change. The
 * cache shows itself only through its effects: the first tests give many small indexes one page
 * apiece and read from file sizes what was pushed out. The page table is checked by itself against
 * a std::map. The last test takes a data file and three indexes through load, update, delete,
 * refill and rebuild under different limits, then compares the closed files byte for byte. A fixed
 * random seed makes those runs do the same work, so a difference must come from the cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/datafile.h"
#include "engine/indexfile.h"
#include "engine/pagecache.h"
#include "engine/pagetable.h"
#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class PageCacheTest : public EngineTest {
 protected:
  // Adds key "K" to a new index of key length L in the test directory.
  void OneKeyIndex(IndexFile& x, const std::string& name, int key_length) {
    MakeIndex(x, Path(name), key_length, true);
    std::string key = "K";
    AddKey(x, 1, key);
  }
  // Pages of the index that have reached the file (the header not counted).
  uintmax_t PagesWritten(const std::string& name, int key_length) const {
    // The division counts the header as one page: 773 bytes at key length 3 give 0, 1546 give 1.
    // The header must already be in the file, because the unsigned result would wrap around for an
    // empty one.
    return fs::file_size(Path(name)) / PageSize(key_length) - 1;
  }
};

// The slot limit is set far out of reach, so the byte budget alone decides what is pushed out,
// oldest page first.
TEST_F(PageCacheTest, BudgetCountsEachPageAtItsOwnSize) {
  // 68 pages of 773 bytes fit in the bytes of the twelve old slots, 69 do not.
  SetPageCacheLimits({1 << 20, SmallestPageCache.Bytes});
  const size_t fit = SmallestPageCache.Bytes / PageSize(3);
  ASSERT_EQ(fit, 68u);
  // Sized once, so that no IndexFile moves while its page is cached; the page table knows an owner
  // by its address.
  std::vector<IndexFile> small(fit + 1);
  for (size_t i = 0; i < fit; i++) OneKeyIndex(small[i], "s" + std::to_string(i) + ".idx", 3);
  EXPECT_EQ(PagesWritten("s0.idx", 3), 0u);
  OneKeyIndex(small[fit], "s68.idx", 3);
  // The 69th page pushes out one page, the oldest, and s1 stays in memory.
  EXPECT_EQ(PagesWritten("s0.idx", 3), 1u);
  EXPECT_EQ(PagesWritten("s1.idx", 3), 0u);
  // One page of 4421 bytes takes the room of six of them.
  IndexFile large;
  OneKeyIndex(large, "large.idx", MaxKeyLength);
  // Six small pages free 4638 bytes, enough for 4421, while five would free 3865. With s0 already
  // out, the next six are s1 to s6.
  for (int i = 1; i <= 6; i++) EXPECT_EQ(PagesWritten("s" + std::to_string(i) + ".idx", 3), 1u) << i;
  EXPECT_EQ(PagesWritten("s7.idx", 3), 0u);
  EXPECT_EQ(PagesWritten("large.idx", MaxKeyLength), 0u);
  for (IndexFile& x : small) CloseIndex(x);
  CloseIndex(large);
}

TEST_F(PageCacheTest, SmallerLimitsWriteWhatNoLongerFits) {
  std::vector<IndexFile> xs(20);
  for (size_t i = 0; i < xs.size(); i++) OneKeyIndex(xs[i], "x" + std::to_string(i) + ".idx", 3);
  EXPECT_EQ(PagesWritten("x0.idx", 3), 0u);
  SetPageCacheLimits({1, 0});  // raised to the smallest: twelve slots
  EXPECT_EQ(CurrentPageCacheLimits().Slots, CacheSlots);
  // Twenty pages for twelve slots: the eight oldest, x0 to x7, must be written and x8 to x19 stay.
  for (size_t i = 0; i < xs.size(); i++)
    EXPECT_EQ(PagesWritten("x" + std::to_string(i) + ".idx", 3), i < xs.size() - CacheSlots ? 1u : 0u) << i;
  for (IndexFile& x : xs) CloseIndex(x);
}

TEST(PageTableTest, EntriesSurviveTheErasureOfTheirNeighbours) {
  // Three owners and dense page numbers crowd the probe runs; erasing in
  // random order moves entries back into the holes.
  std::array<IndexFile, 3> owners;
  PageTable table;
  std::map<std::pair<const IndexFile*, int32_t>, int> model;
  std::mt19937 rng(3);
  for (int i = 0; i < 3000; i++) {
    const IndexFile* owner = &owners[i % 3];
    // Gives pages 1 to 1000 for three owners without a repeat: i = 7 is owner 1, page 3, slot 7.
    const int32_t page = 1 + i / 3;
    table.Insert(owner, page, i);
    model[{owner, page}] = i;
  }
  // The keys are copied out first, because the loop below erases from the model while it walks
  // them.
  std::vector<std::pair<const IndexFile*, int32_t>> keys;
  for (const auto& [key, slot] : model) keys.push_back(key);
  std::shuffle(keys.begin(), keys.end(), rng);
  for (size_t i = 0; i < keys.size(); i++) {
    if (i % 2 == 0) {
      table.Erase(keys[i].first, keys[i].second);
      model.erase(keys[i]);
    }
    // Comparing the whole model is slow, so it happens at 30 of the 3000 steps. Those positions
    // are even, so a check comes right after an erasure.
    if (i % 100 != 0) continue;
    for (const auto& [key, slot] : model) ASSERT_EQ(table.Find(key.first, key.second), slot) << i;
  }
  EXPECT_EQ(table.Size(), model.size());
  // The even positions were erased, and a missing key is reported as slot -1.
  for (size_t i = 0; i < keys.size(); i += 2) EXPECT_EQ(table.Find(keys[i].first, keys[i].second), -1);
  for (const auto& [key, slot] : model) EXPECT_EQ(table.Find(key.first, key.second), slot);
}

// ---- The same files whatever the cache size ----

// A table like the species table: records of 220 bytes with a name key, a
// number key and a flag key, under three indexes of key lengths 5, 5 and 6.
constexpr uint16_t RecordBytes = 220;
constexpr int Records = 6000;
const std::array<int, 3> KeyLengths = {5, 5, 6};
const std::array<const char*, 3> IndexNames = {"name.idx", "number.idx", "flag.idx"};

// Bytes 0 to 3 are the link and stay 0 in a live row; then come the number at 4, the flag at 8,
// the name's length at 9 and its letters from 10.
struct Row {
  std::array<uint8_t, RecordBytes> bytes{};
  Row(int32_t number, const std::string& name, uint8_t flag) {
    std::memcpy(bytes.data() + 4, &number, 4);
    bytes[8] = flag;
    bytes[9] = static_cast<uint8_t>(name.size());
    std::memcpy(bytes.data() + 10, name.data(), name.size());
  }
  int32_t Number() const {
    int32_t n;
    std::memcpy(&n, bytes.data() + 4, 4);
    return n;
  }
  // Builds the key for one of the three indexes. Number 42 with flag 1 gives "   42" and "1   42";
  // the blanks in front make text order equal number order. Names are cut to five letters, so name
  // keys can repeat.
  std::string Key(int index) const {
    std::string number = std::to_string(Number());
    // The number must have at most five digits, or the count of blanks would wrap around; the test
    // goes no higher than 6300.
    number.insert(0, 5 - number.size(), ' ');
    if (index == 0) return std::string(reinterpret_cast<const char*>(bytes.data() + 10), bytes[9]).substr(0, 5);
    if (index == 1) return number;
    return std::string(1, static_cast<char>('0' + bytes[8])) + number;
  }
};

// The phases a database goes through; the cache limits may change between them.
enum Phase { Load, Update, Delete, Refill, Rebuild, Phases };

class SameFilesTest : public PageCacheTest {
 protected:
  // Does one whole life of the database in its own directory. Calls differ only in directory and
  // limits, so the order of the random draws must not depend on either.
  void Run(const std::string& dir, const std::array<PageCacheLimits, Phases>& limits) {
    fs::create_directory(Path(dir));
    at_ = Path(dir) + "/";
    std::mt19937 rng(7);
    MakeFile(data_, at_ + "table.dta", RecordBytes);
    for (int i = 0; i < 3; i++) MakeIndex(index_[i], at_ + IndexNames[i], KeyLengths[i], true);
    std::map<int32_t, int32_t> record_of;  // number -> record
    std::vector<int32_t> numbers(Records);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);

    SetPageCacheLimits(limits[Load]);
    for (int32_t n : numbers) record_of[n] = Add(Row(n, Name(rng), 0));

    SetPageCacheLimits(limits[Update]);
    // The map is walked in number order, which ties the draws below to the same rows in each run.
    for (auto& [n, rec] : record_of) {
      Row row = Read(rec);
      if (rng() % 2 == 0) continue;
      Row changed = row;
      changed.bytes[8] = 1;
      PutRec(data_, rec, changed.bytes.data());
      // Only the flag changed, so only the flag index needs a new key: for number 42, "0   42"
      // becomes "1   42".
      Rekey(2, rec, row, changed);
    }

    SetPageCacheLimits(limits[Delete]);
    for (size_t i = 0; i < numbers.size() / 10; i++) {
      int32_t rec = record_of[numbers[i]];
      // Read before the deletion, since the keys to remove are made from the row's contents and
      // deleting overwrites its link.
      Row row = Read(rec);
      DeleteRec(data_, rec);
      for (int k = 0; k < 3; k++) {
        std::string key = row.Key(k);
        DeleteKey(index_[k], rec, key);
        ASSERT_TRUE(Found);
      }
    }

    SetPageCacheLimits(limits[Refill]);
    for (int32_t n = Records + 1; n <= Records + 300; n++) Add(Row(n, Name(rng), 1));
    for (IndexFile& x : index_) FlushIndex(x);
    FlushFile(data_);

    SetPageCacheLimits(limits[Rebuild]);
    for (int i = 0; i < 3; i++) {
      // Closed before its file is removed, so that the new index starts from nothing and is filled
      // from the data file alone.
      CloseIndex(index_[i]);
      fs::remove(at_ + IndexNames[i]);
      MakeIndex(index_[i], at_ + IndexNames[i], KeyLengths[i], true);
    }
    // Starts at 1 because record 0 is the file's header.
    for (int32_t rec = 1; rec < RecordCount(data_); rec++) {
      Row row = Read(rec);
      int32_t link;
      std::memcpy(&link, row.bytes.data(), 4);
      // A link other than 0 marks a deleted record, which must get no keys.
      if (link == 0) AddKeys(rec, row);
    }
    for (IndexFile& x : index_) CloseIndex(x);
    CloseFile(data_);
  }

  std::vector<uint8_t> Bytes(const std::string& dir, const std::string& file) const {
    return FileBytes(dir + "/" + file);
  }

 private:
  // Gives 3 to 8 capital letters, so some names are longer than the five letters of their key.
  static std::string Name(std::mt19937& rng) {
    std::string s(3 + rng() % 6, ' ');
    for (char& c : s) c = static_cast<char>('A' + rng() % 26);
    return s;
  }
  int32_t Add(const Row& row) {
    int32_t rec = 0;
    AddRec(data_, rec, row.bytes.data());
    AddKeys(rec, row);
    return rec;
  }
  void AddKeys(int32_t rec, const Row& row) {
    for (int k = 0; k < 3; k++) {
      std::string key = row.Key(k);
      AddKey(index_[k], rec, key);
    }
  }
  Row Read(int32_t rec) {
    Row row(0, "", 0);
    GetRec(data_, rec, row.bytes.data());
    return row;
  }
  void Rekey(int k, int32_t rec, const Row& before, const Row& after) {
    std::string old = before.Key(k), now = after.Key(k);
    // DeleteKey gets a copy, so that rec still holds the record number for AddKey.
    int32_t r = rec;
    DeleteKey(index_[k], r, old);
    ASSERT_TRUE(Found);
    AddKey(index_[k], rec, now);
  }

  std::string at_;
  DataFile data_;
  std::array<IndexFile, 3> index_;
};

TEST_F(SameFilesTest, SmallestAndLargestCacheGiveTheSameBytes) {
  constexpr PageCacheLimits Largest{1 << 24, size_t{1} << 30};
  constexpr PageCacheLimits Smallest = SmallestPageCache;
  struct Case {
    const char* dir;
    std::array<PageCacheLimits, Phases> limits;
  };
  // The third case switches limits between phases, so pages cached under one limit must survive
  // the move to another.
  const Case cases[] = {
      {"smallest", {Smallest, Smallest, Smallest, Smallest, Smallest}},
      {"largest", {Largest, Largest, Largest, Largest, Largest}},
      {"changing", {Largest, Smallest, DefaultPageCache, Smallest, Largest}},
  };
  for (const Case& c : cases) Run(c.dir, c.limits);
  for (const char* file : {"table.dta", "name.idx", "number.idx", "flag.idx"}) {
    SCOPED_TRACE(file);
    std::vector<uint8_t> smallest = Bytes("smallest", file);
    // Indexes of far more pages than twelve slots hold.
    if (std::string(file) != "table.dta") {
      // Makes sure the smallest cache really had to push pages out; otherwise equal files would
      // prove little.
      EXPECT_GT(smallest.size(), 100u * PageSize(5));
    }
    // Compared with == inside EXPECT_TRUE, so that a failure names the directory instead of
    // printing whole files.
    for (const Case& c : cases) EXPECT_TRUE(Bytes(c.dir, file) == smallest) << c.dir;
  }
}

}  // namespace

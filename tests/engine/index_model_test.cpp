// Random additions and deletions on two indexes at once (sharing the page
// cache), compared after every batch with an ordered set of (key, record)
// pairs; the stored tree is checked after each batch and across reopening.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

#include "engine/indexfile.h"
#include "engine_fixture.h"
#include "tree_check.h"

namespace {

using Model = std::set<KeyEntry>;

struct ModelCase {
  bool allow_duplicates;
  uint32_t seed;
};

struct Tracked {
  IndexFile index;
  Model entries;
  std::string file;
  int key_length = 0;
  int max_depth = 0;
};

class IndexModelTest : public EngineTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rng_.seed(GetParam().seed);
    dups_ = GetParam().allow_duplicates;
    const int lengths[2] = {3, 6};
    for (int i = 0; i < 2; i++) {
      t_[i].file = Path("model" + std::to_string(i) + ".idx");
      t_[i].key_length = lengths[i];
      MakeIndex(t_[i].index, t_[i].file, lengths[i], dups_);
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // 1..L+2 characters (longer keys are cut) of a small alphabet, with a
  // character above 127: many duplicates and keys that are prefixes of others.
  std::string RandomKey(int key_length) {
    static const char letters[] = "ABCDEFG\x82";
    std::string k(static_cast<size_t>(1 + Pick(key_length + 2)), ' ');
    for (char& c : k) c = letters[Pick(8)];
    return k;
  }

  static std::string Cut(std::string k, int key_length) {
    if (k.size() > static_cast<size_t>(key_length)) k.resize(key_length);
    return k;
  }

  Model::iterator FirstWithKey(Model& m, const std::string& k) { return m.lower_bound({k, INT32_MIN}); }

  void Add(Tracked& t) {
    std::string key = RandomKey(t.key_length);
    int32_t rec = 1 + Pick(5000);
    std::string cut = Cut(key, t.key_length);
    auto it = FirstWithKey(t.entries, cut);
    bool present = dups_ ? t.entries.count({cut, rec}) > 0 : it != t.entries.end() && it->first == cut;
    AddKey(t.index, rec, key);
    ASSERT_EQ(key, cut);
    ASSERT_EQ(Found, !present) << "add " << cut << "/" << rec;
    if (!present) t.entries.insert({cut, rec});
  }

  void Delete(Tracked& t) {
    KeyEntry e{Cut(RandomKey(t.key_length), t.key_length), 1 + Pick(5000)};
    if (!t.entries.empty() && Pick(10) < 7) e = *std::next(t.entries.begin(), Pick(static_cast<int>(t.entries.size())));
    auto it = dups_ ? t.entries.find(e) : FirstWithKey(t.entries, e.first);
    bool present = it != t.entries.end() && it->first == e.first && (!dups_ || it->second == e.second);
    int32_t rec = e.second;
    std::string key = e.first;
    DeleteKey(t.index, rec, key);
    ASSERT_EQ(Found, present) << "delete " << e.first << "/" << e.second;
    if (!present) return;
    ASSERT_EQ(rec, it->second);
    t.entries.erase(it);
  }

  void CompareSteps(Tracked& t) {
    int32_t rec = 0;
    std::string key;
    RewindKey(t.index);
    for (const KeyEntry& e : t.entries) {
      NextKey(t.index, rec, key);
      ASSERT_TRUE(Found);
      ASSERT_EQ(KeyEntry(key, rec), e);
    }
    NextKey(t.index, rec, key);
    ASSERT_FALSE(Found);
    for (auto it = t.entries.rbegin(); it != t.entries.rend(); ++it) {
      PrevKey(t.index, rec, key);
      ASSERT_TRUE(Found);
      ASSERT_EQ(KeyEntry(key, rec), *it);
    }
    PrevKey(t.index, rec, key);
    ASSERT_FALSE(Found);
  }

  void CompareSearches(Tracked& t) {
    for (int probe = 0; probe < 20; probe++) {
      std::string key = RandomKey(t.key_length);
      auto it = FirstWithKey(t.entries, Cut(key, t.key_length));
      int32_t rec = 0;
      SearchKey(t.index, rec, key);
      ASSERT_EQ(Found, it != t.entries.end());
      if (!Found) continue;
      ASSERT_EQ(KeyEntry(key, rec), *it);
      // The position is where the search landed: stepping goes on from there.
      NextKey(t.index, rec, key);
      auto next = std::next(it);
      ASSERT_EQ(Found, next != t.entries.end());
      if (Found) {
        ASSERT_EQ(KeyEntry(key, rec), *next);
      }
      // Back one step, or after passing the end, the last entry: both are where the search landed.
      PrevKey(t.index, rec, key);
      ASSERT_TRUE(Found);
      ASSERT_EQ(KeyEntry(key, rec), *it);
    }
  }

  void CheckStored(Tracked& t) {
    FlushIndex(t.index);
    TreeReport r = CheckTree(t.file, t.key_length, dups_);
    ASSERT_TRUE(r.problems.empty()) << r.problems.front();
    ASSERT_EQ(r.entries, std::vector<KeyEntry>(t.entries.begin(), t.entries.end()));
    t.max_depth = std::max(t.max_depth, r.depth);
  }

  std::mt19937 rng_;
  bool dups_ = true;
  Tracked t_[2];
};

TEST_P(IndexModelTest, MatchesOrderedSetThroughGrowthAndShrinking) {
  constexpr int Batches = 40, BatchOps = 500;
  for (int batch = 0; batch < Batches; batch++) {
    // The first 60% of the batches mostly add, the rest mostly delete, so the
    // trees grow to three levels and shrink back through every kind of merge.
    int add_percent = batch < Batches * 6 / 10 ? 80 : 20;
    for (int op = 0; op < BatchOps; op++) {
      Tracked& t = t_[Pick(2)];
      if (Pick(100) < add_percent)
        ASSERT_NO_FATAL_FAILURE(Add(t));
      else
        ASSERT_NO_FATAL_FAILURE(Delete(t));
    }
    for (Tracked& t : t_) {
      SCOPED_TRACE("batch " + std::to_string(batch) + " " + t.file);
      ASSERT_NO_FATAL_FAILURE(CompareSteps(t));
      ASSERT_NO_FATAL_FAILURE(CompareSearches(t));
      ASSERT_NO_FATAL_FAILURE(CheckStored(t));
      if (batch % 5 == 4) {
        CloseIndex(t.index);
        OpenIndex(t.index, t.file, t.key_length, dups_);
        ASSERT_TRUE(Found);
        ASSERT_NO_FATAL_FAILURE(CompareSteps(t));
      }
    }
  }
  if (dups_) {
    EXPECT_GE(t_[1].max_depth, 3) << "the trees did not grow deep enough to test inner pages";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, IndexModelTest,
                         ::testing::Values(ModelCase{true, 1}, ModelCase{true, 20261222}, ModelCase{false, 7}),
                         [](const auto& info) {
                           return std::string(info.param.allow_duplicates ? "Duplicates" : "Unique") + "_" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace

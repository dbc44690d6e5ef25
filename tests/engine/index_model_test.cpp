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
  bool allowDuplicates;
  uint32_t seed;
};

struct Tracked {
  IndexFile Index;
  Model Entries;
  std::string File;
  int KeyLength = 0;
  int MaxDepth = 0;
};

class IndexModelTest : public EngineTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rng_.seed(GetParam().seed);
    dups_ = GetParam().allowDuplicates;
    const int lengths[2] = {3, 6};
    for (int i = 0; i < 2; i++) {
      t_[i].File = Path("model" + std::to_string(i) + ".idx");
      t_[i].KeyLength = lengths[i];
      MakeIndex(t_[i].Index, t_[i].File, lengths[i], dups_);
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // 1..L+2 characters (longer keys are cut) of a small alphabet, with a
  // character above 127: many duplicates and keys that are prefixes of others.
  std::string RandomKey(int keyLength) {
    static const char letters[] = "ABCDEFG\x82";
    std::string k(static_cast<size_t>(1 + Pick(keyLength + 2)), ' ');
    for (char& c : k) c = letters[Pick(8)];
    return k;
  }

  static std::string Cut(std::string k, int keyLength) {
    if (k.size() > static_cast<size_t>(keyLength)) k.resize(keyLength);
    return k;
  }

  Model::iterator FirstWithKey(Model& m, const std::string& k) { return m.lower_bound({k, INT32_MIN}); }

  void Add(Tracked& t) {
    std::string key = RandomKey(t.KeyLength);
    int32_t rec = 1 + Pick(5000);
    std::string cut = Cut(key, t.KeyLength);
    auto it = FirstWithKey(t.Entries, cut);
    bool present = dups_ ? t.Entries.count({cut, rec}) > 0 : it != t.Entries.end() && it->first == cut;
    AddKey(t.Index, rec, key);
    ASSERT_EQ(key, cut);
    ASSERT_EQ(Found, !present) << "add " << cut << "/" << rec;
    if (!present) t.Entries.insert({cut, rec});
  }

  void Delete(Tracked& t) {
    KeyEntry e{Cut(RandomKey(t.KeyLength), t.KeyLength), 1 + Pick(5000)};
    if (!t.Entries.empty() && Pick(10) < 7) e = *std::next(t.Entries.begin(), Pick(static_cast<int>(t.Entries.size())));
    auto it = dups_ ? t.Entries.find(e) : FirstWithKey(t.Entries, e.first);
    bool present = it != t.Entries.end() && it->first == e.first && (!dups_ || it->second == e.second);
    int32_t rec = e.second;
    std::string key = e.first;
    DeleteKey(t.Index, rec, key);
    ASSERT_EQ(Found, present) << "delete " << e.first << "/" << e.second;
    if (!present) return;
    ASSERT_EQ(rec, it->second);
    t.Entries.erase(it);
  }

  void CompareSteps(Tracked& t) {
    int32_t rec = 0;
    std::string key;
    RewindKey(t.Index);
    for (const KeyEntry& e : t.Entries) {
      NextKey(t.Index, rec, key);
      ASSERT_TRUE(Found);
      ASSERT_EQ(KeyEntry(key, rec), e);
    }
    NextKey(t.Index, rec, key);
    ASSERT_FALSE(Found);
    for (auto it = t.Entries.rbegin(); it != t.Entries.rend(); ++it) {
      PrevKey(t.Index, rec, key);
      ASSERT_TRUE(Found);
      ASSERT_EQ(KeyEntry(key, rec), *it);
    }
    PrevKey(t.Index, rec, key);
    ASSERT_FALSE(Found);
  }

  void CompareSearches(Tracked& t) {
    for (int probe = 0; probe < 20; probe++) {
      std::string key = RandomKey(t.KeyLength);
      auto it = FirstWithKey(t.Entries, Cut(key, t.KeyLength));
      int32_t rec = 0;
      SearchKey(t.Index, rec, key);
      ASSERT_EQ(Found, it != t.Entries.end());
      if (!Found) continue;
      ASSERT_EQ(KeyEntry(key, rec), *it);
      // The position is where the search landed: stepping goes on from there.
      NextKey(t.Index, rec, key);
      auto next = std::next(it);
      ASSERT_EQ(Found, next != t.Entries.end());
      if (Found) {
        ASSERT_EQ(KeyEntry(key, rec), *next);
      }
      // Back one step, or after passing the end, the last entry: both are where the search landed.
      PrevKey(t.Index, rec, key);
      ASSERT_TRUE(Found);
      ASSERT_EQ(KeyEntry(key, rec), *it);
    }
  }

  void CheckStored(Tracked& t) {
    FlushIndex(t.Index);
    TreeReport r = Check_Tree(t.File, t.KeyLength, dups_);
    ASSERT_TRUE(r.Problems.empty()) << r.Problems.front();
    ASSERT_EQ(r.Entries, std::vector<KeyEntry>(t.Entries.begin(), t.Entries.end()));
    t.MaxDepth = std::max(t.MaxDepth, r.Depth);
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
    int addPercent = batch < Batches * 6 / 10 ? 80 : 20;
    for (int op = 0; op < BatchOps; op++) {
      Tracked& t = t_[Pick(2)];
      if (Pick(100) < addPercent)
        ASSERT_NO_FATAL_FAILURE(Add(t));
      else
        ASSERT_NO_FATAL_FAILURE(Delete(t));
    }
    for (Tracked& t : t_) {
      SCOPED_TRACE("batch " + std::to_string(batch) + " " + t.File);
      ASSERT_NO_FATAL_FAILURE(CompareSteps(t));
      ASSERT_NO_FATAL_FAILURE(CompareSearches(t));
      ASSERT_NO_FATAL_FAILURE(CheckStored(t));
      if (batch % 5 == 4) {
        CloseIndex(t.Index);
        OpenIndex(t.Index, t.File, t.KeyLength, dups_);
        ASSERT_TRUE(Found);
        ASSERT_NO_FATAL_FAILURE(CompareSteps(t));
      }
    }
  }
  if (dups_) {
    EXPECT_GE(t_[1].MaxDepth, 3) << "the trees did not grow deep enough to test inner pages";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, IndexModelTest,
                         ::testing::Values(ModelCase{true, 1}, ModelCase{true, 20261222}, ModelCase{false, 7}),
                         [](const auto& info) {
                           return std::string(info.param.allowDuplicates ? "Duplicates" : "Unique") + "_" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace

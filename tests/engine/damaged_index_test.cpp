// Changing and walking a damaged index: every page is checked as it is used,
// so damage ends the program with code 100 and the page's number, never with
// a fault in memory or a walk that does not end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/indexfile.h"
#include "engine/le.h"
#include "engine/page.h"
#include "engine_fixture.h"

namespace {

constexpr int L = 4;
constexpr size_t P = PageSize(L);

// 65 keys: leaf 1 holds 1..32, leaf 2 holds 34..65, root 3 holds 33.
class DamagedIndex : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakeIndex(x_, Path("d.idx"), L, true);
    for (int i = 1; i <= 65; i++) {
      std::string k = K(i);
      AddKey(x_, i, k);
    }
    CloseIndex(x_);
  }
  // Patches the stored file, then opens it again.
  void Damage(const std::function<void(std::vector<uint8_t>&)>& patch) {
    std::vector<uint8_t> b = FileBytes("d.idx");
    patch(b);
    std::ofstream(Path("d.idx"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    OpenIndex(x_, Path("d.idx"), L, true);
    ASSERT_TRUE(Found);
  }
  static PageView Page(std::vector<uint8_t>& b, int32_t n) { return PageView(&b[n * P], L); }

  IndexFile x_;
};

TEST_F(DamagedIndex, DamageIsCodeOneHundredWithThePageNumber) {
  auto del = [this](int i) {
    return [this, i] {
      int32_t r = i;
      std::string k = K(i);
      DeleteKey(x_, r, k);
    };
  };
  auto add = [this](int i) {
    return [this, i] {
      std::string k = K(i);
      AddKey(x_, 1000 + i, k);
    };
  };
  auto walk = [this] {
    int32_t r = 0;
    std::string k;
    for (RewindKey(x_), NextKey(x_, r, k); Found; NextKey(x_, r, k)) {
    }
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> patch;
    std::function<void()> step;
    std::vector<int32_t> pages;  // the page reported (one of them)
  };
  const Case cases[] = {
      {"empty parent when the last child borrows from the left",
       [](auto& b) { Page(b, 3).SetCount(0); }, del(40), {3}},
      {"empty parent when the first child borrows from the right",
       [](auto& b) { Page(b, 3).SetCount(0); }, del(5), {3}},
      {"empty leaf in the predecessor replacement",
       [](auto& b) { Page(b, 1).SetCount(0); }, del(33), {1}},
      // Sound as read; the removal itself empties it, so it must be checked
      // again when the balance fetches it from the cache.
      {"leaf emptied by the removal", [](auto& b) { Page(b, 1).SetCount(1); }, del(1), {1}},
      {"more entries than a page holds", [](auto& b) { Page(b, 2).SetCount(65); }, del(40), {2}},
      {"page that is its own child", [](auto& b) { Page(b, 3).SetLeft(3); }, add(0), {3}},
      {"child past the end of the file", [](auto& b) { Page(b, 3).SetChild(1, 99); }, walk, {3}},
      {"leaf with a child", [](auto& b) { Page(b, 1).SetChild(5, 2); }, walk, {1}},
      {"pages that lead to each other (insert)",
       [](auto& b) {
         PageView one = Page(b, 1);
         one.SetLeft(3);
         for (int i = 1; i <= one.Count(); i++) one.SetChild(i, 3);
       },
       add(0), {1, 3}},
      {"pages that lead to each other (remove)",
       [](auto& b) {
         PageView one = Page(b, 1);
         one.SetLeft(3);
         for (int i = 1; i <= one.Count(); i++) one.SetChild(i, 3);
       },
       del(0), {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Errors();
    Error_Exit = [] {};
    Damage(c.patch);
    EXPECT_EQ(FatalCode(c.step), 100);
    EXPECT_NE(std::find(c.pages.begin(), c.pages.end(), ErrorRecord), c.pages.end()) << ErrorRecord;
    SetUp();  // a fresh index; MakeIndex drops the damaged one's pages unwritten
  }
}

}  // namespace

/*
 * Checks that ScreenDamage reports the changes in Video_Memory since the call before, as one span
 * per row from the first changed cell to the last. The first Collect, and the next one after
 * Invalidate, covers the whole screen of 25 rows.
 */
#include "platform/terminal_screen.h"

#include <gtest/gtest.h>

namespace {
class ScreenDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Video(); }
  ScreenDamage damage;
};

TEST_F(ScreenDamageTest, FirstUpdateAndInvalidateSendEverything) {
  auto all = damage.Collect(Video_Memory);
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all[24].row, 24);
  EXPECT_EQ(all[24].first, 0);
  EXPECT_EQ(all[24].last, 79);
  EXPECT_TRUE(damage.Collect(Video_Memory).empty());
  damage.Invalidate();
  EXPECT_EQ(damage.Collect(Video_Memory).size(), 25u);
}

TEST_F(ScreenDamageTest, OnlyChangedRunsPerRow) {
  // Takes up the cleared screen, without which the next call would send everything.
  damage.Collect(Video_Memory);
  Video_Memory[2][5].ch = 'x';
  Video_Memory[2][9].attr = 0x70;  // an attribute alone is a change
  Video_Memory[24][79].ch = '#';
  // Cells 5 and 9 give one span, the unchanged ones between them included.
  auto spans = damage.Collect(Video_Memory);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].row, 2);
  EXPECT_EQ(spans[0].first, 5);
  EXPECT_EQ(spans[0].last, 9);
  EXPECT_EQ(spans[1].row, 24);
  EXPECT_EQ(spans[1].first, 79);
  EXPECT_EQ(spans[1].last, 79);
  Video_Memory[2][5].ch = 'x';  // written again with the same value
  EXPECT_TRUE(damage.Collect(Video_Memory).empty());
}

}  // namespace

/*
 * Checks how changes in video memory become spans to send. Each Collect compares the screen with
 * what the previous one saw and returns, per changed row, one span from the first changed cell to
 * the last, counted from 0. The first Collect, or one after Invalidate, returns all 25 rows.
 */
#include "platform/terminal_screen.h"

#include <gtest/gtest.h>

namespace {
class ScreenDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Video(); }
  ScreenDamage damage_;
};

TEST_F(ScreenDamageTest, FirstUpdateAndInvalidateSendEverything) {
  auto all = damage_.Collect(Video_Memory);
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all[24].Row, 24);
  EXPECT_EQ(all[24].First, 0);
  EXPECT_EQ(all[24].Last, 79);
  EXPECT_TRUE(damage_.Collect(Video_Memory).empty());
  damage_.Invalidate();
  EXPECT_EQ(damage_.Collect(Video_Memory).size(), 25u);
}

TEST_F(ScreenDamageTest, OnlyChangedRunsPerRow) {
  damage_.Collect(Video_Memory);
  Video_Memory[2][5].Ch = 'x';
  Video_Memory[2][9].Attr = 0x70;  // an attribute alone is a change
  Video_Memory[24][79].Ch = '#';
  auto spans = damage_.Collect(Video_Memory);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].Row, 2);
  EXPECT_EQ(spans[0].First, 5);
  // Cells 6 to 8 did not change, but they lie between two that did and go along in the one span.
  EXPECT_EQ(spans[0].Last, 9);
  EXPECT_EQ(spans[1].Row, 24);
  EXPECT_EQ(spans[1].First, 79);
  EXPECT_EQ(spans[1].Last, 79);
  Video_Memory[2][5].Ch = 'x';  // written again with the same value
  EXPECT_TRUE(damage_.Collect(Video_Memory).empty());
}

}  // namespace

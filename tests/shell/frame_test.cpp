#include <gtest/gtest.h>

#include "platform/video.h"
#include "support/scenario.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

TEST(Frame, MainMenuAfterTitleThenStop) {
  Scenario s;
  s.Check([] {
     EXPECT_EQ(Text_At(30, 8, 21), "TARVELOMINDAXDISKETTE");
     EXPECT_EQ(Text_At(2, 1, 7), "F1=HELP");
   })
      .Key(key::Enter)
      .Check([] {
        EXPECT_NE(Row(3).find("Hoofdmenu"), std::string::npos) << Screen_Dump();
        EXPECT_EQ(Char_At(1, 2), 0xB0);
        EXPECT_NE(Row(25).find("Dinsdag 22 December, 2026"), std::string::npos);
        EXPECT_EQ(Text_At(5, 25, 13), " 2:05:09 p.m.");
      })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_TRUE(Cursor_Visible());
  auto bytes = File_Bytes(s.File("Kleuren.Def"));
  const std::vector<uint8_t> builtin = {15, 0, 0, 0, 7, 0, 0, 0, 0, 0, 7, 0, 0, 0, 7, 0,
                                        0,  0, 7, 0, 15, 0, 0, 0, 8, 0, 15, 0, 0, 0, 0, 0};
  EXPECT_EQ(bytes, builtin);
}

}  // namespace

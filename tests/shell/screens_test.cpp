// Golden screens of the frame and the geometry of the main menu tree.
#include <gtest/gtest.h>

#include "db/tables.h"
#include "shell/foreign_file.h"
#include "support/scenario.h"
#include "ui/keyboard.h"

namespace {

struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  // An empty string means the main menu itself, and the word "title" is no typing at all but
  // selects the check made before the first key.
  std::string typed;  // after the key that closes the title window
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class FrameScreens : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(FrameScreens, MatchGolden) {
  const GoldenCase& c = GetParam();
  Scenario s;
  if (c.typed == "title") {
    // The title window is only there until Enter, so this screen has to be compared first.
    s.Check([&] { ExpectScreen(c.name); }).Key(key::Enter);
  } else {
    s.Key(key::Enter).Type(c.typed).Check([&] { ExpectScreen(c.name); });
    // The second K has opened a question, which is answered with N and not with Esc. That leads
    // back to the colours menu, from where three Escs are needed.
    if (c.typed == "IKK") s.Type("N").Key(key::Esc).Key(key::Esc).Key(key::Esc);
    else
      for (char ch : c.typed) (void)ch, s.Key(key::Esc);
  }
  s.Type("S");
  EXPECT_EQ(s.Run(c.args), 0);
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameScreens,
                         ::testing::Values(GoldenCase{"title_window", {}, "title"},
                                           GoldenCase{"main_menu", {}, ""},
                                           GoldenCase{"main_menu_invoeren", {"INVOEREN"}, ""},
                                           GoldenCase{"settings_menu", {}, "I"},
                                           GoldenCase{"colours_menu", {}, "IK"},
                                           GoldenCase{"colour_question", {}, "IKK"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameScreens, ErrorBox) {
  Scenario s;
  // Written after the scenario is made, because the file goes into the current directory. Its
  // record size of 50 is not the one the program expects, so start-up stops at the error box and
  // needs no S.
  MakeForeignDataFile("Landen.dta", 50, 1);
  s.Check([] { ExpectScreen("error_box_1003"); }).Key(key::Enter);
  EXPECT_EQ(s.Run(), 0);
}

TEST(MainMenuGeometry, BoxesAndSubMenuPlacement) {
  Scenario s;
  s.Key(key::Enter)
      .Check([] {
        EXPECT_EQ(CharAt(3, 3), 0xDA);
        EXPECT_EQ(CharAt(18, 3), 0xBF);
        // The borders are on rows 3 and 12, which leaves rows 4 to 11 for the items.
        EXPECT_EQ(CharAt(3, 12), 0xC0) << "eight rows between the borders";
        EXPECT_EQ(CharAt(18, 12), 0xD9);
      })
      .Type("I")
      .Check([] {
        EXPECT_EQ(CharAt(17, 10), 0xDA) << ScreenDump();
        // The search starts at column 18, just inside the new box, so the item of the same name in
        // the main menu on the left cannot be taken for the title.
        EXPECT_NE(Row(10).find("Instellingen", 17), std::string::npos);
      })
      .Keys({key::Esc, key::Esc})
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
}

// Row of item i of the main menu (first visible item 1).
int item_row(int i) { return 3 + i; }
// The mark stands in column 4, just inside the left border.
bool highlighted(int i) { return CharAt(4, item_row(i)) == 0x10; }

// The first item that can be highlighted is number 4, on row 7. Home goes there, and so does Down
// from item 8, the last one. Space also moves forward, but stops at the end.
TEST(MainMenuKeys, WrappingAndHotLetters) {
  Scenario s;
  s.Key(key::Enter)
      .Key(key::End)
      .Check([] { EXPECT_TRUE(highlighted(8)); })
      .Key(key::Down)
      .Check([] { EXPECT_TRUE(highlighted(4)) << "Down wraps in a menu that does not scroll"; })
      .Key(key::Up)
      .Check([] { EXPECT_TRUE(highlighted(8)) << "Up wraps too"; })
      .Key(key::Space)
      .Check([] { EXPECT_TRUE(highlighted(8)) << "Space does not wrap"; })
      .Key(key::Home)
      .Check([] { EXPECT_TRUE(highlighted(4)); })
      .Type("n")
      .Check([] { EXPECT_TRUE(highlighted(5)) << "lower case hot letter"; })
      .Key(key::Esc)
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
}

TEST(MainMenuKeys, HotLetterSearchesFromTheHighlightedItem) {
  Scenario s;
  // In maintenance mode "I" is both Instellingen and Invoeren.
  s.Key(key::Enter)
      .Type("I")
      .Check([] { EXPECT_EQ(CharAt(17, 10), 0xDA) << "Instellingen opened"; })
      .Key(key::Esc)
      .Key(key::End)
      .Key(key::Up)
      .Key(key::Up)  // Invoeren
      .Check([] { EXPECT_TRUE(highlighted(12)) << ScreenDump(); })
      .Key(key::Down)
      .Check([] { EXPECT_TRUE(highlighted(13)); })
      .Type("I")
      .Check([] { EXPECT_EQ(CharAt(17, 10), 0xDA) << "from Wijzigen on, wrapping, Instellingen comes first"; })
      .Key(key::Esc)
      .Key(key::Esc)
      .Type("S");
  EXPECT_EQ(s.Run({"INVOEREN"}), 0);
}

}  // namespace

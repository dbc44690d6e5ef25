// Pull-down menus run on scripted keys: box placement, drawing, hot letters,
// stepping and wrapping, scrolling, levels, and the menu errors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/halt.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/errors.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// Attribute bytes, background in the high four bits and foreground in the low four: 14 on 1 gives
// 0x1E. They must match the colours chosen in SetUp.
constexpr uint8_t Prompt = 0x1E, Text = 0x27, High = 0x30, Frame = 0x4F;

// The tests script keys and Check steps in advance, then run the menu, which works through them in
// order. A Check therefore sees the screen as it stands after the keys before it, while the menu
// waits for the next one. Chosen commands are collected in codes_.
class MenuTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Distinct colours per role, so every cell tells which role painted it.
    Colours.PromptFg = 14, Colours.PromptBg = 1;
    Colours.TextFg = 7, Colours.TextBg = 2;
    Colours.HighFg = 0, Colours.HighBg = 3;
    Colours.FrameFg = 15, Colours.FrameBg = 4;
    Set_Menu_Handler([this](uint16_t code) {
      codes_.push_back(code);
      // Most tests set no reaction of their own, and calling an empty std::function would throw.
      if (on_command_) on_command_(code);
    });
  }
  void TearDown() override {
    Set_Clock_Source({});
    ToolkitTest::TearDown();
  }

  // Runs the menu to its end; the script must be used up exactly.
  void Run(MenuRec& m) {
    // A menu that asks for a key beyond the end of the script gets an exception, so a missing Esc
    // shows up as a failure with the screen printed instead of an endless wait.
    try {
      Run_Menu(m);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "the menu still waited for keys\n" << ScreenDump();
    }
    // Steps left over would include Checks that did not run, so a menu that closes too early must
    // fail here.
    EXPECT_TRUE(backend_.ScriptEmpty()) << backend_.StepsLeft() << " steps left";
  }
  // The error a run ends with (it must end through the halt).
  void RunExpectingError(MenuRec& m, uint16_t number) {
    int exits = 0;
    Error_Exit = [&] { ++exits; };
    // The error procedure must be called once, and the run must still leave through the halt
    // afterwards.
    EXPECT_THROW(Run_Menu(m), ProgramHalt);
    EXPECT_EQ(Error_Location, 2);
    EXPECT_EQ(MenuError, number);
    EXPECT_EQ(exits, 1);
  }
  // The row whose column x holds the highlight mark, 0 when none.
  static int HighlightRow(int x) {
    // The column picks the menu level: a box whose left border is in column 3 has its mark in
    // column 4.
    for (int y = 1; y <= 25; ++y)
      if (CharAt(x, y) == 0x10) return y;
    return 0;
  }
  // A copy of all cells, so later drawing does not change it. SameScreen reads
  // sizeof(Video_Memory) bytes from it, so the 80 * 25 here must stay equal to the size of that
  // array.
  static std::vector<Cell> Snapshot() { return {&Video_Memory[0][0], &Video_Memory[0][0] + 80 * 25}; }
  static bool SameScreen(const std::vector<Cell>& a) {
    return std::memcmp(a.data(), &Video_Memory[0][0], sizeof(Video_Memory)) == 0;
  }
  static void FillBackground() {
    // A shade character rather than spaces, so a cell that was cleared instead of restored differs
    // from the background.
    for (auto& row : Video_Memory)
      for (auto& c : row) c = Cell{0xB0, 0x07};
  }

  // The shape of the main menu, with its settings sub-menu.
  void BuildMain() {
    // The numbers after the title are the width, the number of rows and the help context. A 0 for
    // width or rows leaves the size to be worked out from the title and items when the menu runs.
    Create_Menu(main_, "Hoofdmenu", 0, 0, 1);
    Create_Menu(settings_, "Instellingen", 0, 0, 17);
    for (const char* t : {"-", "Selectie op", "-"}) Add_Menu_Item(main_, t, false, 0, 0, nullptr);
    Add_Menu_Item(main_, "Kenmerken", true, 0, 700, nullptr);
    Add_Menu_Item(main_, "Namen", true, 0, 701, nullptr);
    Add_Menu_Item(main_, "-", true, 0, 0, nullptr);  // made inactive whatever is asked
    Add_Menu_Item(main_, "Instellingen", true, 0, 0, &settings_);
    Add_Menu_Item(main_, "Stoppen", true, 0, 900, nullptr);
    Add_Menu_Item(settings_, "-", false, 0, 0, nullptr);
    Add_Menu_Item(settings_, "Kleuren instellen", true, 0, 600, nullptr);
    Add_Menu_Item(settings_, "Printer selecteren", true, 0, 601, nullptr);
    Add_Menu_Item(settings_, "Bestanden reorganiseren", true, 0, 602, nullptr);
  }
  void BuildList(MenuRec& m, const std::vector<std::string>& texts, uint16_t rows = 0) {
    Create_Menu(m, "Lijst", 0, rows, 5);
    // Item i gets code i + 1, so a code in codes_ is the item's number counted from 1.
    for (size_t i = 0; i < texts.size(); ++i)
      Add_Menu_Item(m, texts[i], true, 0, static_cast<uint16_t>(i + 1), nullptr);
  }

  MenuRec main_, settings_, other_;
  std::vector<uint16_t> codes_;
  std::function<void(uint16_t)> on_command_;
};

TEST_F(MenuTest, MainMenuBoxAndItsDrawing) {
  BuildMain();
  FillBackground();
  auto before = Snapshot();
  // The longest text, "Instellingen", has 12 characters. With a mark column and a border on each
  // side the box is 16 wide, columns 3..18; eight items between the borders take rows 3..12.
  Check([] {
    EXPECT_EQ(CharAt(3, 3), 0xDA);
    EXPECT_EQ(CharAt(18, 3), 0xBF);
    EXPECT_EQ(CharAt(3, 12), 0xC0);  // eight rows of items
    EXPECT_EQ(CharAt(18, 12), 0xD9);
    EXPECT_EQ(CharAt(19, 3), 0xB0);
    EXPECT_EQ(TextAt(6, 3, 9), "Hoofdmenu");
    EXPECT_EQ(AttrAt(6, 3), Frame);
    EXPECT_EQ(TextAt(4, 4, 14), std::string(14, '\xC4'));  // separator
    EXPECT_EQ(AttrAt(4, 4), Frame);
    EXPECT_EQ(TextAt(4, 5, 14), " Selectie op  ");  // heading: prompt colours
    EXPECT_EQ(AttrAt(5, 5), Prompt);
    EXPECT_EQ(AttrAt(6, 5), Prompt);
    EXPECT_EQ(TextAt(4, 7, 14), "\x10Kenmerken   \x11");
    EXPECT_EQ(AttrAt(17, 7), High);
    EXPECT_EQ(TextAt(4, 8, 14), " Namen        ");
    EXPECT_EQ(AttrAt(4, 8), Text);
    EXPECT_EQ(AttrAt(5, 8), Prompt);  // hot letter N
    EXPECT_EQ(AttrAt(6, 8), Text);
    EXPECT_EQ(TextAt(4, 9, 14), std::string(14, '\xC4'));
    EXPECT_EQ(Help_Context, 1);
  });
  Keys({key::Esc});
  Run(main_);
  // Closing the menu has to put back every cell under the box, characters and colours alike.
  EXPECT_TRUE(SameScreen(before));
  EXPECT_TRUE(codes_.empty());
}

TEST_F(MenuTest, SubMenuOverlapsTheParentAndEscClosesOneLevel) {
  BuildMain();
  FillBackground();
  std::vector<Cell> with_main;
  // The highlight starts on "Kenmerken", row 7. The first Down goes to "Namen", the second skips
  // the separator on row 9 and lands on "Instellingen", row 10.
  Keys({key::Down, key::Down});
  Check([&] { with_main = Snapshot(); });
  Keys({key::Enter});
  // The sub-menu starts one column left of the parent's right border, 18 - 1 = 17. Its longest
  // text has 23 characters, so it is 27 wide and ends in column 43; four items put the bottom on
  // row 10 + 5 = 15.
  Check([] {
    EXPECT_EQ(CharAt(17, 10), 0xDA);  // top border on the row of "Instellingen"
    EXPECT_EQ(CharAt(43, 10), 0xBF);
    EXPECT_EQ(CharAt(17, 15), 0xC0);
    EXPECT_EQ(CharAt(43, 15), 0xD9);
    EXPECT_EQ(TextAt(24, 10, 12), "Instellingen");
    EXPECT_EQ(TextAt(18, 12, 25), "\x10Kleuren instellen      \x11");
    EXPECT_EQ(Help_Context, 17);
  });
  Keys({key::Esc});
  Check([&] {
    EXPECT_TRUE(SameScreen(with_main)) << ScreenDump();
    EXPECT_EQ(Help_Context, 1);
  });
  Keys({key::Down, key::Esc});
  Run(main_);
  EXPECT_TRUE(codes_.empty());
}

TEST_F(MenuTest, CommandKeepsTheHighlightAndQueuedEscClosesOneLevel) {
  BuildMain();
  // The Esc queued by command 601 is read by the menu as its next key, which is how a command
  // closes the level it was chosen from. The script needs no key for it.
  on_command_ = [](uint16_t code) {
    Put_Text(30, 20, 7, 0, "bezig");  // a command's own output
    if (code == 601) Push_Key(key::Esc);
  };
  Keys({key::Down, key::Enter});
  Check([] { EXPECT_EQ(HighlightRow(4), 8); });  // still on "Namen"
  // The 'i' opens the sub-menu from "Namen", and the 'p' in it runs "Printer selecteren", code
  // 601.
  Keys({'i', 'p'});
  Check([] {
    EXPECT_EQ(HighlightRow(4), 10);  // back on level 1 at "Instellingen"
    EXPECT_EQ(CharAt(17, 10), 0x11);
    EXPECT_EQ(CharAt(43, 10), ' ');  // the sub-menu is gone
    EXPECT_EQ(CharAt(30, 12), ' ');
    // The command's text lies on row 20, outside both boxes, so restoring the cells under the
    // sub-menu must leave it alone.
    EXPECT_EQ(TextAt(30, 20, 5), "bezig");
  });
  Keys({key::Esc});
  Run(main_);
  EXPECT_EQ(codes_, (std::vector<uint16_t>{701, 601}));
}

TEST_F(MenuTest, HotLettersFromTheHighlightedItemOn) {
  Create_Menu(other_, "Keuze", 0, 0, 5);
  Add_Menu_Item(other_, "Alpha", true, 0, 1, nullptr);
  Add_Menu_Item(other_, "Beta", true, 0, 2, nullptr);
  Add_Menu_Item(other_, "Avond", true, 0, 3, nullptr);
  Add_Menu_Item(other_, "gamma", true, 0, 4, nullptr);
  Add_Menu_Item(other_, "Delta", false, 0, 5, nullptr);
  Add_Menu_Item(other_, "nu Zomer", true, 0, 6, nullptr);
  // The search begins at the highlighted item and wraps. From "Beta" the 'a' finds "Avond" on row
  // 6, not "Alpha".
  Keys({'b', 'a'});
  Check([] { EXPECT_EQ(HighlightRow(4), 6); });
  // The 'A' chooses "Avond" again, because the highlighted item itself counts. The 'd' belongs to
  // an inactive item, 'x' to none, and 'g' and 'u' are small letters in their texts; the hot
  // letter is the first capital. Only 'z' then hits, on row 9, and the last 'a' wraps round to
  // "Alpha".
  Keys({'A', 'd', 'x', 'g', 'u', 'z'});
  Check([] { EXPECT_EQ(HighlightRow(4), 9); });
  Keys({'a', key::Esc});
  Run(other_);
  EXPECT_EQ(codes_, (std::vector<uint16_t>{2, 3, 3, 6, 1}));
}

TEST_F(MenuTest, HotLetterColumnAndInactiveItems) {
  Create_Menu(other_, "M", 0, 0, 5);
  Add_Menu_Item(other_, "eerst Open", true, 0, 1, nullptr);
  Add_Menu_Item(other_, "Kop", false, 0, 2, nullptr);
  Add_Menu_Item(other_, "nu Dicht", true, 0, 3, nullptr);
  Check([] {
    // width 10: box 3..16; item 3 "nu Dicht" on row 6, hot letter D at x1 + 1 + 4
    EXPECT_EQ(TextAt(4, 6, 12), " nu Dicht   ");
    EXPECT_EQ(AttrAt(8, 6), Prompt);
    EXPECT_EQ(AttrAt(7, 6), Text);
    EXPECT_EQ(AttrAt(9, 6), Text);
    // Column 15 lies beyond the three letters of "Kop", so the padding of a heading takes the
    // prompt colours as well.
    EXPECT_EQ(AttrAt(5, 5), Prompt);  // the whole heading in prompt colours
    EXPECT_EQ(AttrAt(15, 5), Prompt);
  });
  Keys({'k', key::Esc});  // a heading's letter chooses nothing
  Run(other_);
  EXPECT_TRUE(codes_.empty());
}

struct StepCase {
  uint8_t key;
  int start_item;  // 1..3, reached with Down presses from the first
  int end_item;
};

// Only the arrow keys wrap round the ends. Space and the mouse movements stop there: Down on item
// 5 goes to 3, but Space on item 5 stays.
TEST_F(MenuTest, SteppingAndWrappingInAMenuThatFits) {
  // Items: separator, heading, Open, Dicht, Einde; the active ones are 3..5.
  const std::vector<StepCase> cases = {
      {key::Down, 5, 3},  {key::Space, 5, 5},     {key::MouseDown, 5, 5}, {key::Up, 3, 5},
      {key::MouseUp, 3, 3}, {key::Down, 3, 4},    {key::Up, 4, 3},        {key::Space, 3, 4},
      {key::End, 3, 5},   {key::Home, 5, 3},      {key::MouseUp, 5, 4},
  };
  // Each case builds its own menu, so the highlight starts on the first active item, number 3, and
  // start_item - 3 presses of Down bring it to the start.
  for (const auto& c : cases) {
    MenuRec m;
    Create_Menu(m, "Stap", 0, 0, 5);
    Add_Menu_Item(m, "-", false, 0, 0, nullptr);
    Add_Menu_Item(m, "Kop", false, 0, 0, nullptr);
    for (const char* t : {"Open", "Dicht", "Einde"}) Add_Menu_Item(m, t, true, 0, 0, nullptr);
    Check([] { EXPECT_EQ(HighlightRow(4), 6); });  // the first active item, below the separator
    for (int i = 3; i < c.start_item; ++i) Keys({key::Down});
    Keys({c.key});
    // The top border is on row 3, so item n stands on row 3 + n; item 5 is on row 8.
    int expected = 3 + c.end_item;
    Check([expected, c] { EXPECT_EQ(HighlightRow(4), expected) << "key " << int(c.key) << " from " << c.start_item; });
    Keys({key::Esc});
    Run(m);
    Dispose_Menu(m);
  }
}

TEST_F(MenuTest, ScrollingMenuMarksHomeEndAndNoWrap) {
  std::vector<std::string> texts;
  // The leading zero gives every text six characters, so a scrolled row can be compared at a fixed
  // length.
  for (int i = 1; i <= 30; ++i) texts.push_back("Item" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  BuildList(other_, texts);
  // rows: 23, cut to 21 by the bottom of the screen; width 6: box 3..12, rows 3..25
  Check([] {
    EXPECT_EQ(CharAt(12, 25), 0xD9);
    EXPECT_EQ(CharAt(12, 4), 0xB3);
    EXPECT_EQ(AttrAt(12, 4), Frame);
    EXPECT_EQ(CharAt(12, 24), 0x19);
    EXPECT_EQ(AttrAt(12, 24), Prompt);
    EXPECT_EQ(TextAt(5, 24, 6), "Item21");
  });
  Keys({key::Up});  // no wrap when not every item is visible
  Check([] { EXPECT_EQ(HighlightRow(4), 4); });
  Keys({key::End});
  // With 21 rows and 30 items, the last page starts at item 30 - 21 + 1 = 10. Arrows in the right
  // border show where more items lie: 0x18 for above, 0x19 for below; without them the plain
  // border is drawn.
  Check([] {
    EXPECT_EQ(HighlightRow(4), 24);
    EXPECT_EQ(TextAt(5, 24, 6), "Item30");
    EXPECT_EQ(TextAt(5, 4, 6), "Item10");
    EXPECT_EQ(CharAt(12, 4), 0x18);
    EXPECT_EQ(AttrAt(12, 4), Prompt);
    EXPECT_EQ(CharAt(12, 24), 0xB3);
  });
  Keys({key::Down});
  Check([] { EXPECT_EQ(TextAt(5, 24, 6), "Item30"); });
  Keys({key::Home});
  Check([] {
    EXPECT_EQ(HighlightRow(4), 4);
    EXPECT_EQ(TextAt(5, 4, 6), "Item01");
    EXPECT_EQ(CharAt(12, 4), 0xB3);
  });
  // Twenty presses bring the highlight from item 1 to item 21 on the bottom row. The twenty-first
  // scrolls the list by one, so items 2..22 show and both arrows appear.
  for (int i = 0; i < 21; ++i) Keys({key::Down});
  Check([] {
    EXPECT_EQ(HighlightRow(4), 24);
    EXPECT_EQ(TextAt(5, 24, 6), "Item22");
    EXPECT_EQ(TextAt(5, 4, 6), "Item02");
    EXPECT_EQ(CharAt(12, 4), 0x18);
    EXPECT_EQ(CharAt(12, 24), 0x19);
  });
  Keys({key::Esc});
  Run(other_);
  // The row count that was given as 0 is written back into the record by the run.
  EXPECT_EQ(other_.Rows, 21);
}

TEST_F(MenuTest, FirstActiveItemBelowTheVisibleRows) {
  Create_Menu(other_, "Laag", 0, 3, 5);
  for (int i = 0; i < 5; ++i) Add_Menu_Item(other_, "-", false, 0, 0, nullptr);
  Add_Menu_Item(other_, "Eerste", true, 0, 0, nullptr);
  // The first active item is number 6 and only three rows fit, so the menu must open already
  // scrolled, with items 4..6 on rows 4..6.
  Check([] {
    EXPECT_EQ(HighlightRow(4), 6);  // last of the three rows
    EXPECT_EQ(CharAt(4 + 1, 6), 'E');
  });
  Keys({key::Esc});
  Run(other_);
}

TEST_F(MenuTest, WideMenusAreMovedLeftOfColumn80) {
  Create_Menu(main_, std::string(76, 'T'), 0, 0, 1);
  Create_Menu(settings_, "Sub", 10, 0, 2);
  Add_Menu_Item(main_, "Open", true, 0, 0, &settings_);
  Add_Menu_Item(settings_, "Dicht", true, 0, 1, nullptr);
  EXPECT_EQ(main_.Title.size(), 40u);  // titles are cut to 40
  // A width of 76 plus two mark columns and two borders fills all 80 columns, so the box must
  // start in column 1 instead of its usual column 3.
  Create_Menu(main_, std::string(20, 'T'), 76, 0, 1);
  Add_Menu_Item(main_, "Open", true, 0, 0, &settings_);
  Check([] {
    EXPECT_EQ(CharAt(1, 3), 0xDA);
    EXPECT_EQ(CharAt(80, 3), 0xBF);
  });
  Keys({key::Enter});
  Check([] {
    EXPECT_EQ(CharAt(66, 4), 0xDA);  // 80 - 4 - width 10
    EXPECT_EQ(CharAt(80, 4), 0xBF);
  });
  Keys({key::Esc, key::Esc});
  Run(main_);
}

TEST_F(MenuTest, DeepSubMenusMoveUpFromTheBottom) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 20; ++i) texts.push_back("Regel" + std::to_string(i));
  BuildList(main_, texts);
  Create_Menu(settings_, "Sub", 0, 0, 2);
  for (int i = 0; i < 8; ++i) Add_Menu_Item(settings_, "Ding", true, 0, 1, nullptr);
  // Index 17 is item 18, on row 3 + 18 = 21. Eight items and two borders starting there would end
  // on row 30, so the box is moved up until its bottom is on row 25.
  main_.Items[17].SubMenu = &settings_;
  Create_Menu(other_, "Groot", 0, 30, 3);  // more rows than the screen has
  for (int i = 0; i < 30; ++i) Add_Menu_Item(other_, "Veel", true, 0, 1, nullptr);
  main_.Items[18].SubMenu = &other_;
  // The highlighted item is searched first, so 'r' runs "Regel1" and the highlight stays on it; 17
  // presses of Down then lead to item 18.
  Keys({'r'});
  for (int i = 0; i < 17; ++i) Keys({key::Down});
  Keys({key::Enter});  // item 18 sits on row 21
  Check([] {
    EXPECT_EQ(CharAt(12, 25), 0xC0);
    EXPECT_EQ(CharAt(12, 16), 0xDA);  // 25 - 8 - 1
  });
  Keys({key::Esc, key::Down, key::Enter});
  // Thirty rows are cut to 23, which with the two borders fill the screen from row 1 to 25.
  Check([] {
    EXPECT_EQ(CharAt(12, 1), 0xDA);
    EXPECT_EQ(CharAt(12, 25), 0xC0);
  });
  Keys({key::Esc, key::Esc});
  Run(main_);
  EXPECT_EQ(other_.Rows, 23);
  // Items 18 and 19 also carry codes, 18 and 19, but an item with a sub-menu opens it and sends no
  // code.
  EXPECT_EQ(codes_, std::vector<uint16_t>{1});  // the 'r' on "Regel1"
}

TEST_F(MenuTest, MouseButtonsChooseAndClose) {
  BuildMain();
  Keys({key::MouseDown, key::MouseDown, key::MouseLeftButton});  // Instellingen
  Check([] { EXPECT_EQ(CharAt(17, 10), 0xDA); });
  // The right button closes the sub-menu, one step up goes from "Instellingen" past the separator
  // to "Namen", the left button runs 701, and the last right button closes the main menu.
  Keys({key::MouseRightButton, key::MouseUp, key::MouseLeftButton, key::MouseRightButton});
  Run(main_);
  EXPECT_EQ(codes_, std::vector<uint16_t>{701});
}

// The main menu's items stand on rows 4..11 between columns 4 and 17.
TEST_F(MenuTest, ALeftClickChoosesTheItemUnderThePointer) {
  struct Case {
    const char* what;
    int column, row;
    std::vector<uint16_t> codes;
  } cases[] = {
      {"Namen", 8, 8, {701}},
      {"Stoppen at the right edge", 17, 11, {900}},
      {"a separator", 8, 9, {}},
      {"the heading", 8, 5, {}},
      {"outside the box: the highlighted item", 40, 20, {700}},
      {"unknown place: the highlighted item", 0, 0, {700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh console and toolkit by hand. The pair keeps setups and teardowns
    // balanced, as the framework's own TearDown still follows the last SetUp. SetUp does not empty
    // codes_, so that is done separately.
    TearDown();
    SetUp();
    codes_.clear();
    BuildMain();
    ClickAt(c.column, c.row);
    Keys({key::Esc});
    Run(main_);
    EXPECT_EQ(codes_, c.codes);
  }
}

TEST_F(MenuTest, ShortcutCodesAndHotKeysInsideTheMenu) {
  Create_Menu(other_, "Kort", 0, 0, 5);
  Add_Menu_Item(other_, "Open", true, 0, 1, nullptr);
  Add_Menu_Item(other_, "Bewaar", true, key::F5, 2, nullptr);
  int helps = 0;
  Add_Hot_Key(key::F1, [&] {
    ++helps;
    Help_Context = 999;
  });
  // The hot key is handled inside the key read and gives the menu a 0, which must move nothing and
  // choose nothing.
  Keys({key::F1});
  Check([] {
    EXPECT_EQ(HighlightRow(4), 4);
    EXPECT_EQ(Help_Context, 5);  // set again after every key
  });
  // F5 runs "Bewaar" directly while "Open" is highlighted; F6 belongs to no item and is ignored.
  Keys({key::F5, key::F6, key::Esc});
  Run(other_);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(codes_, std::vector<uint16_t>{2});
}

// A text starting with a dash is drawn as a line, but here the item is active, so it can still be
// highlighted and its marks and text must then show. The title sets the width: six characters plus
// two mark columns make the eight compared.
TEST_F(MenuTest, HighlightedItemIsDrawnWithItsMarksEvenWhenItStartsWithADash) {
  Create_Menu(other_, "Streep", 0, 0, 5);
  Add_Menu_Item(other_, "-Open", true, 0, 1, nullptr);
  Add_Menu_Item(other_, "Dicht", true, 0, 2, nullptr);
  Check([] { EXPECT_EQ(TextAt(4, 4, 8), "\x10-Open \x11"); });
  Keys({key::Down});
  Check([] { EXPECT_EQ(TextAt(4, 4, 8), std::string(8, '\xC4')); });  // not highlighted: a line
  // The hot letter is found in the text, not on the screen, so 'o' still chooses "-Open" while it
  // is drawn as a line.
  Keys({'o', key::Esc});
  Run(other_);
  EXPECT_EQ(codes_, std::vector<uint16_t>{1});
}

TEST_F(MenuTest, ItemsAndWidth) {
  Create_Menu(other_, "Een lange titel", 0, 0, 5);
  Add_Menu_Item(other_, "=", true, 0, 0, nullptr);
  Add_Menu_Item(other_, "--", true, 0, 0, nullptr);
  Add_Menu_Item(other_, std::string(50, 'x'), true, 0, 0, nullptr);
  // A single "=" is made inactive like a single "-", though active was asked for; the two dashes
  // of "--" stay active. Texts are cut to 40 characters.
  EXPECT_EQ(other_.Count(), 3);
  EXPECT_FALSE(other_.Items[0].Active);
  EXPECT_TRUE(other_.Items[1].Active);
  EXPECT_EQ(other_.Items[2].Text.size(), 40u);
  Dispose_Menu(other_);
  EXPECT_EQ(other_.Count(), 0);

  Create_Menu(other_, "Een lange titel", 0, 0, 5);
  Add_Menu_Item(other_, "Kort", true, 0, 0, nullptr);
  Keys({key::Esc});
  Run(other_);
  EXPECT_EQ(other_.Width, 15);  // the title is longer than every item
  EXPECT_EQ(other_.Rows, 1);
}

TEST_F(MenuTest, RunBeforeAHandlerIsSetIsError7) {
  // This takes away the handler that the fixture has set. No key is scripted, so the error has to
  // come before the menu waits for one.
  Init_Menus();
  BuildMain();
  RunExpectingError(main_, 7);
  EXPECT_EQ(Compose_Error_Lines().Line2, "Een niet toegewezen procedure wordt gebruikt");
}

TEST_F(MenuTest, MenuWithoutActiveItemsIsError3) {
  Create_Menu(other_, "Leeg", 0, 0, 5);
  Add_Menu_Item(other_, "-", true, 0, 0, nullptr);
  Add_Menu_Item(other_, "Kop", false, 0, 0, nullptr);
  // There is no item on which the highlight could stand, so the run must stop with an error rather
  // than search on.
  RunExpectingError(other_, 3);
}

TEST_F(MenuTest, EmptySubMenuIsError3WhenChosen) {
  Create_Menu(main_, "Top", 0, 0, 1);
  Create_Menu(settings_, "Sub", 0, 0, 2);
  Add_Menu_Item(main_, "Open", true, 0, 0, &settings_);
  Add_Menu_Item(settings_, "Kop", false, 0, 0, nullptr);
  // The main menu itself is valid and opens; the error is raised when Enter opens the sub-menu.
  Keys({key::Enter});
  RunExpectingError(main_, 3);
}

TEST_F(MenuTest, EleventhLevelIsError5) {
  Create_Menu(other_, "Diep", 0, 0, 5);
  // The item has its own menu as sub-menu, so each Enter goes one level deeper. The run starts at
  // level 1, nine presses reach level 10, and the tenth asks for level 11.
  Add_Menu_Item(other_, "Verder", true, 0, 0, &other_);
  for (int i = 0; i < 9; ++i) Keys({key::Enter});
  Check([] { EXPECT_EQ(Error_Location, 0); });  // ten levels are allowed
  Keys({key::Enter});
  RunExpectingError(other_, 5);
  EXPECT_EQ(Compose_Error_Lines().Line2, "Te veel nivo s in een menu (Max_Levels).");
}

TEST_F(MenuTest, MenuErrorWithoutErrorExitStillHalts) {
  // The handler is removed again to provoke error 7, this time without setting an error procedure:
  // the halt must not depend on one.
  Init_Menus();
  Create_Menu(other_, "Leeg", 0, 0, 5);
  Add_Menu_Item(other_, "Open", true, 0, 0, nullptr);
  EXPECT_THROW(Run_Menu(other_), ProgramHalt);
  EXPECT_EQ(MenuError, 7);
}

TEST_F(MenuTest, RunsAgainOnFreshlyBuiltMenus) {
  // The second pass builds the same records again after they were disposed. The sub-menu must open
  // at the same place, so no highlight, scroll position or level may carry over from the first
  // run.
  for (int pass = 0; pass < 2; ++pass) {
    BuildMain();
    Keys({'i'});
    Check([] { EXPECT_EQ(CharAt(17, 10), 0xDA); });
    Keys({key::Esc, key::Esc});
    Run(main_);
    Dispose_Menu(main_);
    Dispose_Menu(settings_);
  }
}

}  // namespace

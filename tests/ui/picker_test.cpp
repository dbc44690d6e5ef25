// The check-list picker, key by key on the headless console: its layout,
// scrolling with the marks, wrapping, ticking and the mask it gives back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/picker.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

class PickerTest : public ToolkitTest {
 protected:
  void SetUp() override {
    backend_ = HeadlessBackend();  // SetUp runs again for each case of a table
    ToolkitTest::SetUp();
    Init_Picker();
  }
  void TearDown() override {
    Init_Picker();
    ToolkitTest::TearDown();
  }

  static std::vector<std::string> Items(int n) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
    return items;
  }
  void Repeat(uint8_t code, int times) {
    for (int i = 0; i < times; ++i) Keys({code});
  }
  void Mouse(int dy) {
    HeadlessBackend::Step s{HeadlessBackend::Step::MouseMove};
    s.Dy = dy;
    backend_.AddStep(s);
  }
  void RightClick() { Key(key::MouseRightButton); }
  void Pick(int n, uint32_t& mask) {
    std::vector<std::string> items = Items(n);
    PickChecks(items, 25, static_cast<uint8_t>(n), mask);
  }
};

// "Item 1" .. "Item 11" (and up to 29): w = 8, the window spans columns 33..46;
// item lines are 12 characters from column 34.
constexpr int L = 33, R = 46;
const uint8_t kHigh = 0x70, kFrame = 0x0F;

std::string other(const std::string& text, bool ticked = false, int w = 8) {
  return std::string(" ") + (ticked ? '\xFB' : ' ') + " " + PadRight(text, w) + " ";
}
std::string Current(const std::string& text, bool ticked = false, int w = 8) {
  return std::string("\x10") + (ticked ? '\xFB' : ' ') + " " + PadRight(text, w) + "\x11";
}
std::string line_at(int row, int w = 8) { return TextAt(L + 1, row, w + 4); }

TEST_F(PickerTest, ElevenItemsShowTenLinesAndTheDownMark) {
  std::vector<Cell> before(&Video_Memory[0][0], &Video_Memory[0][0] + 80 * 25);
  Check([] {
    EXPECT_EQ(CharAt(L, 7), 218);
    EXPECT_EQ(CharAt(R, 18), 217);
    EXPECT_EQ(line_at(8), Current("Item 1"));
    EXPECT_EQ(line_at(9), other("Item 2"));
    EXPECT_EQ(line_at(17), other("Item 10"));
    for (int row = 8; row <= 17; ++row) {
      EXPECT_EQ(AttrAt(L + 1, row), kHigh) << row;
      EXPECT_EQ(AttrAt(R - 1, row), kHigh) << row;
    }
    EXPECT_EQ(CharAt(R, 17), 25);
    EXPECT_EQ(AttrAt(R, 17), kFrame);
    EXPECT_EQ(CharAt(R, 8), 179);
  });
  Keys({key::End});
  Check([] {
    EXPECT_EQ(line_at(8), other("Item 2"));
    EXPECT_EQ(line_at(17), Current("Item 11"));
    EXPECT_EQ(CharAt(R, 8), 24);
    EXPECT_EQ(CharAt(R, 17), 179);
  });
  Keys({key::Down});  // a list that scrolls does not wrap
  Check([] {
    EXPECT_EQ(line_at(17), Current("Item 11"));
    EXPECT_EQ(line_at(8), other("Item 2"));
  });
  Keys({key::Home});
  Check([] {
    EXPECT_EQ(line_at(8), Current("Item 1"));
    EXPECT_EQ(CharAt(R, 8), 179);
    EXPECT_EQ(CharAt(R, 17), 25);
  });
  Keys({key::Up, key::Esc});  // nor does it wrap upwards
  uint32_t mask = 0x80000000u;
  Pick(11, mask);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(mask, 0x80000000u);
  EXPECT_EQ(std::memcmp(before.data(), &Video_Memory[0][0], sizeof(Video_Memory)), 0);
}

// Items 1..11 on rows 8..17 from the default row 7, columns 34..45.
TEST_F(PickerTest, ALeftClickTicksTheItemUnderThePointer) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> clicks;  // column, row
    int current_row;
    uint32_t mask;
  } cases[] = {
      {"item 3", {{40, 10}}, 10, 0b100},
      {"item 3 twice", {{40, 10}, {34, 10}}, 10, 0},
      {"items 2 and 10", {{45, 9}, {36, 17}}, 17, 0b1000000010},
      {"the frame", {{33, 10}}, 8, 0},
      {"below the window", {{40, 19}}, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (const auto& [column, row] : c.clicks) ClickAt(column, row);
    Check([&] { EXPECT_EQ(line_at(c.current_row)[0], '\x10'); });
    Keys({key::Enter});
    uint32_t mask = 0;
    Pick(11, mask);
    EXPECT_EQ(mask, c.mask);
  }
}

// A key sequence in the picker, a step at a time: the keys, then a mouse
// move of mouse_dy pixels (0: none), and after them the item with the
// highlight and, in a list that scrolls, the item on the first line.
struct MoveStep {
  std::vector<uint8_t> keys;
  int mouse_dy;
  int current;
  int top;
};

// Four items from row 6 (the frame's top): Down and Up wrap round, the
// mouse stops at either end.
const MoveStep kFourItemSteps[] = {
    {{key::Down, key::Down, key::Down}, 0, 4, 1},
    {{key::Down}, 0, 1, 1},
    {{key::Up}, 0, 4, 1},
    {{}, +24, 4, 1},
    {{}, -24, 3, 1},
    {{key::Home}, -24, 1, 1},
    {{key::PgDn}, 0, 4, 1},  // a list that does not scroll: to the last item
};

// Twenty-nine items on ten lines from row 8: the pages and their scroll marks.
const MoveStep kTwentyNineItemSteps[] = {
    {std::vector<uint8_t>(24, key::Down), 0, 25, 16},
    {{key::PgDn}, 0, 29, 20},
    {{key::PgUp}, 0, 19, 10},
    {{key::PgUp, key::PgUp}, 0, 1, 1},
    {{key::PgDn}, 0, 11, 11},
};

TEST_F(PickerTest, FourItemsAtRowSixWrapButNotForTheMouse) {
  Picker_Settings.Row = 6;
  constexpr int L = 33, W = 7;  // "Item 4" + 1: the window is 13 wide
  Check([&] {
    EXPECT_EQ(CharAt(L, 6), 218);
    EXPECT_EQ(CharAt(L, 11), 192);
    EXPECT_EQ(CharAt(L + 12, 7), 179);  // no scroll marks
    EXPECT_EQ(CharAt(L + 12, 10), 179);
  });
  int n = 0;
  for (const MoveStep& step : kFourItemSteps) {
    for (uint8_t k : step.keys) Key(k);
    if (step.mouse_dy) Mouse(step.mouse_dy);
    Check([step, n = ++n] {
      for (int item = 1; item <= 4; ++item) {
        const std::string text = "Item " + std::to_string(item);
        EXPECT_EQ(TextAt(L + 1, 6 + item, W + 4), item == step.current ? Current(text, false, W) : other(text, false, W))
            << "step " << n << ", item " << item;
      }
    });
  }
  Keys({key::Enter});
  uint32_t mask = 0;
  Pick(4, mask);
  EXPECT_EQ(Last_Key, key::Enter);
}

TEST_F(PickerTest, TwentyNineItemsPageByTen) {
  Picker_Settings.Lines = 10;
  int n = 0;
  for (const MoveStep& step : kTwentyNineItemSteps) {
    for (uint8_t k : step.keys) Key(k);
    Check([step, n = ++n] {
      for (int row = 8; row <= 17; ++row) {
        const int item = step.top + row - 8;
        const std::string text = "Item " + std::to_string(item);
        EXPECT_EQ(line_at(row), item == step.current ? Current(text) : other(text)) << "step " << n << ", row " << row;
      }
      EXPECT_EQ(CharAt(R, 8), step.top > 1 ? 24 : 179) << "step " << n << ": the up mark";
      EXPECT_EQ(CharAt(R, 17), step.top + 9 < 29 ? 25 : 179) << "step " << n << ": the down mark";
    });
  }
  Keys({key::Esc});
  uint32_t mask = 0;
  Pick(29, mask);
}

// key doubles as the value Last_Key must have afterwards, also for the mouse button; mask is the
// value expected back.
struct EndCase {
  const char* what;
  bool mouse;  // the right mouse button instead of a key
  uint8_t key;
  uint32_t mask;
};

// Items 1 and 3 are ticked with the space bar; item 7 was ticked on entry.
TEST_F(PickerTest, TheEndingKeyDecidesWhetherTheTicksAreKept) {
  const EndCase cases[] = {
      {"Enter", false, key::Enter, 0x45},   {"Esc", false, key::Esc, 0x80000040u},
      {"Tab", false, key::Tab, 0x45},       {"Backspace", false, key::Backspace, 0x45},
      {"F10", false, key::F10, 0x45},       {"Left", false, key::Left, 0x45},
      {"Right", false, key::Right, 0x45},   {"right button", true, key::MouseRightButton, 0x45},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Keys({key::Space, key::Down, key::Down, key::Space});
    if (c.mouse)
      RightClick();
    else
      Keys({c.key});
    uint32_t mask = 0x80000040u;  // a bit above the items is dropped unless Esc ends
    Pick(11, mask);
    EXPECT_EQ(Last_Key, c.key);
    EXPECT_EQ(mask, c.mask);
    EXPECT_TRUE(backend_.ScriptEmpty());
  }
}

TEST_F(PickerTest, AMaskOfFiveOpensWithItemsOneAndThreeTicked) {
  Check([] {
    EXPECT_EQ(line_at(8), Current("Item 1", true));
    EXPECT_EQ(line_at(9), other("Item 2"));
    EXPECT_EQ(line_at(10), other("Item 3", true));
  });
  Keys({key::Space});
  Check([] { EXPECT_EQ(line_at(8), Current("Item 1")); });
  Keys({key::Enter});
  uint32_t mask = 5;
  Pick(11, mask);
  EXPECT_EQ(mask, 4u);
}

struct LayoutCase {
  const char* what;
  int column;
  bool left_anchored;
  int row, lines, width, n;
  int left, top, right, bottom;
  bool down_mark;
};

TEST_F(PickerTest, LayoutFollowsTheSettingsAndIsCutAtTheBottom) {
  const LayoutCase cases[] = {
      {"centred", 0, true, 0, 0, 0, 4, 33, 7, 45, 12, false},
      {"left edge", 5, true, 0, 0, 0, 4, 5, 7, 17, 12, false},
      {"right edge", 60, false, 0, 0, 0, 4, 48, 7, 60, 12, false},
      {"wider texts", 0, true, 0, 0, 20, 4, 27, 7, 52, 12, false},
      {"fewer lines", 0, true, 0, 3, 0, 4, 33, 7, 45, 11, true},
      {"cut at the bottom", 0, true, 20, 10, 0, 11, 33, 20, 46, 25, true},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Picker_Settings.Column = c.column;
    Picker_Settings.LeftAnchored = c.left_anchored;
    Picker_Settings.Row = c.row;
    Picker_Settings.Lines = c.lines;
    Picker_Settings.Width = c.width;
    Check([&] {
      EXPECT_EQ(CharAt(c.left, c.top), 218);
      EXPECT_EQ(CharAt(c.right, c.bottom), 217);
      EXPECT_EQ(CharAt(c.right, c.bottom - 1), c.down_mark ? 25 : 179);
      EXPECT_EQ(CharAt(c.left + 1, c.top + 1), 16);
      EXPECT_EQ(CharAt(c.right - 1, c.top + 1), 17);
    });
    Keys({key::Esc});
    uint32_t mask = 0;
    Pick(c.n, mask);
  }
}

TEST_F(PickerTest, SettingsStayForTheNextCallUntilTheStartUpState) {
  Picker_Settings.EscEnds = false;
  Picker_Settings.TickingAllowed = false;
  Picker_Settings.FrameStyle = 2;
  Picker_Settings.Lines = 2;
  Picker_Settings.LeftMarker = '>';
  Picker_Settings.RightMarker = '<';
  Check([] {
    EXPECT_EQ(CharAt(33, 7), 201);
    EXPECT_EQ(TextAt(34, 8, 11), ">  Item 1 <");
    EXPECT_EQ(CharAt(45, 8), 186);  // the frame where no up mark is due
    EXPECT_EQ(CharAt(45, 9), 25);
  });
  Keys({key::Esc, key::Space});
  RightClick();
  Check([] { EXPECT_EQ(TextAt(34, 8, 11), ">  Item 1 <"); });
  Keys({key::F10});
  uint32_t mask = 0;
  Pick(4, mask);
  EXPECT_EQ(Last_Key, key::F10);
  EXPECT_EQ(mask, 0u);

  Picker_Settings.EndKeys.set('q');
  Picker_Settings.ToggleKeys.set('x');
  Picker_Settings.TickingAllowed = true;
  Keys({'x', 'q'});
  mask = 0;
  Pick(4, mask);
  EXPECT_EQ(Last_Key, 'q');
  EXPECT_EQ(mask, 1u);

  Init_Picker();
  Check([] { EXPECT_EQ(CharAt(33, 7), 218); });
  Keys({'x', key::Down, key::Space, key::Enter});
  mask = 0;
  Pick(4, mask);
  EXPECT_EQ(mask, 2u);
  EXPECT_TRUE(backend_.ScriptEmpty());
}

TEST_F(PickerTest, AHotKeyRunsInsideTheKeyReadAndChangesNothing) {
  int runs = 0;
  Add_Hot_Key(key::F1, [&] { ++runs; });
  // F1 falls between Down and Space, so a hot key that moved the current item or ended the picker
  // would change the mask from 2, the bit of item 2.
  Keys({key::Down, key::F1, key::Space, key::Enter});
  uint32_t mask = 0;
  Pick(4, mask);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(mask, 2u);
}

}  // namespace

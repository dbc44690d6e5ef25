// Screen output, frames, windows with their shadows, screen slots and the
// cursor, read back from video memory cell by cell.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Draws with the screen toolkit and compares the resulting characters, attributes and cursor with
// exact expected values. Tests about restoring fill the screen with a pattern, take a snapshot,
// draw or clear over it, then close or restore and compare with the snapshot. Video memory, the
// cursor, Colours and Last_Key are shared globals, so table-driven tests reset or refill the
// screen for each case where leftovers would matter. For calls that wait for a key, the keys and
// checks are queued first, since the call returns only after its keys have been read.
class ScreenTest : public ToolkitTest {
 protected:
  // A screen where every cell differs, so any restore error shows.
  static void FillPattern() {
    // Character and attribute both follow x + y, so direct neighbours in a row or column differ.
    // Cell (1,1) gets '2' with attribute 2, and (80,25) gets 'I' with attribute 105.
    for (int y = 1; y <= Video_Rows; ++y)
      for (int x = 1; x <= Video_Columns; ++x)
        Video_Memory[y - 1][x - 1] = Cell{static_cast<uint8_t>('0' + (x + y) % 40), static_cast<uint8_t>(x + y)};
  }
  // The copy is row by row, so cell (x, y) sits at index (y - 1) * 80 + x - 1. The tests index
  // their snapshots this way, for example before[80] for (1,2).
  static std::vector<Cell> Snapshot() { return {&Video_Memory[0][0], &Video_Memory[0][0] + 80 * 25}; }
  // The length compared is that of video memory, not of the vector, so pass only a full-screen
  // Snapshot. Attributes count as well as characters.
  static bool SameScreen(const std::vector<Cell>& a) {
    return std::memcmp(a.data(), &Video_Memory[0][0], sizeof(Video_Memory)) == 0;
  }
};

TEST_F(ScreenTest, TextRunsOnIntoTheNextRowAndPutTextCutsAt80) {
  Put_Text(79, 1, 15, 1, "abcd");
  EXPECT_EQ(TextAt(79, 1, 2), "ab");
  EXPECT_EQ(TextAt(1, 2, 2), "cd");
  // An attribute is background * 16 + foreground: 1 * 16 + 15 = 0x1F.
  EXPECT_EQ(AttrAt(2, 2), 0x1F);

  // The cut depends on the length of the text, not on the edge of the row: "abcd" from column 79
  // ran on, but the 81st character here is dropped instead of landing on (1,6).
  Put_Text(1, 5, 7, 0, std::string(81, 'x'));
  EXPECT_EQ(CharAt(80, 5), 'x');
  EXPECT_EQ(CharAt(1, 6), ' ');
  Put_Cells(1, 7, 0x4E, std::string(81, 'y'));  // written whole
  EXPECT_EQ(CharAt(1, 8), 'y');
  EXPECT_EQ(AttrAt(1, 8), 0x4E);
}

TEST_F(ScreenTest, PutCharsKeepsTheAttributes) {
  // Foreground 14 on background 4 gives 0x4E. Put_Chars takes no colours, so that value must still
  // be there after the text is written, while column 15 shows that the painted block ends at 14.
  Paint_Block(10, 3, 14, 3, 14, 4);
  Put_Chars(10, 3, "hallo");
  EXPECT_EQ(TextAt(10, 3, 5), "hallo");
  for (int x = 10; x <= 14; ++x) EXPECT_EQ(AttrAt(x, 3), 0x4E);
  EXPECT_EQ(AttrAt(15, 3), 0x07);
}

// Shared by both centring tests: a text length and the column where its first character must
// appear.
struct CentreCase {
  int length;
  int column;
};

TEST_F(ScreenTest, PutCentredStartsAtFortyMinusHalfTheLength) {
  // The half is rounded down: length 3 starts at 40 - 1 = 39, and length 79 at 40 - 39 = 1.
  for (const CentreCase& c : std::vector<CentreCase>{{3, 39}, {10, 35}, {1, 40}, {2, 39}, {79, 1}}) {
    Reset_Video();
    Put_Centred(25, 15, 0, std::string(c.length, 'a'));
    EXPECT_EQ(CharAt(c.column, 25), 'a') << c.length;
    // A text starting in column 1 has no cell to its left to look at.
    if (c.column > 1) {
      EXPECT_EQ(CharAt(c.column - 1, 25), ' ') << c.length;
    }
    EXPECT_EQ(CharAt(c.column + c.length - 1, 25), 'a') << c.length;
  }
}

TEST_F(ScreenTest, PutCentredBetweenColumns) {
  // Columns 15 to 65 hold 51 characters, and the start is 15 + (51 - length) / 2 rounded down: 41
  // gives 20, 50 gives 15 and 49 gives 16. Length 52 is one too many and still starts at 15.
  for (const CentreCase& c : std::vector<CentreCase>{{51, 15}, {41, 20}, {52, 15}, {50, 15}, {1, 40}, {49, 16}}) {
    Reset_Video();
    Put_Centred_Between(15, 65, 4, 0, 7, std::string(c.length, 'b'));
    EXPECT_EQ(CharAt(c.column, 4), 'b') << c.length;
    EXPECT_EQ(CharAt(c.column - 1, 4), ' ') << c.length;
    EXPECT_EQ(AttrAt(c.column, 4), 0x70);
  }
  Reset_Video();
  Put_Centred_Between(1, 80, 4, 0, 7, std::string(90, 'c'));  // cut to 80
  EXPECT_EQ(Row(4), std::string(80, 'c'));
  EXPECT_EQ(CharAt(1, 5), ' ');
}

TEST_F(ScreenTest, CharRunLimits) {
  EXPECT_EQ(Char_Run(0, '-'), "");
  EXPECT_EQ(Char_Run(1, '-'), "-");
  EXPECT_EQ(Char_Run(80, '-'), std::string(80, '-'));
  // A length above 80 is not cut to 80 but yields a single character.
  EXPECT_EQ(Char_Run(81, '-'), "-");
}

TEST_F(ScreenTest, ClearBlockClipsAtColumn80AndIgnoresUpsideDownBlocks) {
  FillPattern();
  auto before = Snapshot();
  // Without the clip at column 80, the ten surplus cells would spill into the start of row 2,
  // which is why (1,2) is compared with the pattern.
  Clear_Block(1, 1, 90, 1, 7, 1);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(AttrAt(80, 1), 0x17);
  EXPECT_EQ(CharAt(1, 2), before[80].Ch);  // row 2 untouched
  EXPECT_EQ(AttrAt(1, 2), before[80].Attr);

  auto now = Snapshot();
  // The top row, 10, lies below the bottom row, 9, so nothing may be painted.
  Clear_Block(5, 10, 20, 9, 7, 0);
  EXPECT_TRUE(SameScreen(now));
}

TEST_F(ScreenTest, FillBlockPaintsAndFillsEveryRow) {
  // Both corners belong to the block, so column 6 and row 4 are filled while column 7 and row 5
  // stay blank.
  Fill_Block(3, 2, 6, 4, 1, 2, '\xB1');
  for (int y = 2; y <= 4; ++y) {
    EXPECT_EQ(TextAt(3, y, 4), "\xB1\xB1\xB1\xB1");
    EXPECT_EQ(AttrAt(6, y), 0x21);
    EXPECT_EQ(CharAt(7, y), ' ');
  }
  EXPECT_EQ(CharAt(3, 5), ' ');
}

struct FrameCase {
  int style;
  const char* chars;  // top-left, top-right, bottom-left, bottom-right, horizontal, vertical
};

// Style 0 draws blanks and 1 to 4 pick line characters. The other numbers tried serve as the
// character code itself: 42 draws '*' all round and 7 draws character 7.
TEST_F(ScreenTest, DrawFrameUsesTheStyleCharactersAndLeavesTheInside) {
  const std::vector<FrameCase> cases = {
      {0, "      "},
      {1, "\xDA\xBF\xC0\xD9\xC4\xB3"},
      {2, "\xC9\xBB\xC8\xBC\xCD\xBA"},
      {3, "\xD6\xB7\xD3\xBD\xC4\xBA"},
      {4, "\xD5\xB8\xD4\xBE\xCD\xB3"},
      {42, "******"},
      {7, "\x07\x07\x07\x07\x07\x07"},
  };
  for (const auto& c : cases) {
    FillPattern();
    // Taken from the fresh pattern before the frame is drawn, to prove afterwards that the inside
    // was left alone.
    uint8_t inside = CharAt(11, 6);
    Draw_Frame(10, 5, 20, 8, 14, 1, c.style);
    const char* f = c.chars;
    EXPECT_EQ(CharAt(10, 5), uint8_t(f[0])) << c.style;
    EXPECT_EQ(CharAt(20, 5), uint8_t(f[1])) << c.style;
    EXPECT_EQ(CharAt(10, 8), uint8_t(f[2])) << c.style;
    EXPECT_EQ(CharAt(20, 8), uint8_t(f[3])) << c.style;
    EXPECT_EQ(TextAt(11, 5, 9), std::string(9, f[4])) << c.style;
    EXPECT_EQ(TextAt(11, 8, 9), std::string(9, f[4])) << c.style;
    EXPECT_EQ(CharAt(10, 6), uint8_t(f[5])) << c.style;
    EXPECT_EQ(CharAt(20, 7), uint8_t(f[5])) << c.style;
    EXPECT_EQ(AttrAt(20, 8), 0x1E) << c.style;
    EXPECT_EQ(CharAt(11, 6), inside) << c.style;
    // The pattern has 'J' at (21,5), which occurs in none of the frames, so a frame drawn one
    // column too wide would fail here.
    EXPECT_NE(CharAt(21, 5), uint8_t(f[1]));
  }
}

TEST_F(ScreenTest, FrameBlockClearsTheInside) {
  FillPattern();
  Frame_Block(10, 5, 20, 8, 0, 7, 1);
  EXPECT_EQ(TextAt(11, 6, 9), std::string(9, ' '));
  EXPECT_EQ(TextAt(11, 7, 9), std::string(9, ' '));
  EXPECT_EQ(AttrAt(15, 7), 0x70);
  EXPECT_EQ(CharAt(10, 6), 0xB3);
}

struct LineCase {
  int style;
  uint8_t hor, ver;
};

TEST_F(ScreenTest, HorizontalAndVerticalLineStyles) {
  // Line styles differ from frame styles: 0 draws single lines instead of blanks, and 7 and 9
  // combine a double horizontal with a single vertical instead of using the number as a character.
  const std::vector<LineCase> cases = {{0, 0xC4, 0xB3}, {1, 0xC4, 0xB3}, {2, 0xCD, 0xBA}, {3, 0xC4, 0xB3},
                                       {4, 0xCD, 0xBA}, {7, 0xCD, 0xB3}, {9, 0xCD, 0xB3}, {6, 0xC4, 0xB3}};
  for (const auto& c : cases) {
    Reset_Video();
    Draw_Hor_Line(12, 8, 3, 15, 0, c.style);  // given right to left
    EXPECT_EQ(CharAt(7, 3), ' ') << c.style;
    EXPECT_EQ(TextAt(8, 3, 5), std::string(5, char(c.hor))) << c.style;
    EXPECT_EQ(CharAt(13, 3), ' ') << c.style;
    // The rows are also given in reverse, 9 to 6, and both ends are drawn.
    Draw_Ver_Line(30, 9, 6, 15, 0, c.style);
    for (int y = 6; y <= 9; ++y) EXPECT_EQ(CharAt(30, y), c.ver) << c.style;
    EXPECT_EQ(CharAt(30, 5), ' ');
    EXPECT_EQ(CharAt(30, 10), ' ');
  }
  Reset_Video();
  Draw_Ver_Line(40, 12, 12, 14, 1, 1);  // one cell only
  EXPECT_EQ(CharAt(40, 12), 0xB3);
  EXPECT_EQ(AttrAt(40, 12), 0x1E);
  EXPECT_EQ(CharAt(40, 13), ' ');
}

TEST_F(ScreenTest, SaveAndRestoreBlock) {
  FillPattern();
  auto before = Snapshot();
  CellBuffer buffer;
  Save_Block(5, 5, 9, 7, buffer);
  // Five columns by three rows at two bytes a cell make 30, with the character before its
  // attribute.
  EXPECT_EQ(buffer.size(), 5u * 3u * 2u);
  EXPECT_EQ(uint8_t(buffer[0]), CharAt(5, 5));
  EXPECT_EQ(uint8_t(buffer[1]), AttrAt(5, 5));
  Clear_Block(1, 1, 80, 25, 7, 0);
  Restore_Block(5, 5, 9, 7, buffer);
  EXPECT_EQ(CharAt(9, 7), before[6 * 80 + 8].Ch);
  EXPECT_EQ(AttrAt(5, 6), before[5 * 80 + 4].Attr);
  // Just right of the block, so it stays blank after the restore.
  EXPECT_EQ(CharAt(10, 7), ' ');
}

TEST_F(ScreenTest, WindowWithShadowSavesAndGivesBackItsArea) {
  FillPattern();
  Place_Cursor(7, 8);
  Set_Cursor_Shape(3, 9);
  auto before = Snapshot();
  // These two make the shadow attribute: 1 * 16 + 8 = 0x18.
  Colours.ShadowFg = 8;
  Colours.BackColour = 1;
  Open_Window(20, 10, 60, 15, 0, 7, 7);
  EXPECT_EQ(Window_Count(), 1);
  EXPECT_EQ(CharAt(20, 10), 0xC9);  // double frame
  EXPECT_EQ(CharAt(60, 15), 0xBC);
  EXPECT_EQ(CharAt(40, 12), ' ');
  EXPECT_EQ(AttrAt(40, 12), 0x70);
  // The shadow falls one column to the left and one row below, starting a row under the window's
  // top: column 19, rows 11 to 16.
  for (int y = 11; y <= 16; ++y) {
    EXPECT_EQ(CharAt(19, y), 0xDB) << y;
    EXPECT_EQ(AttrAt(19, y), 0x18) << y;
  }
  for (int x = 20; x <= 58; ++x) EXPECT_EQ(CharAt(x, 16), 0xDB) << x;
  EXPECT_EQ(CharAt(59, 16), before[15 * 80 + 58].Ch);  // the shadow ends two columns short
  EXPECT_EQ(CharAt(19, 10), before[9 * 80 + 18].Ch);
  EXPECT_EQ(CharAt(61, 12), before[11 * 80 + 60].Ch);

  // Scribble over the saved area and beside it: only (19,10)..(60,16) comes back.
  Place_Cursor(1, 1);
  // Position and shape are both changed so that the checks at the end can only pass if
  // Close_Window puts the cursor back.
  Hide_Cursor();
  Clear_Block(18, 9, 62, 17, 7, 0);
  Close_Window();
  EXPECT_EQ(Window_Count(), 0);
  for (int y = 10; y <= 16; ++y)
    for (int x = 19; x <= 60; ++x) ASSERT_EQ(CharAt(x, y), before[(y - 1) * 80 + x - 1].Ch) << x << "," << y;
  // These cells border the saved area and must stay blank, which shows that closing does not
  // repaint the whole screen.
  EXPECT_EQ(CharAt(18, 12), ' ');
  EXPECT_EQ(CharAt(61, 12), ' ');
  EXPECT_EQ(CharAt(30, 17), ' ');
  EXPECT_EQ(CharAt(30, 9), ' ');
  EXPECT_EQ(Video_Cursor.X, 7);
  EXPECT_EQ(Video_Cursor.Y, 8);
  EXPECT_EQ(Video_Cursor.StartLine, 3);
  EXPECT_EQ(Video_Cursor.EndLine, 9);
}

TEST_F(ScreenTest, ShadowStyleAtColumnOneDrawsTheStyleNumberAsFrame) {
  FillPattern();
  auto before = Snapshot();
  // With its left edge in column 1 the window has no room for a shadow on its left, so style 7 is
  // treated like any other number and character 7 forms the frame.
  Open_Window(1, 5, 10, 8, 15, 0, 7);
  EXPECT_EQ(CharAt(1, 5), 0x07);
  EXPECT_EQ(CharAt(10, 8), 0x07);
  EXPECT_EQ(CharAt(5, 9), before[8 * 80 + 4].Ch);  // no shadow row
  Clear_Block(1, 1, 80, 25, 7, 0);
  Close_Window();
  EXPECT_EQ(CharAt(10, 8), before[7 * 80 + 9].Ch);
  EXPECT_EQ(CharAt(5, 9), ' ');  // the area saved was the window alone
}

TEST_F(ScreenTest, NestedWindowsRestoreScreenAndCursor) {
  FillPattern();
  Place_Cursor(3, 4);
  Normal_Cursor();
  auto before = Snapshot();
  Open_Window(5, 5, 40, 15, 0, 7, 6);
  Place_Cursor(10, 10);
  Hide_Cursor();
  Open_Window(30, 8, 70, 20, 15, 1, 2);
  Place_Cursor(35, 12);
  Set_Cursor_Shape(0, 13);
  Open_Window(2, 2, 79, 24, 14, 4, 9);
  EXPECT_EQ(Window_Count(), 3);
  Close_Window();
  EXPECT_EQ(Video_Cursor.X, 35);
  EXPECT_EQ(Video_Cursor.EndLine, 13);
  Close_Window();
  EXPECT_EQ(Video_Cursor.X, 10);
  EXPECT_FALSE(Cursor_Visible());
  Close_Window();
  EXPECT_TRUE(SameScreen(before));
  EXPECT_EQ(Video_Cursor.X, 3);
  EXPECT_EQ(Video_Cursor.Y, 4);
  EXPECT_EQ(Video_Cursor.StartLine, 6);
  EXPECT_EQ(Video_Cursor.EndLine, 7);
  Close_Window();  // none open: nothing happens
  EXPECT_TRUE(SameScreen(before));
}

// Every Open_Window is paired with a Close_Window; an eleventh window must
// close itself, not the tenth, or the screen below comes back wrong.
TEST_F(ScreenTest, EleventhWindowClosesItself) {
  FillPattern();
  auto before = Snapshot();
  // Ten is the most that can be open with their areas saved. The windows overlap, each one column
  // further right, so closing them in the wrong order would leave traces.
  for (int i = 0; i < 10; ++i) Open_Window(1 + i, 1, 20 + i, 5, 15, 0, 1);
  auto with_ten = Snapshot();
  Open_Window(40, 10, 60, 20, 15, 0, 2);
  Close_Window();
  EXPECT_TRUE(SameScreen(with_ten));
  for (int i = 0; i < 10; ++i) Close_Window();
  EXPECT_TRUE(SameScreen(before));
  EXPECT_EQ(Window_Count(), 0);
}

TEST_F(ScreenTest, ScreenSlots) {
  FillPattern();
  Place_Cursor(12, 13);
  Set_Cursor_Shape(2, 5);
  auto before = Snapshot();
  Restore_Screen(3);  // empty slot
  Save_Screen(11);    // no such slot
  // Slots run from 1 to 10; saving to or restoring from 0 or 11 does nothing.
  Save_Screen(0);
  Restore_Screen(11);
  EXPECT_TRUE(SameScreen(before));

  Save_Screen(3);
  Clear_Block(1, 1, 80, 25, 7, 0);
  Place_Cursor(1, 1);
  Hide_Cursor();
  Restore_Screen(3);
  EXPECT_TRUE(SameScreen(before));
  EXPECT_EQ(Video_Cursor.X, 12);
  EXPECT_EQ(Video_Cursor.Y, 13);
  EXPECT_EQ(Video_Cursor.StartLine, 2);
  EXPECT_EQ(Video_Cursor.EndLine, 5);

  Clear_Block(1, 1, 80, 25, 7, 0);
  Restore_Screen(3);  // the slot keeps its copy
  EXPECT_TRUE(SameScreen(before));

  Clear_Block(1, 1, 80, 25, 7, 0);
  auto blank = Snapshot();
  Save_Screen(3);  // saving again replaces the copy
  FillPattern();
  Restore_Screen(3);
  EXPECT_TRUE(SameScreen(blank));

  // The slot holds the blank screen at this point, so if Free_Screen failed to empty it, the
  // restore below would wipe the pattern.
  Free_Screen(3);
  FillPattern();
  Restore_Screen(3);
  EXPECT_TRUE(SameScreen(before));
  Free_Screen(3);  // already empty
  // The highest valid slot.
  Save_Screen(10);
  Clear_Block(1, 1, 80, 25, 7, 0);
  Restore_Screen(10);
  EXPECT_TRUE(SameScreen(before));
}

TEST_F(ScreenTest, CursorShapes) {
  uint8_t x, y, s, e;
  Normal_Cursor();
  Read_Cursor(x, y, s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 7);
  EXPECT_TRUE(Cursor_Visible());
  Hide_Cursor();
  Read_Cursor(x, y, s, e);
  // A start line beyond the end line is what makes the cursor invisible.
  EXPECT_EQ(s, 14);
  EXPECT_EQ(e, 0);
  EXPECT_FALSE(Cursor_Visible());
  // 0x26 & 0x0F is 6 and 0x17 & 0x0F is 7.
  Set_Cursor_Shape(0x26, 0x17);  // scan lines are read back masked to four bits
  Read_Cursor(x, y, s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 7);
  Move_Cursor(33, 22);
  Read_Cursor(x, y, s, e);
  EXPECT_EQ(x, 33);
  EXPECT_EQ(y, 22);
  Place_Cursor(80, 25);
  EXPECT_EQ(Video_Cursor.X, 80);
  EXPECT_EQ(Video_Cursor.Y, 25);
}

TEST_F(ScreenTest, PromptLineGivesTheRowBack) {
  FillPattern();
  auto before = Snapshot();
  // Queued ahead of the call, this runs while Prompt_Line waits for its key, the only time the
  // prompt is on screen.
  Check([] {
    EXPECT_EQ(TextAt(5, 20, 6), "Vraag?");
    EXPECT_EQ(AttrAt(5, 20), 0x1F);
  });
  Key(key::F2);
  uint8_t k = 0;
  Prompt_Line(5, 20, 15, 1, "Vraag?", k);
  EXPECT_EQ(k, key::F2);
  EXPECT_TRUE(SameScreen(before));
}

TEST_F(ScreenTest, AskYesNoWindowAndAnswers) {
  // With " (J/N)" added the text is 33 characters, filling columns 23 to 55 inside the frame at 21
  // and 59.
  const std::string text(27, 'q');  // h = 14
  struct Answer {
    uint8_t key;
    bool yes;
  };
  for (const Answer& a : std::vector<Answer>{{'J', true}, {'j', true}, {'N', false}, {'n', false}}) {
    FillPattern();
    auto before = Snapshot();
    // A known value set beforehand, to show that AskYesNo leaves Last_Key as it was although it
    // reads several keys.
    Last_Key = key::F10;
    // 'y', Enter and Esc are not answers. The check queued after 'y' finds the window still open,
    // and the empty script at the end proves that the wrong keys were read and passed over.
    Key('y');
    Check([text] {
      EXPECT_EQ(CharAt(21, 11), 0xD6);  // frame style 3
      EXPECT_EQ(CharAt(59, 13), 0xBD);
      EXPECT_EQ(CharAt(20, 12), 0xDB);  // shadow
      EXPECT_EQ(TextAt(23, 12, 33), text + " (J/N)");
      EXPECT_EQ(AttrAt(23, 12), 0x70);
    });
    Key(key::Enter);
    Key(key::Esc);
    Key(a.key);
    EXPECT_EQ(AskYesNo(12, text), a.yes) << a.key;
    EXPECT_TRUE(backend_.ScriptEmpty());
    EXPECT_EQ(Last_Key, key::F10);
    EXPECT_TRUE(SameScreen(before));
  }
}

}  // namespace

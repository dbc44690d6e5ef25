// The bytes of one terminal update, made with the ANSI codes: what a screen
// change costs on the wire, and which cells the terminal must not be sent.
#include "platform/terminal_render.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Video();
    Hide();
    // The first Collect returns the whole screen. Using it up here leaves only a test's own
    // changes for its updates.
    renderer_.Update(damage_.Collect(Video_Memory));  // the terminal shows the blank screen
  }
  // A start line below the end line makes the cursor invisible, which keeps cursor codes out of
  // the expected bytes.
  static void Hide() { Video_Cursor.StartLine = 14, Video_Cursor.EndLine = 0; }
  // Takes x and y counted from 1, as the terminal's place codes do, while Video_Memory counts from
  // 0 with the row first.
  static void Put(int x, int y, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i)
      Video_Memory[y - 1][x - 1 + static_cast<int>(i)] = Cell{static_cast<uint8_t>(text[i]), attr};
  }
  std::string Update() { return renderer_.Update(damage_.Collect(Video_Memory)); }

  ScreenDamage damage_;
  TerminalRenderer renderer_{Ansi_Terminal_Codes(ColourDepth::Sixteen)};
};

TEST_F(Render, NothingChangedSendsNothing) { EXPECT_EQ(Update(), ""); }

TEST_F(Render, ChangedCellsGoOutWithTheirPlaceAndColours) {
  Put(5, 3, "Ab", 0x1E);  // yellow on blue
  EXPECT_EQ(Update(), "\x1b[3;5H\x1b[93m\x1b[44mAb");
  Put(5, 3, "Cd", 0x1E);  // same colours: only the place and the text
  EXPECT_EQ(Update(), "\x1b[3;5HCd");
  Put(1, 1, "\xC9\xB0", 0x1E);  // box and shade characters as UTF-8
  EXPECT_EQ(Update(), "\x1b[1;1H\xE2\x95\x94\xE2\x96\x91");
}

TEST_F(Render, ReverseAndBoldEndThroughNormal) {
  TerminalRenderer mono{Ansi_Terminal_Codes(ColourDepth::Mono)};
  // SetUp has already collected the blank screen, so this update carries no cells. It only brings
  // the new renderer past its first update.
  mono.Update(damage_.Collect(Video_Memory));
  Put(1, 2, "x", 0x70);  // black on light grey: reverse
  std::string reverse = mono.Update(damage_.Collect(Video_Memory));
  EXPECT_NE(reverse.find("\x1b[7mx"), std::string::npos) << reverse;
  Put(1, 2, "y", 0x07);
  std::string plain = mono.Update(damage_.Collect(Video_Memory));
  EXPECT_NE(plain.find("\x1b[my"), std::string::npos) << plain;
}

TEST_F(Render, LongBlankRunsAreErasedNotWritten) {
  // The z stands in column 2 + 4 + 30 = 36. Erasing does not move the terminal's cursor, so z
  // needs a place code of its own.
  Put(2, 10, "Naam" + std::string(30, ' ') + "z", 0x70);
  const std::string out = Update();
  EXPECT_NE(out.find("Naam\x1b[30X"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[10;36Hz"), std::string::npos) << "the text after the blanks has its own place";
  EXPECT_LT(out.size(), 40u);
}

TEST_F(Render, TheLastCellIsLeftAloneWhereWritingItScrolls) {
  TerminalCodes codes = Ansi_Terminal_Codes(ColourDepth::Sixteen);
  codes.LastCellScrolls = true;
  TerminalRenderer scrolling{codes};
  scrolling.Update(damage_.Collect(Video_Memory));
  // The b falls in column 80 of row 25, the last cell, and is missing from the bytes expected
  // below.
  Put(79, 25, "ab", 0x07);
  EXPECT_EQ(scrolling.Update(damage_.Collect(Video_Memory)), "\x1b[25;79H\x1b[m\x1b[37m\x1b[40ma");
}

TEST_F(Render, TheCursorIsPlacedOnlyWhenShownAndMoved) {
  Video_Cursor = VideoCursor{};
  Video_Cursor.X = 10, Video_Cursor.Y = 4;
  EXPECT_EQ(Update(), "\x1b[?12l\x1b[?25h\x1b[4;10H");
  EXPECT_EQ(Update(), "");
  Put(1, 1, "q", 0x07);
  // Writing the q moved the terminal's own cursor, so the place is sent again although
  // Video_Cursor did not change. The colours equal those last in force, so none are sent.
  EXPECT_EQ(Update(), "\x1b[1;1Hq\x1b[4;10H") << "back where it stood after the cell";
  Hide();
  // The cursor moves and disappears in the same update; a hidden cursor gets no place code.
  Video_Cursor.X = 20;
  EXPECT_EQ(Update(), "\x1b[?25l");
}

TEST_F(Render, AForgottenTerminalGetsNormalColoursFirst) {
  Put(3, 3, "a", 0x07);
  Update();
  renderer_.Forget();
  Put(3, 3, "b", 0x07);
  // After Forget nothing is assumed of the terminal: the colours are set anew from normal, and the
  // hiding of the cursor is sent again.
  EXPECT_EQ(Update(), "\x1b[3;3H\x1b[m\x1b[37m\x1b[40mb\x1b[?25l");
}
}  // namespace

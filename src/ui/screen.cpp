/*
 * Writes characters and attributes straight into Video_Memory, with columns and rows counted from
 * 1. Text output goes through linear_cell and may run on into the next row; painting, saving and
 * restoring blocks go through cell_at, which rejects positions outside the screen. Open_Window
 * pushes the covered cells and the cursor onto window_stack and Close_Window puts the top entry
 * back, so windows must close in the reverse order of opening. The screen slots are separate from
 * that stack and can be restored in any order.
 */
#include "ui/screen.h"

#include "platform/halt.h"

#include <array>
#include <vector>

#include "platform/backend.h"
#include "platform/video.h"
#include "ui/keyboard.h"

ColourScheme Colours;
int Screen_Lines = Video_Rows;

namespace {
struct FrameChars {
  char Tl, Tr, Bl, Br, Hor, Ver;
};

// Styles 0 to 4 select a blank or line-drawing set; any other number is itself the character for
// all sides, so 42 draws a frame of asterisks.
FrameChars frame_chars(int style) {
  switch (style) {
    case 0: return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1: return {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
    case 2: return {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
    case 3: return {'\xD6', '\xB7', '\xD3', '\xBD', '\xC4', '\xBA'};
    case 4: return {'\xD5', '\xB8', '\xD4', '\xBE', '\xCD', '\xB3'};
    default: {
      char c = static_cast<char>(style);
      return {c, c, c, c, c, c};
    }
  }
}

// Cells outside the 80 x 25 memory are dropped rather than written past its end.
Cell* cell_at(int x, int y) {
  if (x < 1 || x > Video_Columns || y < 1 || y > Video_Rows) return nullptr;
  return &Video_Memory[y - 1][x - 1];
}

// Texts are not clipped at the end of a row: they run on into the next row, as in video memory.
Cell* linear_cell(int x, int y, int i) {
  // Column 79 of row 1 with i = 3 gives offset 81, which is column 2 of row 2.
  int offset = (y - 1) * Video_Columns + (x - 1) + i;
  if (offset < 0 || offset >= Video_Rows * Video_Columns) return nullptr;
  return &Video_Memory[0][0] + offset;
}

struct WindowRec {
  CellBuffer Saved;
  // The saved rectangle, which includes the shadow if there is one.
  int Left, Top, Right, Bottom;
  uint8_t CursorX, CursorY, StartLine, EndLine;
};
std::vector<WindowRec> window_stack;

struct ScreenSlot {
  bool Used = false;
  uint8_t CursorX = 1, CursorY = 1, StartLine = 6, EndLine = 7;
  int Lines = 0;
  std::vector<Cell> Cells;
};
// Slot numbers 1 to 10 outside, index 0 to 9 here.
std::array<ScreenSlot, 10> slots;
}  // namespace

// The background takes the high four bits: 7 on 1 gives 23. A foreground above 15 would spill into
// the background.
uint8_t Text_Attr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>(bg * 16 + fg); }

void Put_Cells(int x, int y, uint8_t attr, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (Cell* c = linear_cell(x, y, static_cast<int>(i))) *c = Cell{static_cast<uint8_t>(text[i]), attr};
}

void Put_Text(int x, int y, uint8_t fg, uint8_t bg, const std::string& text) {
  Put_Cells(x, y, Text_Attr(fg, bg), text.substr(0, 80));
}

// Leaves the attributes alone, so the text takes on the colours already there; Fill_Block paints
// first and relies on this.
void Put_Chars(int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (Cell* c = linear_cell(x, y, static_cast<int>(i))) c->Ch = static_cast<uint8_t>(text[i]);
}

void Put_Centred(int y, uint8_t fg, uint8_t bg, const std::string& text) {
  std::string t = text.substr(0, 80);
  Put_Text(40 - static_cast<int>(t.size()) / 2, y, fg, bg, t);
}

void Put_Centred_Between(int x1, int x2, int y, uint8_t fg, uint8_t bg, const std::string& text) {
  std::string t = text.substr(0, 80);
  int w = x2 - x1 + 1;
  int len = static_cast<int>(t.size());
  // A text as wide as the space or wider starts at x1 and may run past x2. Four characters between
  // columns 10 and 20 start at 13.
  Put_Text(len >= w ? x1 : x1 + (w - len) / 2, y, fg, bg, t);
}

// Gives an empty string for a count of zero or less and a single character for a count above 80,
// so a run meant to fill a width must stay within 80.
std::string Char_Run(int count, char ch) {
  if (count <= 0) return std::string();
  if (count > 80) return std::string(1, ch);
  return std::string(count, ch);
}

void Clear_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg) {
  // Put_Cells would carry blanks past column 80 into the next row.
  if (x2 > 80) x2 = 80;
  // A negative length would turn into a huge string size.
  if (x2 < x1) return;
  std::string blanks(x2 - x1 + 1, ' ');
  for (int y = y1; y <= y2; ++y) Put_Cells(x1, y, Text_Attr(fg, bg), blanks);
}

void Paint_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg) {
  uint8_t attr = Text_Attr(fg, bg);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Cell* c = cell_at(x, y)) c->Attr = attr;
}

void Fill_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, char ch) {
  Paint_Block(x1, y1, x2, y2, fg, bg);
  std::string run = Char_Run(x2 - x1 + 1, ch);
  for (int y = y1; y <= y2; ++y) Put_Chars(x1, y, run);
}

void Draw_Frame(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style) {
  FrameChars f = frame_chars(style);
  uint8_t attr = Text_Attr(fg, bg);
  // The corners are written separately, so the run is two shorter than the frame is wide.
  std::string hor = Char_Run(x2 - x1 - 1, f.Hor);
  Put_Cells(x1, y1, attr, std::string(1, f.Tl));
  Put_Cells(x1 + 1, y1, attr, hor);
  Put_Cells(x2, y1, attr, std::string(1, f.Tr));
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    Put_Cells(x1, y, attr, std::string(1, f.Ver));
    Put_Cells(x2, y, attr, std::string(1, f.Ver));
  }
  Put_Cells(x1, y2, attr, std::string(1, f.Bl));
  Put_Cells(x1 + 1, y2, attr, hor);
  Put_Cells(x2, y2, attr, std::string(1, f.Br));
}

void Frame_Block(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style) {
  Draw_Frame(x1, y1, x2, y2, fg, bg, style);
  Clear_Block(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fg, bg);
}

void Draw_Hor_Line(int x1, int x2, int y, uint8_t fg, uint8_t bg, int style) {
  // Styles 7 and 9 are 2 and 4 with a shadow, as Open_Window numbers them.
  bool dbl = style == 2 || style == 4 || style == 7 || style == 9;
  // The ends may come in either order.
  int a = std::min(x1, x2), b = std::max(x1, x2);
  Put_Cells(a, y, Text_Attr(fg, bg), std::string(b - a + 1, dbl ? '\xCD' : '\xC4'));
}

void Draw_Ver_Line(int x, int y1, int y2, uint8_t fg, uint8_t bg, int style) {
  bool dbl = style == 2 || style == 4;
  int a = std::min(y1, y2), b = std::max(y1, y2);
  for (int y = a; y <= b; ++y) Put_Cells(x, y, Text_Attr(fg, bg), std::string(1, dbl ? '\xBA' : '\xB3'));
}

// Cells outside the screen are stored as grey blanks, so the buffer has two bytes for each cell of
// the rectangle and Restore_Block stays in step.
void Save_Block(int x1, int y1, int x2, int y2, CellBuffer& buffer) {
  buffer.clear();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      Cell* c = cell_at(x, y);
      buffer += static_cast<char>(c ? c->Ch : ' ');
      buffer += static_cast<char>(c ? c->Attr : 0x07);
    }
}

// Needs the same rectangle that was saved, since the buffer carries no size. Cells off the screen
// are skipped but still counted, and a buffer that is too short ends the copy.
void Restore_Block(int x1, int y1, int x2, int y2, const CellBuffer& buffer) {
  size_t i = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x, i += 2) {
      if (i + 1 >= buffer.size()) return;
      if (Cell* c = cell_at(x, y))
        *c = Cell{static_cast<uint8_t>(buffer[i]), static_cast<uint8_t>(buffer[i + 1])};
    }
}

void Open_Window(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, int style) {
  // The shadow takes one column to the left and one row below, so it needs x1 above 1. A window
  // from 10,5 to 30,10 in style 6 saves columns 9 to 30 and rows 5 to 11, and its frame is drawn
  // in style 1.
  bool shadow = style >= 5 && style <= 9 && x1 > 1;
  int sx1 = shadow ? x1 - 1 : x1, sy2 = shadow ? y2 + 1 : y2;
  // The stack grows past ten: a window left off it would make its own
  // Close_Window close the window below and leave this one on the screen.
  WindowRec w;
  // Must come before any drawing, or the window would save itself.
  Save_Block(sx1, y1, x2, sy2, w.Saved);
  w.Left = sx1;
  w.Top = y1;
  w.Right = x2;
  w.Bottom = sy2;
  Read_Cursor(w.CursorX, w.CursorY, w.StartLine, w.EndLine);
  window_stack.push_back(std::move(w));
  Frame_Block(x1, y1, x2, y2, fg, bg, shadow ? style - 5 : style);
  if (shadow) {
    // The shadow starts one row below the top edge, which makes it look offset.
    for (int y = y1 + 1; y <= y2 + 1; ++y)
      Put_Text(x1 - 1, y, Colours.ShadowFg, Colours.BackColour, "\xDB");
    Put_Text(x1, y2 + 1, Colours.ShadowFg, Colours.BackColour, Char_Run(x2 - x1 - 1, '\xDB'));
  }
}

void Close_Window() {
  if (window_stack.empty()) return;
  WindowRec& w = window_stack.back();
  // While the program is halting, the entry is dropped and the screen and cursor stay as they are.
  if (Halting()) {
    window_stack.pop_back();
    return;
  }
  Restore_Block(w.Left, w.Top, w.Right, w.Bottom, w.Saved);
  Place_Cursor(w.CursorX, w.CursorY);
  Set_Cursor_Shape(w.StartLine, w.EndLine);
  window_stack.pop_back();
}

int Window_Count() { return static_cast<int>(window_stack.size()); }

// Saving again to a slot overwrites it; numbers outside 1 to 10 are ignored.
void Save_Screen(int slot) {
  if (slot < 1 || slot > 10) return;
  ScreenSlot& s = slots[slot - 1];
  // Free_Screen assigns over the array element in place, so s stays valid.
  if (s.Used && s.Lines != Screen_Lines) Free_Screen(slot);
  s.Used = true;
  Read_Cursor(s.CursorX, s.CursorY, s.StartLine, s.EndLine);
  s.Lines = Screen_Lines;
  s.Cells.assign(&Video_Memory[0][0], &Video_Memory[0][0] + Screen_Lines * Video_Columns);
}

// The slot stays filled and can be restored again until Free_Screen empties it.
void Restore_Screen(int slot) {
  if (slot < 1 || slot > 10 || !slots[slot - 1].Used) return;
  ScreenSlot& s = slots[slot - 1];
  std::copy(s.Cells.begin(), s.Cells.end(), &Video_Memory[0][0]);
  Place_Cursor(s.CursorX, s.CursorY);
  Set_Cursor_Shape(s.StartLine, s.EndLine);
}

void Free_Screen(int slot) {
  if (slot < 1 || slot > 10) return;
  slots[slot - 1] = ScreenSlot{};
}

// The console window is the whole screen, so relative and absolute positions agree.
void Move_Cursor(int x, int y) { Place_Cursor(x, y); }

void Place_Cursor(int x, int y) {
  Video_Cursor.X = static_cast<uint8_t>(x);
  Video_Cursor.Y = static_cast<uint8_t>(y);
}

// Only the low four bits of the shape lines are returned.
void Read_Cursor(uint8_t& x, uint8_t& y, uint8_t& start_line, uint8_t& end_line) {
  x = Video_Cursor.X;
  y = Video_Cursor.Y;
  start_line = Video_Cursor.StartLine & 0x0F;
  end_line = Video_Cursor.EndLine & 0x0F;
}

void Set_Cursor_Shape(uint8_t start_line, uint8_t end_line) {
  Video_Cursor.StartLine = start_line;
  Video_Cursor.EndLine = end_line;
}

// Colour adapter (segment B800h): the normal cursor is lines 6..7.
void Normal_Cursor() { Set_Cursor_Shape(6, 7); }
// The start line lies after the end line. Both values fit the four bits kept by Read_Cursor, so a
// window opened under a hidden cursor gives back this same shape when it closes.
void Hide_Cursor() { Set_Cursor_Shape(14, 0); }

// Saves the whole row, not just the text, and puts it back once a key has come; a text running
// past column 80 would leave its remainder on the next row.
void Prompt_Line(int x, int y, uint8_t fg, uint8_t bg, const std::string& text, uint8_t& key) {
  CellBuffer row;
  Save_Block(1, y, 80, y, row);
  Put_Text(x, y, fg, bg, text);
  key = Read_Key();
  Restore_Block(1, y, 80, y, row);
}

// Waits until J or N is pressed in either case; other keys, Esc included, are ignored. Last_Key is
// the same afterwards as before the question.
bool AskYesNo(int row, const std::string& text) {
  // Half the length, rounded up, widens the window on both sides. A text of 20 gives h 10: the
  // window spans columns 25 to 55 and the text with its suffix 27 to 52.
  int h = (static_cast<int>(text.size()) + 1) / 2;
  uint8_t saved = Last_Key;
  WindowGuard window(35 - h, row - 1, 45 + h, row + 1, Colours.MessageFg, Colours.MessageBg, 8);
  Put_Text(37 - h, row, Colours.MessageFg, Colours.MessageBg, text + " (J/N)");
  bool answer = false;
  for (;;) {
    uint8_t k = Read_Key();
    if (k == 'J' || k == 'j') { answer = true; break; }
    if (k == 'N' || k == 'n') break;
  }
  Last_Key = saved;
  return answer;
}

void Beep() { Console().Tone(800, 100); }

// Drops open windows without restoring what lay below them.
void Init_Screen() {
  window_stack.clear();
  for (auto& s : slots) s = ScreenSlot{};
  Colours = ColourScheme{};
  Screen_Lines = Video_Rows;
}

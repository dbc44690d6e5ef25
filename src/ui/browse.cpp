#include "ui/browse.h"

#include "ui/browse_view.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

std::string LineBuffer;
std::bitset<256> ExitKeys;

// The initialiser copies the outer set before the body clears it. The given keys replace that set
// rather than add to it.
ExitKeysSet::ExitKeysSet(std::initializer_list<uint8_t> keys) : outer_(ExitKeys) {
  ExitKeys.reset();
  for (uint8_t k : keys) ExitKeys.set(k);
}
ExitKeysSet::~ExitKeysSet() { ExitKeys = outer_; }

namespace browse_detail {

ListView::ListView(int left, int top, int right, int bottom, RecordCursor& table, const std::function<void()>& format_line,
                   const std::function<void()>& paint_frame, int entry_mode, uint8_t index)
    : left_(left),
      top_(top),
      right_(right),
      bottom_(bottom),
      lines_(bottom - top - 5),
      table_(table),
      formatLine_(format_line),
      paintFrame_(paint_frame),
      entry_mode_(entry_mode),
      index_(index) {}

void ListView::WriteLine(int line, const std::string& text, bool highlighted) {
  if (highlighted)
    Put_Text(left_ + 1, RowOf(line), Colours.HighFg, Colours.HighBg, text);
  else
    Put_Text(left_ + 1, RowOf(line), Colours.TextFg, Colours.TextBg, text);
}

void ListView::ClearArea() {
  Clear_Block(left_ + 1, RowOf(1), right_ - 1, RowOf(lines_), Colours.TextFg, Colours.BackColour);
}

// The list area scrolls by moving its cells one row down; only the blank top
// line is left for the caller to fill.
void ListView::InsertTopLine() {
  CellBuffer moved;
  Save_Block(left_ + 1, RowOf(1), right_ - 1, RowOf(lines_ - 1), moved);
  Restore_Block(left_ + 1, RowOf(2), right_ - 1, RowOf(lines_), moved);
  Clear_Block(left_ + 1, RowOf(1), right_ - 1, RowOf(1), Colours.TextFg, Colours.BackColour);
}

void ListView::DeleteTopLine() {
  CellBuffer moved;
  Save_Block(left_ + 1, RowOf(2), right_ - 1, RowOf(lines_), moved);
  Restore_Block(left_ + 1, RowOf(1), right_ - 1, RowOf(lines_ - 1), moved);
  Clear_Block(left_ + 1, RowOf(lines_), right_ - 1, RowOf(lines_), Colours.TextFg, Colours.BackColour);
}

// Fills the list from the current record downwards; near the end of the
// table the lines left empty are filled from above, so that no line stays
// empty while earlier records exist. The table ends on the record it started
// on, and current_ is that record's line.
void ListView::Redraw() {
  ClearArea();
  int r = 1;
  bool more = true;
  while (more && r <= lines_) {
    formatLine_();
    WriteLine(r, LineBuffer, false);
    more = table_.Next(index_);
    // On the last record of the table r stays on its line. When the list fills up, r becomes
    // lines_ + 1 and the cursor is one record past the list. Either way r - 1 steps back return to
    // the start.
    if (more) ++r;
  }
  for (int i = 1; i < r; ++i) table_.Previous(index_);
  if (r >= lines_) {
    current_ = 1;
    return;
  }
  int empty = lines_ - r;
  do {
    more = table_.Previous(index_);
    if (more) {
      --empty;
      InsertTopLine();
      formatLine_();
      WriteLine(1, LineBuffer, false);
    }
  } while (more && empty > 0);
  const int added = lines_ - r - empty;
  for (int i = 0; i < added; ++i) table_.Next(index_);
  current_ = added + 1;
}

// The line that scrolls in stays blank here; Run writes it when it highlights the current record.
void ListView::LineUp() {
  if (!table_.Previous(index_)) {
    Beep();
    return;
  }
  if (current_ == 1)
    InsertTopLine();
  else
    --current_;
}

void ListView::LineDown() {
  if (!table_.Next(index_)) {
    Beep();
    return;
  }
  if (current_ == lines_)
    DeleteTopLine();
  else
    ++current_;
}

void ListView::PageUp() {
  if (current_ != 1) {
    for (int i = 1; i < current_; ++i) table_.Previous(index_);
    current_ = 1;
    return;
  }
  for (int i = 0; i < lines_; ++i)
    if (!table_.Previous(index_)) break;
  Redraw();
}

void ListView::PageDown() {
  if (current_ != lines_) {
    for (int steps = lines_ - current_; steps > 0; --steps) {
      if (!table_.Next(index_)) break;
      ++current_;
    }
    return;
  }
  if (!table_.Next(index_)) return;
  Redraw();
  for (int i = 1; i < lines_; ++i)
    if (!table_.Next(index_)) break;
  current_ = lines_;
}

void ListView::GoFirst() {
  const int32_t highlighted = table_.Current();
  if (!table_.First(index_)) table_.ReturnTo(index_, highlighted);
  Redraw();
}

// Redraw finds nothing below the last record and fills the list from above, so the highlight lands
// on the lowest line in use.
void ListView::GoLast() {
  const int32_t highlighted = table_.Current();
  if (!table_.Last(index_)) table_.ReturnTo(index_, highlighted);
  Redraw();
}

// The highlight goes to list line `line` when a record stands there.
bool ListView::MoveTo(int line) {
  int moved = 0;
  while (current_ + moved < line && table_.Next(index_)) ++moved;
  while (current_ + moved > line && table_.Previous(index_)) --moved;
  if (current_ + moved == line) {
    current_ = line;
    return true;
  }
  // The line is blank (past the last record): back to the highlighted record.
  for (; moved > 0; --moved) table_.Previous(index_);
  for (; moved < 0; ++moved) table_.Next(index_);
  return false;
}

// A click on a list line makes it the highlighted one and then does what
// Enter does there: its hot key, or ending the list when Enter is an exit key.
void ListView::Click() {
  if (!Mouse_Click.Within(left_ + 1, RowOf(1), right_ - 1, RowOf(lines_))) return;
  if (!MoveTo(Mouse_Click.Row - RowOf(1) + 1)) return;
  if (Run_Hot_Key(key::Enter)) return;
  if (ExitKeys.test(key::Enter)) Last_Key = key::Enter;
}

void ListView::Act(uint8_t k) {
  switch (k) {
    // The mouse (and its wheel) moves the highlight like the cursor keys.
    case key::Up:
    case key::MouseUp: LineUp(); break;
    case key::Down:
    case key::MouseDown: LineDown(); break;
    case key::PgUp: PageUp(); break;
    case key::PgDn: PageDown(); break;
    case key::Home: GoFirst(); break;
    case key::End: GoLast(); break;
    case key::MouseLeftButton: Click(); break;
    case key::F2:
      if (entry_mode_ == entry_mode::Number) NumberEntry();
      else if (entry_mode_ == entry_mode::Search) SearchEntry();
      break;
    default: break;
  }
}

void ListView::Run() {
  Hide_Cursor();
  {
    WindowGuard window(left_, top_, right_, bottom_, Colours.FrameFg, Colours.FrameBg, 2);
    Draw_Hor_Line(left_ + 1, right_ - 1, top_ + 2, Colours.FrameFg, Colours.FrameBg, 1);
    Draw_Hor_Line(left_ + 1, right_ - 1, bottom_ - 2, Colours.FrameFg, Colours.FrameBg, 1);
    paintFrame_();
    Redraw();
    do {
      formatLine_();
      // A hot key may run another list that reuses LineBuffer.
      const std::string text = LineBuffer;
      WriteLine(current_, text, true);
      Last_Key = Read_Key();
      WriteLine(current_, text, false);
      // Act can replace Last_Key: an F2 entry ended with Esc leaves 0 there, so the list goes on.
      Act(Last_Key);
    } while (Last_Key != key::Esc && !ExitKeys.test(Last_Key));
  }
  Normal_Cursor();
}

}  // namespace browse_detail

void BrowseList(int left, int top, int right, int bottom, RecordCursor& table, const std::function<void()>& format_line,
                const std::function<void()>& paint_frame, int entry_mode, uint8_t index) {
  browse_detail::ListView(left, top, right, bottom, table, format_line, paint_frame, entry_mode, index).Run();
}

/*
 * Compares the screen with a copy of what was last collected and returns at most one span per row,
 * from its first to its last changed cell; unchanged cells in between are included.
 */
#include "platform/terminal_screen.h"

namespace {
bool same(const Cell& a, const Cell& b) { return a.Ch == b.Ch && a.Attr == b.Attr; }
}  // namespace

std::vector<RowSpan> ScreenDamage::Collect(const Cell (&screen)[Video_Rows][Video_Columns]) {
  std::vector<RowSpan> spans;
  for (int y = 0; y < Video_Rows; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < Video_Columns; ++x) {
      if (valid_ && same(screen[y][x], shown_[y][x])) continue;
      if (first < 0) first = x;
      last = x;
      shown_[y][x] = screen[y][x];
    }
    if (first >= 0) spans.push_back(RowSpan{y, first, last});
  }
  // Set only after a full pass, which has by then filled the whole of shown_.
  valid_ = true;
  return spans;
}

std::string Too_Small_Message(int columns, int rows) {
  return "Venster te klein: minstens 80 x 25 nodig (nu " + std::to_string(columns) + " x " +
         std::to_string(rows) + ")";
}

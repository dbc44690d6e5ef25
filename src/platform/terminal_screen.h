#pragma once
// What the terminal backend has to send: the runs of cells that changed in
// video memory since the last update, row by row.
#include <string>
#include <vector>

#include "platform/video.h"

struct RowSpan {
  int Row;    // 0-based
  int First;  // 0-based columns, both included
  int Last;
};

class ScreenDamage {
 public:
  // The terminal shows something else (start, resize, a message): send all.
  void Invalidate() { valid_ = false; }
  // The changed runs of `screen` against what was sent last; remembers `screen` as sent.
  std::vector<RowSpan> Collect(const Cell (&screen)[Video_Rows][Video_Columns]);

 private:
  Cell shown_[Video_Rows][Video_Columns]{};
  bool valid_ = false;
};

// Shown instead of the program while the terminal is smaller than 80 x 25.
std::string Too_Small_Message(int columns, int rows);

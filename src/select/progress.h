#pragma once
// The window of the long scans over a table (matching, clearing, selecting
// by name): a double frame from (2,19) to (79,21) with a title over its top
// border. Row 20 shows how far the scan has come and, where hits are
// counted, how many records it has found, both as shares of all records.
#include <cstdint>
#include <string>

#include "ui/screen.h"

// Column 3 + i * 74 / n, rounded to the nearest whole number, halves up.
int ProgressColumn(int32_t i, int32_t n);

class ProgressWindow {
 public:
  ProgressWindow(int title_column, const std::string& title, int32_t total);
  // Record i of the total: character 177 at its column. The window reaches the
// terminal with the first record and then a few times per tenth of a second.
  void Step(int32_t i, uint8_t fg, uint8_t bg);
  // Character 178 at the column of the hits so far, in the prompt colours.
  void Hits(int32_t hits);

 private:
  WindowGuard window_;
  int32_t total_;
  int step_column_ = 0;  // 0 until the first record, which shows the window at once
  int hits_column_ = 0;
};

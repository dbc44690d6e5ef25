#include "select/progress.h"

#include <algorithm>

#include "platform/backend.h"

namespace {
constexpr int kRow = 20;
constexpr int kLastColumn = 77;  // the right frame stands at 79
}  // namespace

int ProgressColumn(int32_t i, int32_t n) {
  if (n <= 0) return 3;
  const int64_t halves = (static_cast<int64_t>(i) * 74 * 2 + n) / (2 * static_cast<int64_t>(n));
  // More records than counted (a table changed under the scan) stay inside the frame.
  return static_cast<int>(std::min<int64_t>(3 + halves, kLastColumn));
}

ProgressWindow::ProgressWindow(int title_column, const std::string& title, int32_t total)
    : window_(2, 19, 79, 21, Colours.FrameFg, Colours.FrameBg, 2), total_(total) {
  Put_Text(title_column, 19, Colours.FrameFg, Colours.FrameBg, title);
}

// Most records leave the bar as it was; only a new column is worth showing.
void ProgressWindow::Step(int32_t i, uint8_t fg, uint8_t bg) {
  const int column = ProgressColumn(i, total_);
  Put_Text(column, kRow, fg, bg, "\xB1");
  if (column == step_column_) return;
  Present_Progress(step_column_ == 0);
  step_column_ = column;
}

void ProgressWindow::Hits(int32_t hits) {
  const int column = ProgressColumn(hits, total_);
  Put_Text(column, kRow, Colours.PromptFg, Colours.PromptBg, "\xB2");
  if (column == hits_column_) return;
  Present_Progress();
  hits_column_ = column;
}

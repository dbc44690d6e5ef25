#pragma once
// The state of one running browse list: its geometry, table, callbacks and
// highlighted line. Shared by the list proper (browse.cpp) and its F2
// entries (browse_entry.cpp).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/record_cursor.h"

namespace browse_detail {

class ListView {
 public:
  ListView(int left, int top, int right, int bottom, RecordCursor& table, const std::function<void()>& format_line,
           const std::function<void()>& paint_frame, int entry_mode, uint8_t index);
  void Run();

 private:
  // List line r (1..lines_) is screen row top + 2 + r.
  int RowOf(int line) const { return top_ + 2 + line; }
  void WriteLine(int line, const std::string& text, bool highlighted);
  void ClearArea();
  void InsertTopLine();
  void DeleteTopLine();
  void Redraw();

  void Act(uint8_t k);
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void GoFirst();
  void GoLast();
  void Click();
  bool MoveTo(int line);

  void NumberEntry();
  void SearchEntry();
  void EndEntry(uint8_t k);
  bool SearchAndShow(const std::string& text);

  int left_, top_, right_, bottom_;
  int lines_;
  RecordCursor& table_;
  const std::function<void()>& formatLine_;
  const std::function<void()>& paintFrame_;
  int entry_mode_;
  int index_;
  int current_ = 1;
};

}  // namespace browse_detail

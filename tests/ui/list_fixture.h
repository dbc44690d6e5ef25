#pragma once
// A small table of numbered, named records in a fresh directory of its own,
// on the headless console, for scenario tests of the browse list.
// Index 1: the number right-aligned in 5; index 2: the name in capitals, cut to 5.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include <optional>

#include "table/dbtable.h"
#include "engine/datafile.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/browse.h"
#include "ui/errors.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"
#include "support/temp_dir.h"

#pragma pack(push, 1)
struct ListRec {
  int32_t deleted_link;
  int32_t number;
  uint8_t mark;
  char name[21];  // NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(ListRec) == 30);
static_assert(offsetof(ListRec, number) == 4 && offsetof(ListRec, mark) == 8 && offsetof(ListRec, name) == 9);

constexpr int kByNumber = 1;
constexpr int kByName = 2;

class ListTest : public ToolkitTest {
 protected:
  // The list window of most tests: five list lines on rows 6..10, hints on row 12.
  static constexpr int Left = 10, Top = 3, Right = 40, Bottom = 13;
  static constexpr int Lines = Bottom - Top - 5;

  void SetUp() override {
    backend_ = HeadlessBackend();  // SetUp runs again for each case of a table
    ToolkitTest::SetUp();
    temp_.emplace("list_test", true);
    dir_ = temp_->Path();
    formatted_ = painted_ = 0;
    InitEngine();
    Error_Exit = [] {};
    ExitKeys.reset();
    LineBuffer.clear();
  }

  void TearDown() override {
    if (table_.IsOpen) TableClose(table_);
    ExitKeys.reset();
    temp_.reset();
    ToolkitTest::TearDown();
  }

  void MakeTable(const std::vector<std::pair<int, std::string>>& rows) {
    TableInit(table_, "lijst.dta", &rec_, sizeof rec_);
    TableOpen(table_);
    TableAddIndex(table_, "lijstnr.idx", [this] { table_.CurrentKey = NumStr(rec_.number, 5); }, 5);
    TableAddIndex(table_, "lijstnm.idx", [this] { table_.CurrentKey = UpperStr(Name()).substr(0, 5); }, 5);
    for (const auto& [number, name] : rows) {
      std::memset(&rec_, 0, sizeof rec_);
      rec_.number = number;
      std::strncpy(rec_.name, name.c_str(), sizeof rec_.name - 1);
      TableAdd(table_);
    }
  }

  // Records 1..count named "R1", "R2", ...
  void MakeNumbered(int count) {
    std::vector<std::pair<int, std::string>> rows;
    for (int i = 1; i <= count; ++i) rows.emplace_back(i, "R" + std::to_string(i));
    MakeTable(rows);
  }

  std::string Name() const { return std::string(rec_.name); }

  // Number, name and mark, as wide as the list area.
  void FormatLine() {
    ++formatted_;
    LineBuffer = PadRight(NumStr(rec_.number, 5) + " " + PadRight(Name(), 10) + (rec_.mark ? "*" : " "), Right - Left - 1);
  }

  void PaintFrame() {
    ++painted_;
    Put_Text(Left + 1, Top + 1, Colours.TextFg, Colours.TextBg, "Nummer Naam");
    Put_Text(Left + 1, Bottom - 1, Colours.TextFg, Colours.TextBg, "Esc=Stoppen");
  }

  void RunList(int entry_mode, int index) {
    BrowseList(Left, Top, Right, Bottom, table_, [this] { FormatLine(); }, [this] { PaintFrame(); }, entry_mode,
               static_cast<uint8_t>(index));
  }

  // The number shown on list line r, or -1 when the line is blank.
  static int NumberOn(int line) {
    std::string text = TrimRight(TextAt(Left + 1, Top + 2 + line, 5));
    return text.empty() ? -1 : TextToLong(text);
  }
  static std::vector<int> Shown() {
    std::vector<int> numbers;
    for (int r = 1; r <= Lines; ++r) numbers.push_back(NumberOn(r));
    return numbers;
  }
  // The list line in the highlight colours, 0 when there is none.
  static int HighlightedLine() {
    int found = 0;
    for (int r = 1; r <= Lines; ++r)
      if (AttrAt(Left + 1, Top + 2 + r) == Text_Attr(Colours.HighFg, Colours.HighBg)) found = found ? -1 : r;
    return found;
  }
  static std::string HintRow(int length) { return TextAt(Left + 1, Bottom - 1, length); }

  int Beeps() const { return static_cast<int>(backend_.Tones().size()); }

  DbTable table_;
  ListRec rec_{};
  int formatted_ = 0;
  int painted_ = 0;

 private:
  std::optional<TempDir> temp_;
  std::filesystem::path dir_;
};

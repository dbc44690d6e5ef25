// The record browse list on small fixture tables, key by key, read back from
// the screen: the window, the fill near the end of the table, scrolling by
// one line, paging, the F2 entries, hot keys and the key prefix.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ui/list_fixture.h"

namespace {

// The gaps leave numbers such as 99 to search for in vain, and 12345 fills the whole
// five-character key. The names run in the same order as the numbers, so the next record is the
// same by either key.
const std::vector<std::pair<int, std::string>> kNumbers = {{3, "Abachi"}, {7, "Beuken"}, {12, "Ceder"},
                                                           {20, "Douglas"}, {25, "Essen"}, {31, "Framire"},
                                                           {40, "Gabon"}, {50, "Hemlock"}, {12345, "Iroko"}};
// Name order equals number order, so the numbers on screen name the records.
const std::vector<std::pair<int, std::string>> kNames = {{1, "Abachi"}, {2, "Ebben"}, {3, "Eiche"},
                                                         {4, "Eikenhout"}, {5, "Iroko"}, {6, "Meranti"},
                                                         {7, "Teak"}, {8, "Wenge"}, {9, "Zebrano"}};

void go_to_number(DbTable& t, int number) {
  TableSearch(t, kByNumber, NumStr(number, 5));
  ASSERT_TRUE(Found) << number;
}

TEST_F(ListTest, OpensAFramedWindowAndGivesTheScreenBackOnEsc) {
  MakeNumbered(3);
  Put_Text(1, 5, 14, 1, std::string(80, 'x'));
  std::vector<Cell> before(&Video_Memory[0][0], &Video_Memory[0][0] + 80 * 25);
  TableFirst(table_, kByNumber);
  Check([] {
    EXPECT_EQ(CharAt(Left, Top), 201);
    EXPECT_EQ(CharAt(Right, Bottom), 188);
    EXPECT_EQ(CharAt(Left, Top + 2), 186);  // the separators stop inside the frame
    for (int y : {Top + 2, Bottom - 2}) {
      EXPECT_EQ(TextAt(Left + 1, y, Right - Left - 1), std::string(Right - Left - 1, '\xC4'));
      EXPECT_EQ(AttrAt(Left + 1, y), Text_Attr(Colours.FrameFg, Colours.FrameBg));
    }
    EXPECT_EQ(TextAt(Left + 1, Top + 1, 11), "Nummer Naam");
    EXPECT_EQ(TextAt(Left + 1, Top + 3, 12), "    1 R1    ");
    EXPECT_EQ(AttrAt(Right - 1, Top + 3), Text_Attr(Colours.HighFg, Colours.HighBg));
    EXPECT_EQ(AttrAt(Left + 1, Top + 4), Text_Attr(Colours.TextFg, Colours.TextBg));
    EXPECT_FALSE(Cursor_Visible());
  });
  Keys({key::Esc});
  RunList(entry_mode::None, kByNumber);

  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(painted_, 1);
  EXPECT_TRUE(Cursor_Visible());
  EXPECT_EQ(std::memcmp(before.data(), &Video_Memory[0][0], sizeof(Video_Memory)), 0);
  EXPECT_TRUE(backend_.ScriptEmpty());
}

struct FillCase {
  int records;
  int start;
  std::vector<int> shown;
  int line;
};

// The list shows its first record on line 1 unless the table ends too soon;
// then earlier records fill the empty lines from above.
TEST_F(ListTest, StartingNearTheEndFillsTheEmptyLinesFromAbove) {
  const FillCase cases[] = {
      {12, 1, {1, 2, 3, 4, 5}, 1},       {12, 8, {8, 9, 10, 11, 12}, 1},
      {12, 9, {8, 9, 10, 11, 12}, 2},    // one line to spare
      {12, 12, {8, 9, 10, 11, 12}, 5},   // started on the last record
      {3, 1, {1, 2, 3, -1, -1}, 1},      {3, 3, {1, 2, 3, -1, -1}, 3},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << " records from " << c.start);
    TearDown();
    SetUp();
    MakeNumbered(c.records);
    go_to_number(table_, c.start);
    Check([&] {
      EXPECT_EQ(Shown(), c.shown);
      EXPECT_EQ(HighlightedLine(), c.line);
      // Lines without a record are cleared in the text colour on the background colour.
      if (c.shown.back() == -1) {
        EXPECT_EQ(AttrAt(Left + 1, Top + 2 + Lines), Text_Attr(Colours.TextFg, Colours.BackColour));
      }
    });
    Keys({key::Esc});
    RunList(entry_mode::None, kByNumber);
    EXPECT_EQ(rec_.number, c.start);
  }
}

// Moving through a list of numbered records, a key sequence at a time: after
// each step the numbers shown (none: not looked at), the highlighted line and
// the beeps so far; Esc then ends the list on the highlighted record.
struct MoveStep {
  std::vector<uint8_t> keys;
  std::vector<int> shown;
  int line;
  int beeps;
};
struct MoveCase {
  const char* name;
  int records;
  int start;  // the record the table stands on, 0 for the first
  std::vector<MoveStep> steps;
  int chosen;
};

const MoveCase kMoveCases[] = {
    {"FewerRecordsThanLinesPgDnGoesToTheLastRecord", 3, 0, {{{key::PgDn}, {}, 3, 0}}, 3},
    {"TheMouseMovesTheHighlightLikeTheCursorKeys",
     3,
     0,
     {{{key::MouseDown, key::MouseDown}, {}, 3, 0}, {{key::MouseUp}, {}, 2, 0}},
     2},
    {"EndAndHomeShowTheLastAndTheFirstPage",
     12,
     6,
     {{{key::End}, {8, 9, 10, 11, 12}, 5, 0}, {{key::Home}, {1, 2, 3, 4, 5}, 1, 0}},
     1},
    {"StepsPastEitherEndBeepAndChangeNothing",
     3,
     0,
     {{{key::Up}, {}, 1, 1}, {{key::Down, key::Down, key::Down}, {1, 2, 3, -1, -1}, 3, 2}},
     3},
    // Nine records, five lines: the second page overlaps the first by one record.
    {"PagingThroughTwoNMinusOneRecords",
     9,
     0,
     {
         {{key::Down, key::Down, key::Down, key::Down}, {1, 2, 3, 4, 5}, 5, 0},
         {{key::PgDn}, {5, 6, 7, 8, 9}, 5, 0},
         {{key::PgDn}, {5, 6, 7, 8, 9}, 5, 0},        // at the end of the table: nothing, not even a beep
         {{key::PgUp}, {5, 6, 7, 8, 9}, 1, 0},        // to line 1; the window stays
         {{key::PgUp}, {1, 2, 3, 4, 5}, 1, 0},        // the previous page, stopping at the first record
         {{key::Down, key::PgDn}, {1, 2, 3, 4, 5}, 5, 0},  // not on the last line: down the page
     },
     5},
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ListMoves : public ListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListMoves, ShowAndChooseTheRecordsOfEachStep) {
  const MoveCase& c = GetParam();
  MakeNumbered(c.records);
  if (c.start)
    go_to_number(table_, c.start);
  else
    TableFirst(table_, kByNumber);
  int step_number = 0;
  for (const MoveStep& step : c.steps) {
    for (uint8_t k : step.keys) Key(k);
    Check([this, step, n = ++step_number] {
      if (!step.shown.empty()) {
        EXPECT_EQ(Shown(), step.shown) << "step " << n;
      }
      EXPECT_EQ(HighlightedLine(), step.line) << "step " << n;
      EXPECT_EQ(Beeps(), step.beeps) << "step " << n;
    });
  }
  Keys({key::Esc});
  RunList(entry_mode::None, kByNumber);
  EXPECT_EQ(rec_.number, c.chosen);
  for (const ToneRecord& tone : backend_.Tones()) EXPECT_EQ(tone.FrequencyHz, 800);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListMoves, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(ListTest, OneLineMovesScrollTheAreaAndFormatOnlyTheNewLine) {
  MakeNumbered(9);
  TableFirst(table_, kByNumber);
  int mark = 0;
  auto formats_since_mark = [&](int expected) {
    Check([&, expected] {
      EXPECT_EQ(formatted_ - mark, expected);
      mark = formatted_;
    });
  };
  Check([&] { mark = formatted_; });
  Keys({key::Down, key::Down, key::Down, key::Down});
  formats_since_mark(4);
  Check([] { EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5})); });
  Keys({key::Down});
  formats_since_mark(1);
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(HighlightedLine(), 5);
    EXPECT_EQ(AttrAt(Left + 1, Top + 2 + 4), Text_Attr(Colours.TextFg, Colours.TextBg));
  });
  Keys({key::Up, key::Up, key::Up, key::Up, key::Up});
  formats_since_mark(5);
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(HighlightedLine(), 1);
  });
  Keys({key::Esc});
  RunList(entry_mode::None, kByNumber);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ListTest, NumberEntryPromptsWithoutHighlightAndSuspendsHotKeys) {
  MakeTable(kNumbers);
  TableFirst(table_, kByNumber);
  int hot_key_runs = 0;
  Add_Hot_Key('2', [&] { ++hot_key_runs; });
  Keys({key::F2, '1'});
  Check([] {
    EXPECT_EQ(HintRow(17), "Nummer [1    ]   ");
    EXPECT_EQ(AttrAt(Left + 1, Bottom - 1), Text_Attr(Colours.PromptFg, Colours.PromptBg));
    EXPECT_EQ(AttrAt(Left + 14, Bottom - 1), Text_Attr(Colours.PromptFg, Colours.PromptBg));
    EXPECT_EQ(HighlightedLine(), 0);
  });
  Keys({'x', '2'});  // other keys are ignored; the hot key's digit goes to the entry
  Check([] { EXPECT_EQ(HintRow(14), "Nummer [12   ]"); });
  Keys({key::Enter});
  Check([&] {
    EXPECT_EQ(painted_, 2);
    EXPECT_TRUE(Hot_Keys[0].Active);
    EXPECT_EQ(NumberOn(1), 12);
  });
  Keys({key::Esc});
  RunList(entry_mode::Number, kByNumber);
  EXPECT_EQ(hot_key_runs, 0);
  EXPECT_EQ(rec_.number, 12);
}

// One run of the number entry. line counts from 1, so shown[line - 1] is also the record the list
// must end on.
struct EntryCase {
  const char* what;
  std::vector<uint8_t> keys;  // after F2
  std::vector<int> shown;
  int line;
  int beeps;
};

// The list starts on the first record; every case ends with one more Esc,
// which must end the list: keys typed in the entry never reach it.
TEST_F(ListTest, NumberEntryWithKeyLengthFive) {
  const EntryCase cases[] = {
      {"1, 2, Enter searches \"   12\"", {'1', '2', key::Enter}, {12, 20, 25, 31, 40}, 1, 0},
      {"five digits search at once", {'1', '2', '3', '4', '5'}, {25, 31, 40, 50, 12345}, 5, 0},
      {"Esc searches nothing", {'1', '2', key::Esc}, {3, 7, 12, 20, 25}, 1, 0},
      {"Down searches, then moves", {'1', '2', key::Down}, {12, 20, 25, 31, 40}, 2, 0},
      {"no such number", {'9', '9', key::Enter}, {3, 7, 12, 20, 25}, 1, 1},
      {"Enter on nothing typed", {key::Enter}, {3, 7, 12, 20, 25}, 1, 1},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeTable(kNumbers);
    TableFirst(table_, kByNumber);
    Keys({key::F2});
    for (uint8_t k : c.keys) Keys({k});
    Check([&] {
      EXPECT_EQ(Shown(), c.shown);
      EXPECT_EQ(HighlightedLine(), c.line);
      EXPECT_EQ(Beeps(), c.beeps);
    });
    Keys({key::Esc});
    RunList(entry_mode::Number, kByNumber);
    EXPECT_EQ(Last_Key, key::Esc);
    EXPECT_EQ(rec_.number, c.shown[static_cast<size_t>(c.line - 1)]);
    EXPECT_TRUE(backend_.ScriptEmpty());
  }
}

// The missed search must not leave the index where the search stopped:
// the next step goes on from the highlighted record.
TEST_F(ListTest, AMissedSearchLeavesTheTableOnTheHighlightedRecord) {
  MakeTable(kNumbers);
  go_to_number(table_, 7);
  Keys({key::F2, '9', '9', key::Enter, key::Down});
  Check([&] {
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{7, 12, 20, 25, 31}));
    EXPECT_EQ(HighlightedLine(), 2);
  });
  Keys({key::Esc});
  RunList(entry_mode::Number, kByNumber);
  EXPECT_EQ(rec_.number, 12);

  // A search text beyond the last key leaves the index with no position at all.
  TableSearch(table_, kByName, "CEDER");
  Keys({key::F2, 'x', key::Down, key::Esc});
  RunList(entry_mode::Search, kByName);
  EXPECT_EQ(rec_.number, 20);
}

// The frame painter writes its hints only where they stand; whatever the
// entry wrote beside them must be gone when the entry ends.
TEST_F(ListTest, AnEndedEntryLeavesOnlyTheHintsOnTheirLine) {
  struct Case {
    const char* what;
    int mode, index;
    std::vector<uint8_t> keys;  // after F2
  } cases[] = {
      {"number found", entry_mode::Number, kByNumber, {'4', '0', key::Enter}},
      {"number missed", entry_mode::Number, kByNumber, {'9', '9', key::Enter}},
      {"number given up", entry_mode::Number, kByNumber, {'1', key::Esc}},
      {"number then Down", entry_mode::Number, kByNumber, {'1', key::Down}},
      {"search ended by its fifth letter", entry_mode::Search, kByName, {'g', 'a', 'b', 'o', 'n'}},
      {"search given up", entry_mode::Search, kByName, {'h', key::Esc}},
  };
  const std::string hints = PadRight("Esc=Stoppen", Right - Left - 1);
  {
    SCOPED_TRACE("while searching");
    MakeTable(kNumbers);
    TableFirst(table_, kByName);
    Keys({key::F2});
    Check([] { EXPECT_EQ(HintRow(Right - Left - 1), PadRight("Zoek : ", Right - Left - 1)); });
    Keys({key::Esc, key::Esc});
    RunList(entry_mode::Search, kByName);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeTable(kNumbers);
    TableFirst(table_, c.index);
    Keys({key::F2});
    for (uint8_t k : c.keys) Keys({k});
    Check([&] { EXPECT_EQ(HintRow(Right - Left - 1), hints); });
    Keys({key::Esc});
    RunList(c.mode, c.index);
  }
}

// List line r is on row Top + 2 + r; the list area spans columns Left + 1 .. Right - 1.
TEST_F(ListTest, ALeftClickActsOnTheLineUnderThePointer) {
  struct Case {
    const char* what;
    bool enter_is_hot_key, enter_ends;
    int column, row;
    int highlighted;  // the line afterwards
    int marked;       // the record the hot key marked, 0 for none
  } cases[] = {
      {"moves the highlight", false, false, Left + 5, Top + 5, 3, 0},
      {"runs Enter's hot key there", true, false, Left + 1, Top + 6, 4, 4},
      {"ends the list like Enter", false, true, Right - 1, Top + 4, 2, 0},
      {"a blank line is passed over", true, false, Left + 5, Top + 7, 1, 0},
      {"the frame is passed over", true, false, Left, Top + 5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeNumbered(4);
    TableFirst(table_, kByNumber);
    int marked = 0;
    if (c.enter_is_hot_key) Add_Hot_Key(key::Enter, [&] { marked = rec_.number; });
    if (c.enter_ends) ExitKeys.set(key::Enter);
    ClickAt(c.column, c.row);
    if (!c.enter_ends) {
      Check([&] { EXPECT_EQ(HighlightedLine(), c.highlighted); });
      Keys({key::Esc});
    }
    RunList(entry_mode::None, kByNumber);
    EXPECT_EQ(Last_Key, c.enter_ends ? key::Enter : key::Esc);
    EXPECT_EQ(rec_.number, c.highlighted) << "the table stands on the highlighted record";
    EXPECT_EQ(marked, c.marked);
    Remove_Hot_Key(key::Enter);
  }
}

TEST_F(ListTest, SearchEntryGrowsWithEveryCharacterThatFinds) {
  MakeTable(kNames);
  TableFirst(table_, kByName);
  Keys({key::F2});
  Check([] {
    EXPECT_EQ(HintRow(28), PadRight("Zoek : ", 28));
    EXPECT_EQ(AttrAt(Right - 2, Bottom - 1), Text_Attr(Colours.PromptFg, Colours.PromptBg));
  });
  const std::pair<char, std::vector<int>> steps[] = {
      {'e', {2, 3, 4, 5, 6}}, {'i', {3, 4, 5, 6, 7}}, {'k', {4, 5, 6, 7, 8}}, {'x', {4, 5, 6, 7, 8}}};
  const char* typed[] = {"E  ", "EI  ", "EIK  ", "EIK  "};
  for (size_t i = 0; i < 4; ++i) {
    Type(std::string(1, steps[i].first));
    Check([&, i] {
      EXPECT_EQ(Shown(), steps[i].second) << "after " << steps[i].first;
      EXPECT_EQ(HighlightedLine(), 1);
      EXPECT_EQ(TextAt(Left + 9, Bottom - 1, static_cast<int>(std::strlen(typed[i]))), typed[i]);
    });
  }
  Keys({key::Down});  // ends the entry and moves
  Check([&] {
    EXPECT_EQ(HighlightedLine(), 2);
    EXPECT_EQ(painted_, 2);
    EXPECT_EQ(Beeps(), 0);
  });
  Keys({key::Esc});
  RunList(entry_mode::Search, kByName);
  EXPECT_EQ(rec_.number, 5);
}

TEST_F(ListTest, SearchBackspaceBackToEmptyShowsTheFirstRecord) {
  MakeTable(kNames);
  go_to_number(table_, 7);
  Keys({key::F2});
  Type("eik");
  Keys({key::Backspace});
  Check([] { EXPECT_EQ(NumberOn(1), 3); });
  Keys({key::Backspace});
  Check([] { EXPECT_EQ(NumberOn(1), 2); });
  Keys({key::Backspace});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(HighlightedLine(), 1);
    EXPECT_EQ(TextAt(Left + 9, Bottom - 1, 3), "   ");
  });
  Keys({key::Enter, key::Esc});
  RunList(entry_mode::Search, kByName);
  EXPECT_EQ(rec_.number, 1);
}

TEST_F(ListTest, SearchEndsItselfWhenTheTextIsAsLongAsTheKey) {
  MakeTable(kNames);
  TableFirst(table_, kByName);
  Keys({key::F2});
  Type("eiken");
  Keys({key::Esc});  // reaches the list, not the entry
  RunList(entry_mode::Search, kByName);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(rec_.number, 4);
}

TEST_F(ListTest, EscInASearchKeepsThePositionAndEndsOnlyTheEntry) {
  MakeTable(kNames);
  TableFirst(table_, kByName);
  Keys({key::F2, 'e', key::Esc});
  Check([] {
    EXPECT_EQ(NumberOn(1), 2);
    EXPECT_EQ(HighlightedLine(), 1);
  });
  Keys({key::Down, key::Esc});
  RunList(entry_mode::Search, kByName);
  EXPECT_EQ(rec_.number, 3);
}

TEST_F(ListTest, F2DoesNothingWithoutAnEntryMode) {
  MakeNumbered(3);
  TableFirst(table_, kByNumber);
  Keys({key::F2});
  Check([&] {
    EXPECT_EQ(HintRow(11), "Esc=Stoppen");
    EXPECT_EQ(HighlightedLine(), 1);
    EXPECT_EQ(painted_, 1);
  });
  Keys({'1', key::Esc});
  RunList(entry_mode::None, kByNumber);
  EXPECT_EQ(rec_.number, 1);
}

TEST_F(ListTest, AnEnterHotKeyTogglesTheMarkAndMovesDown) {
  MakeNumbered(9);
  TableFirst(table_, kByNumber);
  Add_Hot_Key(key::Enter, [&] {
    rec_.mark = rec_.mark ? 0 : 1;
    TableUpdate(table_);
    Push_Key(key::Down);
  });
  constexpr int MarkColumn = Left + 17;
  Keys({key::Enter, key::Enter});
  Check([] {
    EXPECT_EQ(CharAt(MarkColumn, Top + 3), '*');
    EXPECT_EQ(CharAt(MarkColumn, Top + 4), '*');
    EXPECT_EQ(CharAt(MarkColumn, Top + 5), ' ');
    EXPECT_EQ(HighlightedLine(), 3);
  });
  Keys({key::Up, key::Enter});
  Check([] {
    EXPECT_EQ(CharAt(MarkColumn, Top + 4), ' ');
    EXPECT_EQ(HighlightedLine(), 3);
  });
  Keys({key::Esc});
  RunList(entry_mode::None, kByNumber);
  Remove_Hot_Key(key::Enter);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(rec_.number, 3);
  for (int n : {1, 2, 3}) {
    go_to_number(table_, n);
    EXPECT_EQ(rec_.mark, n == 1 ? 1 : 0) << n;
  }
}

TEST_F(ListTest, ExitKeysEndTheListOnTheHighlightedRecord) {
  MakeNumbered(9);
  TableFirst(table_, kByNumber);
  ExitKeys.set(key::F10);
  Keys({key::Down, key::Down, key::Enter, key::F10});
  RunList(entry_mode::None, kByNumber);
  EXPECT_EQ(Last_Key, key::F10);
  EXPECT_EQ(rec_.number, 3);
  EXPECT_TRUE(backend_.ScriptEmpty());
}

// Keys "0...", "1..." and "2...": with the prefix "1" the list holds the
// middle group only, and Home and End go to its ends, not to the table's.
TEST_F(ListTest, AKeyPrefixBoundsTheListAndHomeAndEnd) {
  MakeTable({{1, "0Alpha"}, {2, "0Beta"}, {3, "1Gamma"}, {4, "1Delta"}, {5, "1Eps"}, {6, "0Zeta"}, {7, "2Xi"}});
  table_.KeyPrefix = "1";
  TableSearch(table_, kByName, "1EPS");
  ASSERT_TRUE(Found);
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 3, -1, -1}));
    EXPECT_EQ(HighlightedLine(), 2);
  });
  Keys({key::Up, key::Up});
  Check([&] {
    EXPECT_EQ(HighlightedLine(), 1);
    EXPECT_EQ(Beeps(), 1);
  });
  Keys({key::End});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 3, -1, -1}));
    EXPECT_EQ(HighlightedLine(), 3);
  });
  Keys({key::Down, key::Home});
  Check([&] {
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 3, -1, -1}));
    EXPECT_EQ(HighlightedLine(), 1);
  });
  Keys({key::PgDn, key::Esc});
  RunList(entry_mode::None, kByName);
  table_.KeyPrefix.clear();
  EXPECT_EQ(rec_.number, 3);
}

}  // namespace

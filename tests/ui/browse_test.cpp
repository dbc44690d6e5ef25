// The record browse list on small fixture tables, key by key, read back from
// the screen: the window, the fill near the end of the table, scrolling by
// one line, paging, the F2 entries, hot keys and the key prefix.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ui/list_fixture.h"

namespace {

const std::vector<std::pair<int, std::string>> kNumbers = {{3, "Abachi"}, {7, "Beuken"}, {12, "Ceder"},
                                                           {20, "Douglas"}, {25, "Essen"}, {31, "Framire"},
                                                           {40, "Gabon"}, {50, "Hemlock"}, {12345, "Iroko"}};
// Name order equals number order, so the numbers on screen name the records.
const std::vector<std::pair<int, std::string>> kNames = {{1, "Abachi"}, {2, "Ebben"}, {3, "Eiche"},
                                                         {4, "Eikenhout"}, {5, "Iroko"}, {6, "Meranti"},
                                                         {7, "Teak"}, {8, "Wenge"}, {9, "Zebrano"}};

void Go_To_Number(DbTable& t, int number) {
  TableSearch(t, kByNumber, NumStr(number, 5));
  ASSERT_TRUE(Found) << number;
}

TEST_F(ListTest, OpensAFramedWindowAndGivesTheScreenBackOnEsc) {
  Make_Numbered(3);
  Put_Text(1, 5, 14, 1, std::string(80, 'x'));
  std::vector<Cell> before(&Video_Memory[0][0], &Video_Memory[0][0] + 80 * 25);
  TableFirst(table, kByNumber);
  Check([] {
    EXPECT_EQ(Char_At(Left, Top), 201);
    EXPECT_EQ(Char_At(Right, Bottom), 188);
    EXPECT_EQ(Char_At(Left, Top + 2), 186);  // the separators stop inside the frame
    for (int y : {Top + 2, Bottom - 2}) {
      EXPECT_EQ(Text_At(Left + 1, y, Right - Left - 1), std::string(Right - Left - 1, '\xC4'));
      EXPECT_EQ(Attr_At(Left + 1, y), Text_Attr(Colours.FrameFg, Colours.FrameBg));
    }
    EXPECT_EQ(Text_At(Left + 1, Top + 1, 11), "Nummer Naam");
    EXPECT_EQ(Text_At(Left + 1, Top + 3, 12), "    1 R1    ");
    EXPECT_EQ(Attr_At(Right - 1, Top + 3), Text_Attr(Colours.HighFg, Colours.HighBg));
    EXPECT_EQ(Attr_At(Left + 1, Top + 4), Text_Attr(Colours.TextFg, Colours.TextBg));
    EXPECT_FALSE(Cursor_Visible());
  });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);

  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(Cursor_Visible());
  EXPECT_EQ(std::memcmp(before.data(), &Video_Memory[0][0], sizeof(Video_Memory)), 0);
  EXPECT_TRUE(backend.ScriptEmpty());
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
    Make_Numbered(c.records);
    Go_To_Number(table, c.start);
    Check([&] {
      EXPECT_EQ(Shown(), c.shown);
      EXPECT_EQ(Highlighted_Line(), c.line);
      // Lines without a record are cleared in the text colour on the background colour.
      if (c.shown.back() == -1) {
        EXPECT_EQ(Attr_At(Left + 1, Top + 2 + Lines), Text_Attr(Colours.TextFg, Colours.BackColour));
      }
    });
    Keys({key::Esc});
    Run_List(entry_mode::None, kByNumber);
    EXPECT_EQ(rec.Number, c.start);
  }
}

TEST_F(ListTest, FewerRecordsThanLinesPgDnGoesToTheLastRecord) {
  Make_Numbered(3);
  TableFirst(table, kByNumber);
  Keys({key::PgDn});
  Check([] { EXPECT_EQ(Highlighted_Line(), 3); });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(rec.Number, 3);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ListTest, TheMouseMovesTheHighlightLikeTheCursorKeys) {
  Make_Numbered(3);
  TableFirst(table, kByNumber);
  Keys({key::MouseDown, key::MouseDown});
  Check([] { EXPECT_EQ(Highlighted_Line(), 3); });
  Keys({key::MouseUp});
  Check([] { EXPECT_EQ(Highlighted_Line(), 2); });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(rec.Number, 2);
}

TEST_F(ListTest, EndAndHomeShowTheLastAndTheFirstPage) {
  Make_Numbered(12);
  Go_To_Number(table, 6);
  Keys({key::End});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(Highlighted_Line(), 5);
  });
  Keys({key::Home});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(rec.Number, 1);
}

TEST_F(ListTest, OneLineMovesScrollTheAreaAndFormatOnlyTheNewLine) {
  Make_Numbered(9);
  TableFirst(table, kByNumber);
  int mark = 0;
  auto formats_since_mark = [&](int expected) {
    Check([&, expected] {
      EXPECT_EQ(formatted - mark, expected);
      mark = formatted;
    });
  };
  Check([&] { mark = formatted; });
  Keys({key::Down, key::Down, key::Down, key::Down});
  formats_since_mark(4);
  Check([] { EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5})); });
  Keys({key::Down});
  formats_since_mark(1);
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Highlighted_Line(), 5);
    EXPECT_EQ(Attr_At(Left + 1, Top + 2 + 4), Text_Attr(Colours.TextFg, Colours.TextBg));
  });
  Keys({key::Up, key::Up, key::Up, key::Up, key::Up});
  formats_since_mark(5);
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ListTest, StepsPastEitherEndBeepAndChangeNothing) {
  Make_Numbered(3);
  TableFirst(table, kByNumber);
  Keys({key::Up});
  Check([&] {
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::Down, key::Down, key::Down});
  Check([&] {
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, -1, -1}));
    EXPECT_EQ(Highlighted_Line(), 3);
  });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(backend.Tones().front().frequencyHz, 800);
  EXPECT_EQ(rec.Number, 3);
}

// Nine records, five lines: the second page overlaps the first by one record.
TEST_F(ListTest, PagingThroughTwoNMinusOneRecords) {
  Make_Numbered(9);
  TableFirst(table, kByNumber);
  Keys({key::Down, key::Down, key::Down, key::Down});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Highlighted_Line(), 5);
  });
  Keys({key::PgDn});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(Highlighted_Line(), 5);
  });
  Keys({key::PgDn});  // at the end of the table: nothing, not even a beep
  Check([&] {
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(Beeps(), 0);
  });
  Keys({key::PgUp});  // to line 1; the window stays
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::PgUp});  // the previous page, stopping at the first record
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::Down, key::PgDn});  // not on the last line: the cursor goes down the page
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Highlighted_Line(), 5);
  });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(rec.Number, 5);
}

TEST_F(ListTest, NumberEntryPromptsWithoutHighlightAndSuspendsHotKeys) {
  Make_Table(kNumbers);
  TableFirst(table, kByNumber);
  int hotKeyRuns = 0;
  Add_Hot_Key('2', [&] { ++hotKeyRuns; });
  Keys({key::F2, '1'});
  Check([] {
    EXPECT_EQ(Hint_Row(17), "Nummer [1    ]   ");
    EXPECT_EQ(Attr_At(Left + 1, Bottom - 1), Text_Attr(Colours.PromptFg, Colours.PromptBg));
    EXPECT_EQ(Attr_At(Left + 14, Bottom - 1), Text_Attr(Colours.PromptFg, Colours.PromptBg));
    EXPECT_EQ(Highlighted_Line(), 0);
  });
  Keys({'x', '2'});  // other keys are ignored; the hot key's digit goes to the entry
  Check([] { EXPECT_EQ(Hint_Row(14), "Nummer [12   ]"); });
  Keys({key::Enter});
  Check([&] {
    EXPECT_EQ(painted, 2);
    EXPECT_TRUE(Hot_Keys[0].active);
    EXPECT_EQ(Number_On(1), 12);
  });
  Keys({key::Esc});
  Run_List(entry_mode::Number, kByNumber);
  EXPECT_EQ(hotKeyRuns, 0);
  EXPECT_EQ(rec.Number, 12);
}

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
    Make_Table(kNumbers);
    TableFirst(table, kByNumber);
    Keys({key::F2});
    for (uint8_t k : c.keys) Keys({k});
    Check([&] {
      EXPECT_EQ(Shown(), c.shown);
      EXPECT_EQ(Highlighted_Line(), c.line);
      EXPECT_EQ(Beeps(), c.beeps);
    });
    Keys({key::Esc});
    Run_List(entry_mode::Number, kByNumber);
    EXPECT_EQ(Last_Key, key::Esc);
    EXPECT_EQ(rec.Number, c.shown[static_cast<size_t>(c.line - 1)]);
    EXPECT_TRUE(backend.ScriptEmpty());
  }
}

// The missed search must not leave the index where the search stopped:
// the next step goes on from the highlighted record.
TEST_F(ListTest, AMissedSearchLeavesTheTableOnTheHighlightedRecord) {
  Make_Table(kNumbers);
  Go_To_Number(table, 7);
  Keys({key::F2, '9', '9', key::Enter, key::Down});
  Check([&] {
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{7, 12, 20, 25, 31}));
    EXPECT_EQ(Highlighted_Line(), 2);
  });
  Keys({key::Esc});
  Run_List(entry_mode::Number, kByNumber);
  EXPECT_EQ(rec.Number, 12);

  // A search text beyond the last key leaves the index with no position at all.
  TableSearch(table, kByName, "CEDER");
  Keys({key::F2, 'x', key::Down, key::Esc});
  Run_List(entry_mode::Search, kByName);
  EXPECT_EQ(rec.Number, 20);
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
    Make_Table(kNumbers);
    TableFirst(table, kByName);
    Keys({key::F2});
    Check([] { EXPECT_EQ(Hint_Row(Right - Left - 1), PadRight("Zoek : ", Right - Left - 1)); });
    Keys({key::Esc, key::Esc});
    Run_List(entry_mode::Search, kByName);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Make_Table(kNumbers);
    TableFirst(table, c.index);
    Keys({key::F2});
    for (uint8_t k : c.keys) Keys({k});
    Check([&] { EXPECT_EQ(Hint_Row(Right - Left - 1), hints); });
    Keys({key::Esc});
    Run_List(c.mode, c.index);
  }
}

// List line r is on row Top + 2 + r; the list area spans columns Left + 1 .. Right - 1.
TEST_F(ListTest, ALeftClickActsOnTheLineUnderThePointer) {
  struct Case {
    const char* what;
    bool enterIsHotKey, enterEnds;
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
    Make_Numbered(4);
    TableFirst(table, kByNumber);
    int marked = 0;
    if (c.enterIsHotKey) Add_Hot_Key(key::Enter, [&] { marked = rec.Number; });
    if (c.enterEnds) ExitKeys.set(key::Enter);
    Click_At(c.column, c.row);
    if (!c.enterEnds) {
      Check([&] { EXPECT_EQ(Highlighted_Line(), c.highlighted); });
      Keys({key::Esc});
    }
    Run_List(entry_mode::None, kByNumber);
    EXPECT_EQ(Last_Key, c.enterEnds ? key::Enter : key::Esc);
    EXPECT_EQ(rec.Number, c.highlighted) << "the table stands on the highlighted record";
    EXPECT_EQ(marked, c.marked);
    Remove_Hot_Key(key::Enter);
  }
}

TEST_F(ListTest, SearchEntryGrowsWithEveryCharacterThatFinds) {
  Make_Table(kNames);
  TableFirst(table, kByName);
  Keys({key::F2});
  Check([] {
    EXPECT_EQ(Hint_Row(28), PadRight("Zoek : ", 28));
    EXPECT_EQ(Attr_At(Right - 2, Bottom - 1), Text_Attr(Colours.PromptFg, Colours.PromptBg));
  });
  const std::pair<char, std::vector<int>> steps[] = {
      {'e', {2, 3, 4, 5, 6}}, {'i', {3, 4, 5, 6, 7}}, {'k', {4, 5, 6, 7, 8}}, {'x', {4, 5, 6, 7, 8}}};
  const char* typed[] = {"E  ", "EI  ", "EIK  ", "EIK  "};
  for (size_t i = 0; i < 4; ++i) {
    Type(std::string(1, steps[i].first));
    Check([&, i] {
      EXPECT_EQ(Shown(), steps[i].second) << "after " << steps[i].first;
      EXPECT_EQ(Highlighted_Line(), 1);
      EXPECT_EQ(Text_At(Left + 9, Bottom - 1, static_cast<int>(std::strlen(typed[i]))), typed[i]);
    });
  }
  Keys({key::Down});  // ends the entry and moves
  Check([&] {
    EXPECT_EQ(Highlighted_Line(), 2);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(Beeps(), 0);
  });
  Keys({key::Esc});
  Run_List(entry_mode::Search, kByName);
  EXPECT_EQ(rec.Number, 5);
}

TEST_F(ListTest, SearchBackspaceBackToEmptyShowsTheFirstRecord) {
  Make_Table(kNames);
  Go_To_Number(table, 7);
  Keys({key::F2});
  Type("eik");
  Keys({key::Backspace});
  Check([] { EXPECT_EQ(Number_On(1), 3); });
  Keys({key::Backspace});
  Check([] { EXPECT_EQ(Number_On(1), 2); });
  Keys({key::Backspace});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Highlighted_Line(), 1);
    EXPECT_EQ(Text_At(Left + 9, Bottom - 1, 3), "   ");
  });
  Keys({key::Enter, key::Esc});
  Run_List(entry_mode::Search, kByName);
  EXPECT_EQ(rec.Number, 1);
}

TEST_F(ListTest, SearchEndsItselfWhenTheTextIsAsLongAsTheKey) {
  Make_Table(kNames);
  TableFirst(table, kByName);
  Keys({key::F2});
  Type("eiken");
  Keys({key::Esc});  // reaches the list, not the entry
  Run_List(entry_mode::Search, kByName);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(rec.Number, 4);
}

TEST_F(ListTest, EscInASearchKeepsThePositionAndEndsOnlyTheEntry) {
  Make_Table(kNames);
  TableFirst(table, kByName);
  Keys({key::F2, 'e', key::Esc});
  Check([] {
    EXPECT_EQ(Number_On(1), 2);
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::Down, key::Esc});
  Run_List(entry_mode::Search, kByName);
  EXPECT_EQ(rec.Number, 3);
}

TEST_F(ListTest, F2DoesNothingWithoutAnEntryMode) {
  Make_Numbered(3);
  TableFirst(table, kByNumber);
  Keys({key::F2});
  Check([&] {
    EXPECT_EQ(Hint_Row(11), "Esc=Stoppen");
    EXPECT_EQ(Highlighted_Line(), 1);
    EXPECT_EQ(painted, 1);
  });
  Keys({'1', key::Esc});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(rec.Number, 1);
}

TEST_F(ListTest, AnEnterHotKeyTogglesTheMarkAndMovesDown) {
  Make_Numbered(9);
  TableFirst(table, kByNumber);
  Add_Hot_Key(key::Enter, [&] {
    rec.Mark = rec.Mark ? 0 : 1;
    TableUpdate(table);
    Push_Key(key::Down);
  });
  constexpr int markColumn = Left + 17;
  Keys({key::Enter, key::Enter});
  Check([] {
    EXPECT_EQ(Char_At(markColumn, Top + 3), '*');
    EXPECT_EQ(Char_At(markColumn, Top + 4), '*');
    EXPECT_EQ(Char_At(markColumn, Top + 5), ' ');
    EXPECT_EQ(Highlighted_Line(), 3);
  });
  Keys({key::Up, key::Enter});
  Check([] {
    EXPECT_EQ(Char_At(markColumn, Top + 4), ' ');
    EXPECT_EQ(Highlighted_Line(), 3);
  });
  Keys({key::Esc});
  Run_List(entry_mode::None, kByNumber);
  Remove_Hot_Key(key::Enter);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(rec.Number, 3);
  for (int n : {1, 2, 3}) {
    Go_To_Number(table, n);
    EXPECT_EQ(rec.Mark, n == 1 ? 1 : 0) << n;
  }
}

TEST_F(ListTest, ExitKeysEndTheListOnTheHighlightedRecord) {
  Make_Numbered(9);
  TableFirst(table, kByNumber);
  ExitKeys.set(key::F10);
  Keys({key::Down, key::Down, key::Enter, key::F10});
  Run_List(entry_mode::None, kByNumber);
  EXPECT_EQ(Last_Key, key::F10);
  EXPECT_EQ(rec.Number, 3);
  EXPECT_TRUE(backend.ScriptEmpty());
}

// Keys "0...", "1..." and "2...": with the prefix "1" the list holds the
// middle group only, and Home and End go to its ends, not to the table's.
TEST_F(ListTest, AKeyPrefixBoundsTheListAndHomeAndEnd) {
  Make_Table({{1, "0Alpha"}, {2, "0Beta"}, {3, "1Gamma"}, {4, "1Delta"}, {5, "1Eps"}, {6, "0Zeta"}, {7, "2Xi"}});
  table.KeyPrefix = "1";
  TableSearch(table, kByName, "1EPS");
  ASSERT_TRUE(Found);
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 3, -1, -1}));
    EXPECT_EQ(Highlighted_Line(), 2);
  });
  Keys({key::Up, key::Up});
  Check([&] {
    EXPECT_EQ(Highlighted_Line(), 1);
    EXPECT_EQ(Beeps(), 1);
  });
  Keys({key::End});
  Check([] {
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 3, -1, -1}));
    EXPECT_EQ(Highlighted_Line(), 3);
  });
  Keys({key::Down, key::Home});
  Check([&] {
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 3, -1, -1}));
    EXPECT_EQ(Highlighted_Line(), 1);
  });
  Keys({key::PgDn, key::Esc});
  Run_List(entry_mode::None, kByName);
  table.KeyPrefix.clear();
  EXPECT_EQ(rec.Number, 3);
}

}  // namespace

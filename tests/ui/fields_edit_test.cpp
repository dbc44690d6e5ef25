// The data-entry fields key by key on the headless console: what the fields
// show (through their masks, in the field and edit colours), how typing,
// moving and the checks of number fields behave, and what reaches the
// bound variables.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "db/records.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

// Drives the field editor with a script: a test builds a table of fields, binds them to variables,
// queues keys, typed text and checks, and then calls Edit_Fields, which works through the queue. A
// Check runs at its place between the keys, so it sees the screen at that moment, while
// expectations after Edit_Fields see the end state. The fields hold their own text during editing;
// a variable changes when its field is stored, by a checked move, by F10 or by Dispose_fields. A
// script therefore has to end in a key that leaves the editor.
constexpr uint8_t kFieldAttr = 0x0F;  // bright white on black
constexpr uint8_t kEditAttr = 0x70;   // black on light grey
const std::string kFill = "\xFA";

// The byte that stands for an empty input place, n times. A negative n would turn into a huge
// length in the cast.
std::string fill(int n) { return std::string(static_cast<size_t>(n), '\xFA'); }

class FieldsEdit : public ToolkitTest {
 protected:
  // Some tests call this again for each case, to start from fresh field tables within one test.
  void SetUp() override {
    ToolkitTest::SetUp();
    Init_Fields();
  }

  // Counts the tones with exactly this pitch and length since the backend was made, so a test
  // compares running totals or takes off an earlier count.
  int FieldBeeps() const {
    int n = 0;
    for (const ToneRecord& t : backend_.Tones())
      if (t.FrequencyHz == 750 && t.DurationMs == 150) ++n;
    return n;
  }
  // One table of n fields in a column from (10, 5) down, each linked to the
  // one above and below it (wrapping round); the fields are bound by the caller.
  static void ColumnOfFields(int n) {
    Create_Tables(1);
    Activate_Table(1);
    Create_Fields(n);
    for (int i = 1; i <= n; ++i) {
      // With n = 3, field 1 gets 3 before it and 2 after it, and field 3 gets 2 and 1. A single
      // field is linked to itself.
      int before = i == 1 ? n : i - 1, after = i == n ? 1 : i + 1;
      Add_Field_ID(i, before, after, before, after, 10, 4 + i);
    }
  }
  static int RowOf(int field) { return 4 + field; }
  static std::string MessageAtRow23(const std::string& text) {
    // The message is centred on 80 columns: a text of 37 characters starts at (80 - 37) / 2 + 1 =
    // column 22.
    return TextAt((80 - static_cast<int>(text.size())) / 2 + 1, 23, static_cast<int>(text.size()));
  }
};

TEST_F(FieldsEdit, FieldsShowTheirTextThroughTheMaskInFieldAndEditColours) {
  std::string name = "Eik";
  uint8_t count = 0;
  int32_t big = -12;
  ColumnOfFields(3);
  // The literal takes the third place, so the three letters show as Ei-k and one input place stays
  // empty.
  Add_Text_Field(1, name, "**-**");
  Add_Byte_Field(2, count, "", 0, 0);
  Add_LongInt_Field(3, big, "", 0, 0);
  Draw_Fields();
  EXPECT_EQ(TextAt(10, 5, 5), "Ei-k" + kFill);
  EXPECT_EQ(TextAt(10, 6, 4), fill(3) + " ");  // a byte holding 0 shows empty; mask "###"
  // An empty mask gives a LongInt eleven places, the length of -2147483648; the cell after them
  // stays blank.
  EXPECT_EQ(TextAt(10, 7, 12), "-12" + fill(8) + " ");
  for (int x = 10; x <= 14; ++x) EXPECT_EQ(AttrAt(x, 5), kFieldAttr);

  // Queued ahead of any key, so it sees the field as the editor opens it.
  Check([] {
    for (int x = 10; x <= 14; ++x) EXPECT_EQ(AttrAt(x, 5), kEditAttr);
    EXPECT_EQ(AttrAt(10, 6), kFieldAttr);
    // Cursor after the text: input position 4 lies at mask place 5.
    EXPECT_EQ(Video_Cursor.X, 14);
    EXPECT_EQ(Video_Cursor.Y, 5);
    EXPECT_TRUE(Cursor_Visible());
  });
  Keys({key::Enter});
  Check([] {
    EXPECT_EQ(AttrAt(10, 5), kFieldAttr);
    EXPECT_EQ(AttrAt(10, 6), kEditAttr);
    EXPECT_EQ(Video_Cursor.X, 10);
    EXPECT_EQ(Video_Cursor.Y, 6);
  });
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(Last_Key, key::F10);
  EXPECT_EQ(count, 0);  // the empty byte field is stored as 0
}

TEST_F(FieldsEdit, RangeCheckRefusesTheValueAndEscPutsTheStoredValueBack) {
  int16_t value = 50;
  ColumnOfFields(2);
  Add_Integer_Field(1, value, "###", 20, 100);
  std::string other;
  Add_Text_Field(2, other, "***");
  // Text under the place of the message, so that putting the row back can be seen.
  Put_Text(1, 23, 7, 0, "row 23 label");
  const std::string message = "Waarde moet tussen 20 en 100 liggen, druk op een toets";

  // Empties the field first, otherwise the digits would be typed behind the 50 that is there.
  Keys({key::AltD});
  Type("150");
  Keys({key::Enter});
  Check([&] {
    EXPECT_EQ(FieldBeeps(), 1);
    EXPECT_EQ(MessageAtRow23(message), message);
  });
  // The key that answers the message is used up by it: the x does not reach the field and causes
  // no beep.
  Keys({'x'});  // any key but Esc leaves the text
  Check([] {
    EXPECT_EQ(TextAt(1, 23, 12), "row 23 label");  // the row is put back
    EXPECT_EQ(TextAt(10, 5, 3), "150");
    EXPECT_EQ(AttrAt(10, 5), kEditAttr);  // still in the field
  });
  // Down runs the same check as Enter, so 150 is refused a second time.
  Keys({key::Down});
  Check([&] { EXPECT_EQ(MessageAtRow23(message), message); });
  // Esc as the answer brings back 50 from the variable, which the refused text never reached; the
  // cursor lands behind it, at column 12.
  Keys({key::Esc});
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 3), "50" + kFill);
    EXPECT_EQ(AttrAt(10, 5), kEditAttr);
    EXPECT_EQ(AttrAt(10, 6), kFieldAttr);
    EXPECT_EQ(Video_Cursor.X, 12);
  });
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(Last_Key, key::F10);
  EXPECT_EQ(value, 50);
  EXPECT_EQ(FieldBeeps(), 2);
}

TEST_F(FieldsEdit, NumberSyntaxIsCheckedOnLeavingTheField) {
  int16_t value = 0;
  ColumnOfFields(2);
  Add_Integer_Field(1, value, "#####", -100, 100);
  int16_t second = 0;
  Add_Integer_Field(2, second, "", 0, 0);
  const std::string message = "Ongeldig nummer, druk op een toets...";

  // Each character is allowed by itself in a field with a negative minimum, so typing gives no
  // beep and only the check on leaving finds the fault.
  Type("1-2");
  Check([] { EXPECT_EQ(TextAt(10, 5, 5), "1-2" + fill(2)); });
  Keys({key::Enter});
  Check([&] { EXPECT_EQ(MessageAtRow23(message), message); });
  Keys({' '});
  Check([] { EXPECT_EQ(AttrAt(10, 5), kEditAttr); });
  // Back to a valid negative number: Home, then overwrite.
  Keys({key::Home, key::Del, key::Del, key::Del});
  Type("-42");
  Keys({key::Enter});
  Check([] { EXPECT_EQ(AttrAt(10, 6), kEditAttr); });
  Keys({key::Esc});  // Esc exit is off: only a beep
  // One beep from the refused number and one from Esc.
  Check([&] { EXPECT_EQ(FieldBeeps(), 2); });
  Keys({key::F10});
  // F10 is pressed in field 2; -42 was already stored when Enter left field 1.
  Edit_Fields(1);
  EXPECT_EQ(value, -42);
}

TEST_F(FieldsEdit, NumberFieldsTakeDigitsOnly) {
  // The beeps count the refused characters: 153ee loses two. A minus is taken only when the
  // minimum is below zero, so -7 becomes 7 with minimum 0 and stays -7 with minimum -10.
  struct Case {
    const char* typed;
    int32_t minimum;
    const char* shown;
    int beeps;
  } cases[] = {
      {"153ee", 1, "153", 2}, {"1.5", 1, "15", 1}, {"2E3", 0, "23", 1},
      {"-7", 0, "7", 1},      {"-7", -10, "-7", 0}, {"4 2", 0, "42", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Ends the running set-up before a new one starts, so the calls stay in pairs: the framework
    // makes the first SetUp and the last TearDown.
    TearDown();
    SetUp();
    int32_t value = 0;
    ColumnOfFields(1);
    Add_LongInt_Field(1, value, "#####", c.minimum, 99999);
    const int beeps_before = FieldBeeps();
    Type(c.typed);
    Check([&] {
      EXPECT_EQ(TextAt(10, 5, 5), c.shown + fill(5 - static_cast<int>(std::string(c.shown).size())));
      EXPECT_EQ(FieldBeeps() - beeps_before, c.beeps);
    });
    Keys({key::F10});
    Edit_Fields(1);
    EXPECT_EQ(value, std::stoi(c.shown));
  }
}

TEST_F(FieldsEdit, AcceptKeyOnAnInvalidFieldShowsTheMessageBeepsAndGoesOn) {
  uint8_t value = 7;
  ColumnOfFields(1);
  Add_Byte_Field(1, value, "###", 10, 0);  // maximum 0 becomes 255
  const std::string message = "Waarde moet tussen 10 en 255 liggen, druk op een toets";
  // 7 lies below the minimum but is shown as it is; the range counts only when the field is left
  // or accepted.
  Check([] { EXPECT_EQ(TextAt(10, 5, 3), "7" + fill(2)); });
  Keys({key::F10});
  Check([&] {
    EXPECT_EQ(MessageAtRow23(message), message);
    EXPECT_EQ(FieldBeeps(), 1);
  });
  // Enter only answers the message here and does not move.
  Keys({key::Enter});
  Check([&] { EXPECT_EQ(FieldBeeps(), 2); });  // the refused F10 itself beeps after the message
  // The cursor still stands behind the 7, so one Backspace empties the field.
  Keys({key::Backspace});
  Type("12");
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(Last_Key, key::F10);
  EXPECT_EQ(value, 12);
}

TEST_F(FieldsEdit, EscExitEndsAtOnceWithoutCheckAndDisposeStoresEveryField) {
  int16_t limited = 50;
  std::string text = "abc";
  ColumnOfFields(2);
  Set_Esc_Exit(true);
  Add_Integer_Field(1, limited, "###", 20, 100);
  Add_Text_Field(2, text, "*****");
  // Enter finds 50 within the range and goes to field 2, where the cursor stands behind abc, so
  // the typing adds to it.
  Keys({key::Enter});
  Type("de");
  // Up stores field 2 on the way out; Alt-D then empties field 1 so that 150, outside its range,
  // can be typed.
  Keys({key::Up, key::AltD});
  Type("150");
  Keys({key::Esc});
  Edit_Fields(1);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(FieldBeeps(), 0);
  EXPECT_EQ(limited, 50);      // Esc stores nothing ...
  EXPECT_EQ(text, "abcde");    // ... but leaving field 2 stored it
  Dispose_fields();
  EXPECT_EQ(limited, 150);     // and disposing stores without a check
  EXPECT_EQ(Current_Field(), 1);
}

TEST_F(FieldsEdit, OverwriteReplacesAtTheCursorAndStaysOnTheLastPosition) {
  int16_t value = 12;
  ColumnOfFields(1);
  Add_Integer_Field(1, value, "###", 0, 0);
  Check([] { EXPECT_EQ(Video_Cursor.X, 12); });
  // Fills the third and last place. The cursor cannot go further and stays on it, so the 6 that
  // follows replaces the 5.
  Type("5");
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 3), "125");
    EXPECT_EQ(Video_Cursor.X, 12);
  });
  Type("6");
  Check([] { EXPECT_EQ(TextAt(10, 5, 3), "126"); });
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(value, 126);
}

TEST_F(FieldsEdit, InsertModeBeepsOnAFullTextAndAdvancesWhenTheLastPlaceIsFilled) {
  std::string full = "abc", code, after;
  ColumnOfFields(3);
  Add_Text_Field(1, full, "***");
  Add_Text_Field(2, code, "##");
  Add_Text_Field(3, after, "**");
  // Insert mode is switched on once and still holds in field 2. In the full first field there is
  // no room to shift, so x and y are each refused with a beep.
  Keys({key::Ins, key::Home});
  Type("xy");
  Check([&] {
    EXPECT_EQ(FieldBeeps(), 2);
    EXPECT_EQ(TextAt(10, 5, 3), "abc");
  });
  Keys({key::Enter});
  // One of the two places is still empty, so the editor stays in the field.
  Type("1");
  Check([] { EXPECT_EQ(AttrAt(10, 6), kEditAttr); });
  Type("2");
  Check([&] {
    // The filled field is left at once: stored, drawn in the field colours.
    EXPECT_EQ(code, "12");
    EXPECT_EQ(AttrAt(10, 6), kFieldAttr);
    EXPECT_EQ(AttrAt(10, 7), kEditAttr);
    EXPECT_EQ(Video_Cursor.Y, 7);
  });
  // Goes back from field 3 to the filled field 2, with the cursor before its first character.
  Keys({key::Up, key::Home});
  Type("3");  // inserted before "12": the text is full, so it beeps
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(code, "12");
  EXPECT_EQ(FieldBeeps(), 3);
}

struct MaskCase {
  std::string mask;
  std::string typed;
  std::string shown;
  int beeps;
};

TEST_F(FieldsEdit, MaskCharactersDecideWhatIsTaken) {
  // In each case the refused characters leave no gap: 1a-. loses its a and shows 1-. with one
  // empty place behind it. The @ mask takes letters, spaces and punctuation but refuses the digit.
  const std::vector<MaskCase> cases = {
      {"!!!", "ab1", "AB1", 0},            // upper-cased before it is stored
      {"####", "1a-.", "1-." + kFill, 1},  // letters are no number characters
      {"####", "eE9+", "eE9" + kFill, 1},
      {"@@@@@", "a1 ,;", "a ,;" + kFill, 1},
      {"@@", ":.", ":.", 0},
      {"***", "~{}", "~{}", 0},
      {"(##)", "12", "(12)", 0},  // literals show themselves and take no input
  };
  for (const MaskCase& c : cases) {
    // A new backend has no recorded tones, so each case can compare the whole count.
    backend_ = HeadlessBackend{};
    SetUp();
    std::string value;
    ColumnOfFields(1);
    Add_Text_Field(1, value, c.mask);
    Type(c.typed);
    Keys({key::F10});
    Edit_Fields(1);
    EXPECT_EQ(TextAt(10, 5, static_cast<int>(c.mask.size())), c.shown) << c.mask << " " << c.typed;
    EXPECT_EQ(FieldBeeps(), c.beeps) << c.mask << " " << c.typed;
  }
}

TEST_F(FieldsEdit, OneBlankFieldTakesNothingAndServesAsAStop) {
  std::string name, stop;
  ColumnOfFields(2);
  Add_Text_Field(1, name, "***");
  // The mask has no input place, only a blank to stand on.
  Add_Text_Field(2, stop, " ");
  Keys({key::Enter});
  Check([] {
    EXPECT_EQ(CharAt(10, 6), ' ');
    EXPECT_EQ(AttrAt(10, 6), kEditAttr);
    EXPECT_EQ(Video_Cursor.X, 10);
  });
  // Both characters are refused with a beep, and so is the b in insert mode: three in all, as Ins
  // itself gives none.
  Type("a!");
  Keys({key::Ins});
  Type("b");
  Check([&] {
    EXPECT_EQ(FieldBeeps(), 3);
    EXPECT_EQ(CharAt(10, 6), ' ');
  });
  // Enter goes round from the last field to field 1, where F10 ends the editing.
  Keys({key::Enter, key::F10});
  Edit_Fields(1);
  EXPECT_EQ(Current_Field(), 1);
  EXPECT_EQ(stop, "");
}

TEST_F(FieldsEdit, ClearAllAsksFirstAndOnlyJEmptiesThePage) {
  std::string a = "een", b = "twee";
  ColumnOfFields(2);
  Add_Text_Field(1, a, "*****");
  Add_Text_Field(2, b, "*****");
  const std::string question = "Verwijder alle invoer! Weet U het zeker? (J/N)";
  // Moves to field 2 first, so that the return to field 1 after the clearing can be seen.
  Keys({key::Enter, key::AltE});
  Check([&] {
    EXPECT_EQ(MessageAtRow23(question), question);
    EXPECT_EQ(FieldBeeps(), 1);
  });
  // Any field text and the current field must survive this answer.
  Keys({'N'});
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 5), "een" + fill(2));
    EXPECT_EQ(TextAt(10, 6, 5), "twee" + kFill);
    EXPECT_EQ(AttrAt(10, 6), kEditAttr);
  });
  Keys({key::AltE, 'j'});
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 5), fill(5));
    EXPECT_EQ(TextAt(10, 6, 5), fill(5));
    EXPECT_EQ(AttrAt(10, 5), kEditAttr);  // field 1 is current again
    EXPECT_EQ(AttrAt(10, 6), kFieldAttr);
    EXPECT_EQ(Video_Cursor.X, 10);
    EXPECT_EQ(Video_Cursor.Y, 5);
  });
  Keys({key::Tab, key::MouseRightButton, key::Esc});
  // Set after the keys are queued but before Edit_Fields reads them, so the Esc in the script does
  // end the editing.
  Set_Esc_Exit(true);
  // No field has the number 0; the editing starts at field 1, as the Enter in the script leads to
  // field 2.
  Edit_Fields(0);
  EXPECT_EQ(Last_Key, key::Esc);
  EXPECT_EQ(a, "een");  // the variables change only when stored
  EXPECT_EQ(b, "twee");
  EXPECT_EQ(FieldBeeps(), 4);  // two questions, Tab and the right button without Tab exit
  Dispose_fields();
  EXPECT_EQ(a, "");
  EXPECT_EQ(b, "");
}

TEST_F(FieldsEdit, TabExitAndTheRightMouseButtonEndTheEditing) {
  for (uint8_t k : {key::Tab, key::MouseRightButton}) {
    SetUp();
    std::string t;
    ColumnOfFields(1);
    // This one switch covers the right mouse button too: both keys end the editing without
    // storing.
    Set_Tab_Exit(true);
    Add_Text_Field(1, t, "**");
    Type("ok");
    Keys({k});
    Edit_Fields(1);
    EXPECT_EQ(Last_Key, k);
    EXPECT_EQ(t, "");  // not stored until Dispose_fields
    Dispose_fields();
    EXPECT_EQ(t, "ok");
  }
}

struct MoveCase {
  uint8_t key;
  int target;
};

TEST_F(FieldsEdit, MovementKeysFollowTheLinksOfTheField) {
  // Field 1 links: up 2, down 3, previous 4, next 5.
  const std::vector<MoveCase> cases = {
      {key::Enter, 5},    {key::CtrlRight, 5}, {key::MouseRight, 5}, {key::MouseLeftButton, 5},
      {key::ShiftTab, 4}, {key::CtrlLeft, 4},  {key::MouseLeft, 4},  {key::Up, 2},
      {key::MouseUp, 2},  {key::Down, 3},      {key::MouseDown, 3},
  };
  for (const MoveCase& c : cases) {
    SetUp();
    std::vector<std::string> texts(5);
    Create_Tables(1);
    Activate_Table(1);
    Create_Fields(5);
    // Four different targets, so that the field reached tells which link a key followed.
    Add_Field_ID(1, 2, 3, 4, 5, 10, 5);
    for (int i = 2; i <= 5; ++i) Add_Field_ID(i, 1, 1, 1, 1, 10, 4 + i);
    for (int i = 1; i <= 5; ++i) Add_Text_Field(i, texts[i - 1], "**");
    Keys({c.key});
    // Printed as an int, because a uint8_t would come out as a character.
    Check([&] { EXPECT_EQ(Current_Field(), c.target) << int(c.key); });
    Keys({key::F10});
    Edit_Fields(1);
    EXPECT_EQ(Current_Field(), c.target);
  }
}

TEST_F(FieldsEdit, LinksBeyondTheCountKeepTheirEarlierValue) {
  ColumnOfFields(3);
  // Field 2 had links 1, 3, 1 and 3 for up, down, previous and next. With three fields, 9 and 55
  // are refused and the old 3 and 1 stay, while 0 is not above the count and is taken.
  Add_Field_ID(2, 3, 9, 55, 0, 20, 25);
  EXPECT_EQ(Field_Neighbour(2, Neighbour::Up), 3);
  EXPECT_EQ(Field_Neighbour(2, Neighbour::Down), 3);      // kept
  EXPECT_EQ(Field_Neighbour(2, Neighbour::Previous), 1);  // kept
  EXPECT_EQ(Field_Neighbour(2, Neighbour::Next), 0);
}

TEST_F(FieldsEdit, CursorKeysMoveOverInputPositionsOnly) {
  std::string date = "311226";
  ColumnOfFields(1);
  Add_Text_Field(1, date, "##-##-##");
  Check([] { EXPECT_EQ(Video_Cursor.X, 17); });  // at the last position: the text is full
  Keys({key::Home});
  Check([] { EXPECT_EQ(Video_Cursor.X, 10); });
  // Two steps from position 1 lead to position 3, which lies at mask place 4, so at column 13.
  Keys({key::Right, key::Right});
  Check([] { EXPECT_EQ(Video_Cursor.X, 13); });  // the literal "-" is skipped
  // Removes the third digit: 311226 becomes 31226, and the digits behind it move up through the
  // mask.
  Keys({key::Del});
  Check([] { EXPECT_EQ(TextAt(10, 5, 8), "31-22-6" + kFill); });
  // Removes the digit before the cursor, leaving 3226, and steps back over the literal to column
  // 11.
  Keys({key::Backspace});
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 8), "32-26-" + fill(2));
    EXPECT_EQ(Video_Cursor.X, 11);
  });
  Keys({key::End});
  // Position 5, behind the four digits, lies at mask place 7, so at column 16.
  Check([] { EXPECT_EQ(Video_Cursor.X, 16); });  // after the text
  Keys({key::Right});
  Check([] { EXPECT_EQ(Video_Cursor.X, 16); });  // never beyond one place after the text
  // More steps than there are positions: the cursor stops at the first one without a beep.
  Keys({key::Left, key::Left, key::Left, key::Left, key::Left, key::Left});
  Check([] { EXPECT_EQ(Video_Cursor.X, 10); });
  Keys({key::Backspace, key::F1, key::F10});  // nothing to delete; an unknown key beeps
  Edit_Fields(1);
  EXPECT_EQ(date, "3226");
  EXPECT_EQ(FieldBeeps(), 1);
}

TEST_F(FieldsEdit, AltDClearsOnlyTheCurrentField) {
  std::string a = "abc", b = "def";
  ColumnOfFields(2);
  Add_Text_Field(1, a, "***");
  Add_Text_Field(2, b, "***");
  Keys({key::AltD});
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 3), fill(3));
    EXPECT_EQ(Video_Cursor.X, 10);
  });
  Type("x");
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(a, "x");
  EXPECT_EQ(b, "def");
}

TEST_F(FieldsEdit, StoringConvertsTheTextForEachKind) {
  uint8_t byte = 1;
  int16_t integer = 1;
  int32_t longint = 1;
  std::string short_text = "x";
  ColumnOfFields(4);
  Add_Byte_Field(1, byte, "", 0, 0);
  Add_Integer_Field(2, integer, "", -32768, 0);
  Add_LongInt_Field(3, longint, "", -2147483647, 0);
  Add_Text_Field(4, short_text, "*****", 3);
  // Set_Field_Text and Dispose_fields pass by the range check, so the values are cut to size: 300
  // - 256 = 44, and below 70000 - 65536 = 4464.
  Set_Field_Text(1, "300");        // low 8 bits of the 16-bit reading
  Set_Field_Text(2, "70000");      // low 16 bits
  Set_Field_Text(3, "-2000000000");
  Set_Field_Text(4, "abcde");      // cut to the caller's size
  Dispose_fields();
  EXPECT_EQ(byte, 44);
  EXPECT_EQ(integer, 4464);
  EXPECT_EQ(longint, -2000000000);
  EXPECT_EQ(short_text, "abc");
}

TEST_F(FieldsEdit, KeyHooksRunAroundEveryKeyAndMayRedirectIt) {
  std::vector<std::string> texts(3);
  ColumnOfFields(3);
  for (int i = 1; i <= 3; ++i) Add_Text_Field(i, texts[i - 1], "**");
  int before = 0;
  Before_Key_Hook = [&] {
    ++before;
    // Supplies the key that ends the editing, so the script needs no F10 of its own.
    if (Current_Field() == 3) Push_Key(key::F10);  // an end-of-page field
  };
  After_Key_Hook = [] {
    if (Last_Key == key::Enter) {  // Enter ticks the field and moves down
      Set_Field_Text(Current_Field(), "\x10");
      // The editor acts on what the hook leaves in Last_Key, so Enter is handled as Down.
      Last_Key = key::Down;
    }
    if (Last_Key == key::Right) {  // Right jumps to the next field without a check
      Draw_Field(Current_Field());
      Set_Current_Field(Field_Neighbour(Current_Field(), Neighbour::Next));
      // Zero leaves the editor no key to handle; the hook has made the move itself.
      Last_Key = 0;
    }
  };
  Keys({key::Enter, key::Right});
  Edit_Fields(1);
  EXPECT_EQ(Last_Key, key::F10);
  // One run for Enter in field 1, one for Right in field 2 and one for the pushed F10 in field 3.
  EXPECT_EQ(before, 3);
  EXPECT_EQ(texts[0], "\x10");
  EXPECT_EQ(TextAt(10, 5, 2), "\x10" + kFill);
  EXPECT_EQ(texts[1], "");  // left by the hook: not stored
  Activate_Table(1);        // puts back the hooks that do nothing
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(before, 3);
}

TEST_F(FieldsEdit, EveryPageKeepsItsTextsAndCursorAcrossSwitches) {
  std::string first, second;
  Create_Tables(2);
  for (int k = 1; k <= 2; ++k) {
    Activate_Table(k);
    Set_Tab_Exit(true);
    Create_Fields(1);
    // Both pages put their field at the same place, so the screen shows which page was drawn last.
    Add_Field_ID(1, 1, 1, 1, 1, 10, 5);
    Add_Text_Field(1, k == 1 ? first : second, "****");
  }
  Activate_Table(1);
  Type("ab");
  Keys({key::Tab});
  Edit_Fields(1);
  Activate_Table(2);
  // Insert mode is switched on while page 2 is active; page 1 is later edited in overwrite mode.
  Keys({key::Ins});
  Type("xy");
  Keys({key::Tab});
  Edit_Fields(1);
  EXPECT_EQ(TextAt(10, 5, 4), "xy" + fill(2));

  Activate_Table(1);
  Draw_Fields();
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 4), "ab" + fill(2));
    EXPECT_EQ(Video_Cursor.X, 12);
  });
  Type("c");  // overwrite on this page
  Keys({key::Tab});
  Edit_Fields(1);
  for (int k = 1; k <= 2; ++k) {
    // Dispose_fields stores the fields of the active table, so each table has its turn before
    // Dispose_Tables ends them all.
    Activate_Table(k);
    Dispose_fields();
  }
  Dispose_Tables();
  EXPECT_EQ(first, "abc");
  EXPECT_EQ(second, "xy");
}

TEST_F(FieldsEdit, StoredTextsOfRecordsBindThroughTheirAccessors) {
  struct StoredText {
    std::string value;
    std::string Str() const { return value; }
    // Keeps four characters, fewer than the six places of the mask, so the field shows abCDEF
    // while the record gets abCD. The mask upper-cases what is typed, not the ab that was there.
    void Set(const std::string& s) { value = s.substr(0, 4); }
  } stored{"ab"};
  ColumnOfFields(1);
  Add_Text_Field(1, stored, "!!!!!!");
  Type("cdef");
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(TextAt(10, 5, 6), "abCDEF");
  EXPECT_EQ(stored.value, "abCD");
}

// Members of packed records lie misaligned (FamilyNumber at offset 37,
// SpeciesNumber at 5): they bind through accessors, never by reference, and
// storing touches no byte beside them.
TEST_F(FieldsEdit, PackedRecordMembersBindThroughAccessors) {
  BotanicalRec botanical{};
  // The name and, below, the kind are filled in so that a write beside the bound numbers would
  // show at the end.
  botanical.Name.Set("Quercus");
  botanical.FamilyNumber = 12;
  NameLinkRec link{};
  link.Kind = 1;
  link.SpeciesNumber = 70000;
  uint8_t selected = 0;
  ColumnOfFields(3);
  // The getter returns a copy and the setter assigns through the record, so no reference to a
  // misaligned member is formed.
  Add_Integer_Field_Access(
      1, [&] { return botanical.FamilyNumber; }, [&](int16_t v) { botanical.FamilyNumber = v; }, "####", 1, 9999);
  Add_LongInt_Field_Access(
      2, [&] { return link.SpeciesNumber; }, [&](int32_t v) { link.SpeciesNumber = v; }, "######", 1, 999999);
  Add_Byte_Field_Access(
      3, [&] { return selected; }, [&](uint8_t v) { selected = v; }, "#", 0, 1);
  Check([] {
    EXPECT_EQ(TextAt(10, 5, 4), "12" + fill(2));
    EXPECT_EQ(TextAt(10, 6, 6), "70000" + fill(1));
  });
  Keys({key::AltD});
  Type("4321");
  Keys({key::Down, key::AltD});
  Type("123456");
  Keys({key::Down});
  // The stored 0 shows as an empty field, so this one needs no Alt-D before the typing.
  Type("1");
  Keys({key::F10});
  Edit_Fields(1);
  EXPECT_EQ(Last_Key, key::F10);
  // EXPECT_EQ takes references: compare copies of the packed members.
  const int16_t family = botanical.FamilyNumber;
  const int32_t species = link.SpeciesNumber;
  EXPECT_EQ(family, 4321);
  EXPECT_EQ(species, 123456);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(botanical.Name.Str(), "Quercus");
  EXPECT_EQ(link.Kind, 1);
}

}  // namespace

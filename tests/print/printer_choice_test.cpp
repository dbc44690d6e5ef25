// "Printer selecteren": the list of printer definitions, the maintenance
// screen, the choice in Printer.Def and the name on row 25.
#include "print/printer_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "print/codes.h"
#include "print/output.h"
#include "print/printer_form.h"
#include "print/printers.h"
#include "support/scenario.h"
#include "ui/keyboard.h"

namespace {

// From the main menu into the printer list.
Scenario& open_choice(Scenario& s) { return s.Key(key::Enter).Type("IP"); }
// Back from the settings menu and "Stoppen".
Scenario& stop(Scenario& s) { return s.Key(key::Esc).Type("S"); }

// The number, Enter, the name, F10.
Scenario& fill_form(Scenario& s, const std::string& number, const std::string& name) {
  return s.Type(number).Key(key::Enter).Type(name).Key(key::F10);
}

// Entries count from 1, so the first one stands on row 7.
std::string list_line(int n) { return TextAt(25, 6 + n, 47); }
// The text must not be longer than the width: the difference is unsigned and would wrap to a huge
// count.
std::string padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

TEST(ChoosePrinter, AnEmptyTableOpensTheFormAndEnterChoosesTheNewPrinter) {
  Scenario s;
  open_choice(s).Check([] {
    EXPECT_EQ(TextAt(30, 5, 26), "INVOEREN/WIJZIGEN PRINTERS");
    EXPECT_EQ(TextAt(12, 9, 19), "Onderstrepen- Aan :");
    EXPECT_EQ(TextAt(47, 16, 5), "Uit :");
    EXPECT_EQ(TextAt(12, 18, 15), "Pagina lengte :");
  });
  // No F4 is needed here, because an empty table opens the form by itself. The name has 39
  // characters, so the list shows it whole.
  fill_form(s, "1", "Epson FX-80 met een heel erg lange naam").Check([] {
    EXPECT_EQ(list_line(1), padded("Epson FX-80 met een heel erg lange naam", 47));
    EXPECT_EQ(TextAt(25, 5, 41), "  Esc=Stoppen     Enter=Selecteer printer");
    EXPECT_EQ(TextAt(25, 12, 45), "  F3=Wijzigen   F4=Toevoegen   F5=Verwijderen");
  });
  // Row 25 has room for 25 characters from column 55, so the name is cut just after "heel ".
  s.Key(key::Enter).Check([] { EXPECT_EQ(TextAt(55, 25, 25), "Epson FX-80 met een heel "); });
  s.Key(key::Esc).Check([] { EXPECT_EQ(TextAt(55, 25, 25), "Epson FX-80 met een heel ") << "kept on redraw"; });
  s.Type("S");
  EXPECT_EQ(s.Run(), 0);
  // The choice is stored as the printer number in two bytes, low byte first.
  EXPECT_EQ(FileBytes(s.File("Printer.Def")), (std::vector<uint8_t>{1, 0}));
}

TEST(ChoosePrinter, AddEditAndDeleteDefinitions) {
  Scenario s;
  open_choice(s);
  fill_form(s, "1", "Alpha");
  s.Key(key::F4);
  fill_form(s, "2", "Beta").Check([] {
    EXPECT_EQ(list_line(1), padded("Alpha", 47));
    EXPECT_EQ(list_line(2), padded("Beta", 47));
  });
  // The number field is three places wide and shows its unused places as 0xFA.
  s.Key(key::Down).Key(key::F3).Check([] { EXPECT_EQ(TextAt(22, 7, 3), "2\xFA\xFA"); });
  // Enter goes on from the number to the name, and Alt-D empties that field, so "Gamma" replaces
  // "Beta" instead of being added to it.
  s.Key(key::Enter).Key(key::AltD).Type("Gamma").Key(key::F10).Check([] {
    EXPECT_EQ(list_line(1), padded("Alpha", 47));
    EXPECT_EQ(list_line(2), padded("Gamma", 47));
  });
  // After the form is saved the highlight is on the first line again, although the second one was
  // edited, so F5 takes Alpha.
  s.Key(key::F5).Check([] {  // on Alpha, without a question
    EXPECT_EQ(list_line(1), padded("Gamma", 47));
    EXPECT_EQ(list_line(2).find_first_not_of(' '), std::string::npos);
  });
  // Esc leaves the list without choosing, so the number stays 0 and the default name is shown,
  // even though a definition exists.
  s.Key(key::Esc).Check([] { EXPECT_EQ(TextAt(55, 25, 25), "Default printer (EPSON)  "); });
  stop(s);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(FileBytes(s.File("Printer.Def")), (std::vector<uint8_t>{0, 0}));
  const std::vector<uint8_t> table = FileBytes(s.File("TX_Print.dta"));
  ASSERT_EQ(table.size() % 105, 0u);
  int live = 0;
  // Records are 105 bytes long. The first one is the file header, so the definitions start at
  // index 1.
  for (size_t r = 1; r < table.size() / 105; ++r) {
    const uint8_t* rec = table.data() + 105 * r;
    // A record whose first four bytes are not all zero is not in use, such as the one Alpha left
    // behind. Only Gamma may be counted.
    if (rec[0] || rec[1] || rec[2] || rec[3]) continue;
    ++live;
    // The offsets follow the packed record: the number at 4, the 45 characters of the name from 7
    // and the page length at 103, which is 66 unless something else is typed.
    EXPECT_EQ(rec[4], 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec + 7), 45), padded("Gamma", 45)) << "padded to 45";
    EXPECT_EQ(rec[103], 66);
  }
  EXPECT_EQ(live, 1);
}

TEST(ChoosePrinter, TheCodesTypedAreStoredAndChosenWithThePrinter) {
  Scenario s;
  open_choice(s).Type("7").Key(key::Enter).Type("Bold only").Key(key::Enter);
  // Underline on 27 45 1, off 27 45 200 (the byte 0).
  s.Type("27").Key(key::Enter).Type("45").Key(key::Enter).Type("1").Key(key::Enter);
  // A code field cannot hold the byte 0 as such, so 200 is typed for it and is turned into 0 when
  // the codes are taken into use.
  s.Type("27").Key(key::Enter).Type("45").Key(key::Enter).Type("200").Key(key::F10);
  // F10 only stores the definition. It is this Enter in the list that makes its number and codes
  // the current ones.
  s.Key(key::Enter).Check([] {
    EXPECT_EQ(PrinterNumber, 7);
    EXPECT_EQ(PrinterCodes(code::UnderlineOn), "\x1B\x2D\x01");
    // The length is given because the string ends in a zero byte, which would otherwise be lost
    // from the comparison.
    EXPECT_EQ(PrinterCodes(code::UnderlineOff), std::string("\x1B\x2D\x00", 3));
    EXPECT_EQ(PrinterCodes(code::BoldOn), "") << "a new printer has no codes";
    EXPECT_EQ(PrinterCodes.PageLength, 66);
  });
  stop(s);
  EXPECT_EQ(s.Run(), 0);
}

TEST(ChoosePrinter, LeavingTheFormOfAnEmptyTableKeepsTheDefaultCodes) {
  Scenario s;
  // F10 without a number is refused with one tone and the form stays open, so Esc is needed to get
  // out of it.
  open_choice(s).Key(key::F10).Check([&s] {
    EXPECT_EQ(TextAt(30, 5, 26), "INVOEREN/WIJZIGEN PRINTERS") << "a printer without a number is not stored";
    EXPECT_EQ(s.Backend().Tones().size(), 1u);
  });
  s.Key(key::Esc).Check([] {
    EXPECT_EQ(TextAt(55, 25, 25), "Default printer (EPSON)  ");
    EXPECT_EQ(PrinterNumber, 0);
  });
  stop(s);
  EXPECT_EQ(s.Run(), 0);
  // One record length is the header alone, which shows that the refused form added nothing to the
  // table.
  EXPECT_EQ(FileBytes(s.File("TX_Print.dta")).size(), 105u) << "header only";
}

TEST(ChoosePrinter, ANumberInUseKeepsTheFormOpen) {
  Scenario s;
  open_choice(s);
  fill_form(s, "1", "Alpha");
  s.Key(key::F4);
  // The second "1" clashes with Alpha: the form stays open with its contents and sounds one tone.
  fill_form(s, "1", "Beta").Check([&s] {
    EXPECT_EQ(TextAt(30, 5, 26), "INVOEREN/WIJZIGEN PRINTERS");
    EXPECT_EQ(TextAt(22, 8, 4), "Beta") << "what was typed stays";
    EXPECT_EQ(s.Backend().Tones().size(), 1u);
  });
  // Only the number has to be typed again. Alt-D clears it first, or the 2 would come on top of
  // the 1 already there.
  s.Key(key::AltD).Type("2").Key(key::F10).Check([] {  // the form starts on the number again
    EXPECT_EQ(list_line(1), padded("Alpha", 47));
    EXPECT_EQ(list_line(2), padded("Beta", 47));
  });
  // The check for a number in use must leave out the record being edited, or an unchanged form
  // could not be saved.
  s.Key(key::F3).Key(key::F10).Check([] { EXPECT_EQ(list_line(1), padded("Alpha", 47)) << "its own number is free"; });
  s.Key(key::Esc);
  stop(s);
  EXPECT_EQ(s.Run(), 0);
}

TEST(ChoosePrinter, ASavedChoiceWithoutItsDefinitionShowsTheDefault) {
  Scenario s;
  // The count of 2 makes write include the zero byte. The temporary stream closes at the end of
  // the statement, so the file is complete before the program reads it.
  std::ofstream(s.File("Printer.Def"), std::ios::binary).write("\x05\x00", 2);
  s.Key(key::Enter).Check([] {
    EXPECT_EQ(TextAt(55, 25, 25), "Default printer (EPSON)  ");
    // Number 5 has no record, so the name and the codes fall back to the built-in ones while the
    // number itself is kept and written back at the end.
    EXPECT_EQ(PrinterNumber, 5);
    EXPECT_EQ(PrinterCodes(code::BoldOn), "\x1B\x47");
  });
  s.Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(FileBytes(s.File("Printer.Def")), (std::vector<uint8_t>{5, 0})) << "the choice is kept";
}

TEST(ChoosePrinter, ThePrinterFileIsOpenedAndEmptiedAtStartUp) {
  Scenario s;
  // The old text is there so that a size of 0 can only come from emptying the file. Nothing is
  // printed in this test.
  std::ofstream(s.File("printer.prn")) << "an earlier run";
  s.Key(key::Enter).Check([&s] { EXPECT_EQ(FileBytes(s.File("printer.prn")).size(), 0u); });
  s.Type("S");
  EXPECT_EQ(s.Run(), 0);
}

TEST(PrinterForm, FieldsMoveAlongTheirRowsAndColumns) {
  struct Case {
    int id, up, down, previous, next, column, row;
  };
  // A row holds six code fields, three at columns 31, 36 and 41 and three at 52, 57 and 62, so Up
  // and Down mostly step by 6: field 45 goes to 39 and 51. The top code row has no such row above
  // it and goes to the previous field, as 8 does to 7. Row 17 has three fields only, so 48 and 50
  // both go down to its first, 51. Fields 1 and 54 join up at the ends.
  const Case cases[] = {
      {1, 54, 2, 54, 2, 22, 7},   {2, 1, 3, 1, 3, 22, 8},      {3, 2, 9, 2, 4, 31, 9},
      {4, 3, 10, 3, 5, 36, 9},    {8, 7, 14, 7, 9, 62, 9},     {9, 3, 15, 8, 10, 31, 10},
      {45, 39, 51, 44, 46, 31, 16}, {47, 41, 53, 46, 48, 41, 16}, {48, 42, 51, 47, 49, 52, 16},
      {50, 44, 51, 49, 51, 62, 16}, {51, 45, 54, 50, 52, 31, 17}, {53, 47, 54, 52, 54, 41, 17},
      {54, 51, 1, 53, 1, 31, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.id));
    const PrinterFieldLinks f = PrinterFieldLayout(c.id);
    EXPECT_EQ(f.Up, c.up);
    EXPECT_EQ(f.Down, c.down);
    EXPECT_EQ(f.Previous, c.previous);
    EXPECT_EQ(f.Next, c.next);
    EXPECT_EQ(f.Column, c.column);
    EXPECT_EQ(f.Row, c.row);
  }
}

}  // namespace

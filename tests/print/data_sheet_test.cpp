// The data sheet as bytes for the printer.
#include "print/data_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "print/sheet_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "support/scenario.h"

namespace {

std::filesystem::path golden(const std::string& name) {
  return std::filesystem::path(TARVELO_SOURCE_DIR) / "tests" / "golden" / name;
}

// Compares bytes with tests/golden/<name>; TARVELO_UPDATE_GOLDEN=1 writes it.
void expect_golden_bytes(const std::string& name, const std::string& actual) {
  const auto path = golden(name);
  const char* update = std::getenv("TARVELO_UPDATE_GOLDEN");
  // In update mode the golden file is overwritten and nothing is compared, so such a run passes
  // whatever was printed.
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const std::string expected = FileText(path);
  auto actual_path = path;
  // Appends to the full name, giving data_sheet.prn.actual beside the golden file. It is removed
  // once the bytes match again, so a leftover one belongs to a failing comparison.
  actual_path += ".actual";
  if (expected == actual) {
    std::filesystem::remove(actual_path);
    return;
  }
  std::ofstream(actual_path, std::ios::binary) << actual;
  ADD_FAILURE() << "the printed bytes differ from " << path << "; see " << actual_path;
}

TEST_F(SheetTest, FullSheetMatchesGoldenStream) {
  AddFullSpeciesLinks();
  Species = FullSpecies();
  OpenOutput();
  PrintDataSheet();
  EndPrintJob();
  const std::string printed = Printed();
  expect_golden_bytes("data_sheet.prn", printed);
  // Printing opens a window and moves the print position; afterwards no window may remain and the
  // paper must stand at the top of a page.
  EXPECT_EQ(Window_Count(), 0);
  EXPECT_EQ(CurrentLine, 0);
}

}  // namespace

namespace {

// The sheet as text lines, for tests that look at what stands where: the
// file output puts every line together without codes.
class SheetText : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // Number -1 sends the output to Uitvoer.prn, and the empty code set keeps control codes out of
    // the text.
    PrinterNumber = -1;
    PrinterCodes = PrinterCodeSet{};
  }
  // Can be called repeatedly within one test: the old file and the output state are cleared first,
  // so the lines returned belong to this species only. The output is closed before the file is
  // read, so that the last line is in it.
  std::vector<std::string> PrintLines(const SpeciesRec& species) {
    std::filesystem::remove(File("Uitvoer.prn"));
    ResetOutput();
    OpenOutput();
    Species = species;
    PrintDataSheet();
    EndPrintJob();
    CloseOutput();
    std::istringstream in(FileText(File("Uitvoer.prn")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static SpeciesRec Bare() {
    SpeciesRec s;
    // All bytes start at zero, so no application bit is set and only the number and the trade name
    // have content.
    std::memset(&s, 0, sizeof s);
    s.Number = 7;
    s.TradeName = "Eik";
    return s;
  }
};

TEST_F(SheetText, ABareSpeciesStillGetsTheTitlesAndTheWholeGrid) {
  const std::vector<std::string> lines = PrintLines(Bare());
  ASSERT_FALSE(lines.empty());
  // The number is set five wide, followed by a space and the name, 9 characters in all. With 63
  // spaces the page number starts in column 72.
  EXPECT_EQ(lines[0], "    7 Eik" + std::string(63, ' ') + "Blz. 1");
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  for (const char* title : {"GROEIGEBIEDEN :", "NAMENREGISTER", "BOTANISCHE NAAM", "EIGENSCHAPPEN", "TOEPASSINGEN"})
    EXPECT_NE(all.find(std::string(" ") + title), std::string::npos) << title;
  size_t boxes = 0;
  for (size_t at = all.find("[ ]"); at != std::string::npos; at = all.find("[ ]", at + 1)) ++boxes;
  // As many empty boxes as the catalogue has items means that no item is left out of the grid,
  // even when none is ticked.
  EXPECT_EQ(boxes, static_cast<size_t>(ApplicationItemCount));
  EXPECT_EQ(all.find('*'), std::string::npos);
}

// Every box of the grid ticks the catalogue item whose text it shows.
TEST_F(SheetText, EachTickStandsInTheBoxOfItsItem) {
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    for (int k = 1; k <= static_cast<int>(ApplicationGroup(g).Items.size()); ++k) {
      SCOPED_TRACE("group " + std::to_string(g) + " item " + std::to_string(k));
      SpeciesRec s = Bare();
      // Item k of group g is bit k - 1 of entry g - 1, so item 3 of group 2 sets the value 4 in
      // Applications[1].
      s.Applications[g - 1] = 1u << (k - 1);
      std::vector<std::string> ticked;
      for (const std::string& line : PrintLines(s))
        if (line.find("[*]") != std::string::npos) ticked.push_back(line);
      ASSERT_EQ(ticked.size(), 1u);
      const size_t box = ticked[0].find("[*]");
      // The box takes three characters and a space follows, so the item's text starts 4 after the
      // bracket. A tick in a neighbour's box would be followed by another text.
      EXPECT_EQ(ticked[0].substr(box + 4, ApplicationItemText(g, k).size()), ApplicationItemText(g, k));
    }
  }
}

TEST_F(SheetTest, EverySheetOfAJobStartsOnANewPageWithPageOne) {
  Species = FullSpecies();
  Species.Number = 33;
  Species.TradeName = "Bilinga";
  OpenOutput();
  CurrentLine = 5;  // where the paper stands when the job starts
  PrintDataSheet();
  // Taken between the two sheets: Printed gives all output so far, and cutting this length off the
  // later result leaves the second sheet alone.
  const std::string first = Printed();
  PrintDataSheet();
  EndPrintJob();
  const std::string both = Printed();
  ASSERT_EQ(both.substr(0, first.size()), first);
  const std::string second = both.substr(first.size());
  EXPECT_EQ(first.substr(first.size() - 2), "\x0C\r") << "a sheet ends with a page eject";
  EXPECT_EQ(second.substr(0, 10), "\r   33 \x1BG\x0E") << "and the next begins at the top";
  EXPECT_NE(second.find("Blz. 1"), std::string::npos);
  EXPECT_LT(second.find("Blz. 1"), second.find('\x0C'));
  EXPECT_EQ(std::count(first.begin(), first.end(), '\x0C'), std::count(second.begin(), second.end(), '\x0C'));
}

TEST_F(SheetTest, EscAnsweredWithJStopsTheSheetAndClosesItsWindow) {
  Species = FullSpecies();
  OpenOutput();
  // Check, Key and Type only queue steps, which run in this order while PrintDataSheet looks for
  // keys. The window is therefore inspected before Esc is pressed.
  Check([] {
    EXPECT_EQ(TextAt(22, 11, 23), "Gegevens worden geprint");
    EXPECT_EQ(TextAt(45, 13, 12), "ESC=afbreken");
  });
  Key(key::Esc);
  Type("J");
  PrintDataSheet();
  EXPECT_TRUE(PrintAborted);
  EXPECT_EQ(Window_Count(), 0);
  EXPECT_EQ(Printed().find("GROEIGEBIEDEN"), std::string::npos);
  // The abort flag outlasts the stopped sheet, and the end of the job is what clears it for the
  // next one.
  EndPrintJob();
  EXPECT_FALSE(PrintAborted);
}

TEST_F(SheetTest, LeavesNoCountryMarkAndNoKeyPrefix) {
  AddFullSpeciesLinks();
  Species = FullSpecies();
  OpenOutput();
  PrintDataSheet();
  // Walks the country table through index 1 until Found turns false, with the current record in
  // Country. A mark set for printing and left behind would show here.
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) EXPECT_EQ(Country.Selected, 0) << Country.Name.Str();
  EXPECT_TRUE(houtland.KeyPrefix.empty());
}

}  // namespace

// The printer definitions as a source file, and the ones shipped in data/.
#include "exchange/printers.h"

#include <gtest/gtest.h>

#include "print/codes.h"
#include "print/print_fixture.h"

namespace {

// Bold stands before underline here on purpose: the reader takes the fields in any order, while
// the writer puts them in the order of the record.
const std::string Good = "nummer: 4\nnaam: Oki ML\nvet aan: 27 71\nonderstrepen uit: 27 45 200\nformfeed: 0 12\n";

TEST(PrinterSource, ABlockGivesTheStoredRecord) {
  std::vector<PrinterDef> printers;
  ASSERT_TRUE(ReadPrinterSource(Good, printers).empty());
  ASSERT_EQ(printers.size(), 1u);
  const PrinterDef& p = printers[0];
  EXPECT_EQ(int{p.Number}, 4);  // packed members are read by value
  EXPECT_EQ(p.Name.Str(), "Oki ML" + std::string(39, ' '));
  // Codes is one flat array with three bytes for each code. Underline off takes 3 to 5, bold on 6
  // to 8 and the form feed 48 to 50.
  EXPECT_EQ(p.Codes[6], 27);
  EXPECT_EQ(p.Codes[7], 71);
  // The record keeps the 200 as written. It becomes the byte 0 only when the codes are made ready
  // for printing.
  EXPECT_EQ(p.Codes[5], 200);
  EXPECT_EQ(p.Codes[48], 0);
  EXPECT_EQ(p.Codes[49], 12);
  EXPECT_EQ(int{p.PageLength}, 66);
  // Empty codes and unused bytes at the end of a code are left out, but the leading 0 of the form
  // feed stays. The page length is written although the source did not give it.
  EXPECT_EQ(WritePrinterSource(printers),
            "nummer: 4\nnaam: Oki ML\nonderstrepen uit: 27 45 200\nvet aan: 27 71\nformfeed: 0 12\n"
            "paginalengte: 66\n");
}

TEST(PrinterSource, FaultsAreReportedWithTheirLine) {
  const struct {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"nummer: 1000\nnaam: A\n", 1, "nummer: getal \"1000\" is geen geheel getal van 1 tot en met 999"},
      {"nummer: 1\nnaam: A\nvet aan: 27 71 1 2\n", 3, "vet aan: hoogstens 3 bytes"},
      {"nummer: 1\nnaam: A\nvet aan: 27 256\n", 3, "vet aan: getal \"256\" is geen geheel getal van 0 tot en met 255"},
      {"nummer: 1\nnaam: A\nkleur: rood\n", 3, "veld \"kleur\" is onbekend"},
      {"nummer: 1\nnaam: " + std::string(46, 'x') + "\n", 2, "de naam moet 1 tot en met 45 tekens lang zijn"},
      {"nummer: 1\nvet aan: 27 71\n", 1, "printer zonder \"nummer\" of \"naam\""},
      {"nummer: 1\nnaam: A\n\nnummer: 1\nnaam: B\n", 4, "nummer 1 komt twee keer voor"},
      {"nummer: 1\nnaam: A\npaginalengte: 19\n", 3, "paginalengte: getal \"19\" is geen geheel getal van 20 tot en met 100"},
      {"nummer: 1\nnaam: A\nnaam: B\n", 3, "veld \"naam\" twee keer opgegeven"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<PrinterDef> printers;
    const std::vector<SourceError> errors = ReadPrinterSource(c.text, printers);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].File, PrintersFile);
    EXPECT_EQ(errors[0].Line, c.line);
    EXPECT_EQ(errors[0].Message, c.message);
  }
}

TEST(PrinterSource, TheShippedEpsonDefinitionHasTheBuiltInCodes) {
  std::vector<PrinterDef> printers;
  const std::string text = FileText(std::filesystem::path(TARVELO_SOURCE_DIR) / "data" / PrintersFile);
  ASSERT_TRUE(ReadPrinterSource(text, printers).empty());
  ASSERT_EQ(printers.size(), 3u);
  // The checks go by position, so the order in the shipped file matters: the first definition must
  // match the built-in codes and the third must be the text printer.
  EXPECT_EQ(CodesOf(printers[0]).Codes, DefaultPrinterCodes().Codes);
  EXPECT_EQ(CodesOf(printers[2])(code::BoldOn), "") << "the text printer has no codes but the form feed";
  EXPECT_EQ(CodesOf(printers[2])(code::FormFeed), "\x0C");
  // The whole text is compared, so an extra blank line or another field order in the shipped file
  // fails here.
  EXPECT_EQ(WritePrinterSource(printers), text) << "the file is in the form export writes";
}

}  // namespace

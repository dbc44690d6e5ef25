// The database tool's printing commands: a species' sheet as a stream, and a
// stream as a PDF, checked with pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <fstream>
#include <string>

#include "print/print_fixture.h"

namespace {

// Runs the built database tool as a separate process and judges it by its exit code, its messages
// and the files it leaves. Each test has a temporary directory that holds its streams and PDFs
// and, where species or a printer choice are needed, also serves as the database, filled by an
// import first. The PDFs are examined with pdfinfo, pdftotext and pdffonts, whose output passes
// through the same shell() helper as that of the tool.
const std::filesystem::path Tool = std::filesystem::path(TARVELO_BINARY_DIR) / "tarvelomindax-db";
const std::filesystem::path Source = TARVELO_SOURCE_DIR;

// Runs a shell command line of fixed test paths; its standard output and exit code.
int shell(const std::string& command, std::string& output) {
  output.clear();
  // In a pipeline the redirection belongs to the last command only, so messages of an earlier one
  // do not reach output. The exit code is that of the last command too.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) output.append(buffer, n);
  const int status = ::pclose(p);
  // A command ended by a signal has no exit code; -1 then differs from the 0, 1 and 2 that the
  // tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The quotes let a path hold spaces; a single quote in the path itself would end them early.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class PdfTest : public ::testing::Test {
 protected:
  // GoogleTest builds a fixture object for each test, so each has its own TempDir. The tests that
  // list the directory count on finding only what they made.
  TempDir dir_{"pdf_test"};
  std::filesystem::path File(const std::string& name) const { return dir_.Path() / name; }
};

TEST_F(PdfTest, TheGoldenSheetBecomesThreeA4PagesWithItsText) {
  std::string out;
  ASSERT_EQ(shell(quoted(Tool) + " pdf " + quoted(Source / "tests/golden/data_sheet.prn") + " " +
                    quoted(File("sheet.pdf")), out), 0) << out;
  ASSERT_EQ(shell("pdfinfo " + quoted(File("sheet.pdf")), out), 0) << out;
  EXPECT_NE(out.find("Pages:           3"), std::string::npos) << out;
  EXPECT_NE(out.find("595.276 x 841.89 pts (A4)"), std::string::npos) << out;
  ASSERT_EQ(shell("pdftotext -layout " + quoted(File("sheet.pdf")) + " -", out), 0) << out;
  // pdftotext ends each page with a form feed, so pages[0] is the first page and pages[1] is all
  // that follows, here the second and third together.
  const std::string pages[] = {out.substr(0, out.find('\f')), out.substr(out.find('\f') + 1)};
  for (const char* text : {"32 Azobé", "Blz. 1", "GROEIGEBIEDEN :", "Centraal-Afrikaanse Rep.", "Lophira alata", "Fabaceae",
                           "Kleur kernhout     : Lichtbruin Bruin Donkerbruin"})
    EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
  EXPECT_EQ(pages[0].find("TOEPASSINGEN"), std::string::npos);
  for (const char* text : {"Blz. 2", "Blz. 3", "TOEPASSINGEN", "[*] Vloeren op balklaag", "[*] Diversen"})
    EXPECT_NE(pages[1].find(text), std::string::npos) << text;
}

TEST_F(PdfTest, ASpeciesSheetInOneCommand) {
  std::string out;
  ASSERT_EQ(shell(quoted(Tool) + " import " + quoted(dir_.Path()) + " " + quoted(Source / "data"), out), 0) << out;
  // The "-" makes prn write to standard output and pdf read from standard input. The directory at
  // the end gives pdf the database whose printer choice it reads the stream with.
  ASSERT_EQ(shell(quoted(Tool) + " prn " + quoted(dir_.Path()) + " 32 - | " + quoted(Tool) + " pdf - " +
                    quoted(File("azobe.pdf")) + " " + quoted(dir_.Path()), out), 0) << out;
  ASSERT_EQ(shell("pdftotext " + quoted(File("azobe.pdf")) + " -", out), 0) << out;
  EXPECT_NE(out.find("Azobé"), std::string::npos) << out;
  EXPECT_NE(out.find("Lophira alata"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(File("Printer.Def"))) << "the command changes nothing in the database";
}

TEST_F(PdfTest, TheStreamIsReadWithTheCodesOfThePrinterChosenInTheDatabase) {
  std::string out;
  ASSERT_EQ(shell(quoted(Tool) + " import " + quoted(dir_.Path()) + " " + quoted(Source / "data"), out), 0) << out;
  // The length is passed because the second byte is zero: inserted with << as a C string, the text
  // would stop after one byte.
  std::ofstream(File("Printer.Def"), std::ios::binary).write("\x02\x00", 2);  // the IBM Proprinter: bold is ESC E
  // The literals are split after \x1B because E and F are hexadecimal digits and would otherwise
  // be taken into the escape.
  std::ofstream(File("s.prn"), std::ios::binary) << "\r\x1B" "EVet\x1B" "F gewoon\r\n";
  // The same stream is converted twice, first without a database and then with one. Only the
  // second run may take ESC E as bold, so the fonts in the two PDFs show which codes were used.
  ASSERT_EQ(shell(quoted(Tool) + " pdf " + quoted(File("s.prn")) + " " + quoted(File("epson.pdf")), out), 0) << out;
  ASSERT_EQ(shell(quoted(Tool) + " pdf " + quoted(File("s.prn")) + " " + quoted(File("ibm.pdf")) + " " +
                      quoted(dir_.Path()), out), 0) << out;
  ASSERT_EQ(shell("pdffonts " + quoted(File("epson.pdf")), out), 0);
  EXPECT_EQ(out.find("Bold"), std::string::npos) << out;
  ASSERT_EQ(shell("pdffonts " + quoted(File("ibm.pdf")), out), 0);
  EXPECT_NE(out.find("DejaVuSansMono-Bold"), std::string::npos) << out;
  ASSERT_EQ(shell("pdftotext " + quoted(File("ibm.pdf")) + " -", out), 0);
  EXPECT_NE(out.find("Vet gewoon"), std::string::npos) << out;
}

// A printer of long pages (page length up to 100 lines) still has every line
// of its page on the A4 sheet.
TEST_F(PdfTest, EveryLineOfALongPageIsOnTheSheet) {
  std::string out;
  const std::filesystem::path source = File("bron");
  std::filesystem::copy(Source / "data", source);
  std::string printers = FileText(source / "printers.txt");
  // 16 is the length of "paginalengte: 66". Only the first occurrence changes, and replace throws
  // if the text is absent, so the test cannot go on with the old page length.
  printers.replace(printers.find("paginalengte: 66"), 16, "paginalengte: 100");
  std::ofstream(source / "printers.txt", std::ios::binary) << printers;
  ASSERT_EQ(shell(quoted(Tool) + " import " + quoted(dir_.Path()) + " " + quoted(source), out), 0) << out;
  std::ofstream(File("Printer.Def"), std::ios::binary).write("\x01\x00", 2);
  std::string stream = "\rBovenste regel";
  // The first line and 99 line breaks make 100 lines: steps 1 to 98 add empty ones and step 99
  // adds the last text. There is no form feed, so a second page could only come from lines that
  // did not fit.
  for (int line = 1; line < 100; ++line) stream += "\r\n" + std::string(line == 99 ? "Onderste regel" : "");
  std::ofstream(File("s.prn"), std::ios::binary) << stream;
  ASSERT_EQ(shell(quoted(Tool) + " pdf " + quoted(File("s.prn")) + " " + quoted(File("s.pdf")) + " " +
                      quoted(dir_.Path()), out), 0) << out;
  ASSERT_EQ(shell("pdfinfo " + quoted(File("s.pdf")), out), 0) << out;
  EXPECT_NE(out.find("Pages:           1"), std::string::npos) << out;
  ASSERT_EQ(shell("pdftotext " + quoted(File("s.pdf")) + " -", out), 0) << out;
  EXPECT_NE(out.find("Bovenste regel"), std::string::npos) << out;
  EXPECT_NE(out.find("Onderste regel"), std::string::npos) << out;
}

// The sheet goes to the stream named; the printer of the setting (a file
// that holds the jobs of the program) is not opened, so not emptied either.
TEST_F(PdfTest, TheSheetCommandLeavesThePrinterOfTheSettingAlone) {
  std::string out;
  ASSERT_EQ(shell(quoted(Tool) + " import " + quoted(dir_.Path()) + " " + quoted(Source / "data"), out), 0) << out;
  std::ofstream(File("printer.prn"), std::ios::binary) << "earlier jobs\r\n";
  ASSERT_EQ(shell("TARVELOMINDAX_PRINTER=" + quoted(File("printer.prn")) + " " + quoted(Tool) + " prn " +
                      quoted(dir_.Path()) + " 32 " + quoted(File("s.prn")), out), 0) << out;
  EXPECT_EQ(FileText(File("printer.prn")), "earlier jobs\r\n");
  // The search stops before the é, whose bytes depend on the character set of the stream.
  EXPECT_NE(FileText(File("s.prn")).find("Azob"), std::string::npos);
}

TEST_F(PdfTest, TheSheetCommandWritesTheStreamAndRefusesWhatItCannotPrint) {
  std::string out;
  ASSERT_EQ(shell(quoted(Tool) + " import " + quoted(dir_.Path()) + " " + quoted(Source / "data"), out), 0) << out;
  ASSERT_EQ(shell(quoted(Tool) + " prn " + quoted(dir_.Path()) + " 32 " + quoted(File("s.prn")), out), 0) << out;
  const std::string stream = FileText(File("s.prn"));
  // These are ten bytes: the carriage return, six characters for "   32 ", ESC with G, and 0x0E.
  EXPECT_EQ(stream.substr(0, 10), "\r   32 \x1BG\x0E");
  EXPECT_EQ(stream.substr(stream.size() - 2), "\x0C\r");
  // A well-formed number without a species gives exit code 1; an argument that is not a number,
  // such as 3x below, gives 2.
  EXPECT_EQ(shell(quoted(Tool) + " prn " + quoted(dir_.Path()) + " 99998 -", out), 1);
  EXPECT_NE(out.find("soort 99998 bestaat niet"), std::string::npos) << out;
  EXPECT_EQ(shell(quoted(Tool) + " prn " + quoted(dir_.Path()) + " 3x -", out), 2);
  EXPECT_EQ(shell(quoted(Tool) + " prn " + quoted(File("nothing")) + " 32 -", out), 1);
  EXPECT_EQ(shell(quoted(Tool) + " pdf " + quoted(File("missing.prn")) + " " + quoted(File("x.pdf")), out), 1);
  EXPECT_NE(out.find("kan niet worden gelezen"), std::string::npos) << out;
  // A database directory that is not there has no printer to read the stream with.
  EXPECT_EQ(shell(quoted(Tool) + " pdf " + quoted(File("s.prn")) + " " + quoted(File("x.pdf")) + " " +
                      quoted(File("nothing")), out), 1);
  EXPECT_NE(out.find("geen map"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(File("x.pdf")));
}

// Every way the PDF cannot be made ends in a Dutch message and exit 1, and
// leaves no PDF (nor a file beside its place); a PDF there already stays as it was.
TEST_F(PdfTest, AStreamOrTargetThatCannotServeLeavesNoPdf) {
  const std::filesystem::path golden = Source / "tests/golden/data_sheet.prn";
  // Opening the temporary stream is enough to create the file, with no bytes in it.
  std::ofstream(File("empty.prn"), std::ios::binary);
  std::filesystem::create_directories(File("map"));
  // Opening a FIFO for reading normally blocks until a writer comes, and none comes here. The tool
  // must therefore refuse it by its file type, before it waits for data.
  ASSERT_EQ(::mkfifo(File("fifo.prn").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path stream, pdf;
    std::string message;
  };
  // /dev/full can be opened, but writing to it fails as on a full disk, so that case tests a
  // failure after the target was opened. The two cases with File("map") use one directory first as
  // stream and then as target.
  const Case cases[] = {
      {File("empty.prn"), File("x.pdf"), "empty.prn: de stroom is leeg"},
      {File("map"), File("x.pdf"), "map: is een map, geen afgedrukte stroom"},
      {File("fifo.prn"), File("x.pdf"), "fifo.prn: is geen gewoon bestand (gebruik - om van standaardinvoer te lezen)"},
      {golden, File("map"), "map: is een map"},
      {golden, "/dev/full", "/dev/full: kan niet worden geschreven"},
      {golden, File("nowhere/x.pdf"), "x.pdf: kan niet worden gemaakt"},
  };
  for (const Case& c : cases) {
    std::string out;
    // If the tool hangs, timeout ends it after 20 seconds with exit code 124, which fails the
    // comparison with 1 instead of blocking the test run.
    EXPECT_EQ(shell("timeout 20 " + quoted(Tool) + " pdf " + quoted(c.stream) + " " + quoted(c.pdf), out), 1)
        << c.message << ": " << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  std::set<std::string> left;
  // The names must be exactly the three inputs made above, so x.pdf or a temporary file under
  // whatever name would show up as an extra entry.
  for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"empty.prn", "fifo.prn", "map"}));
  EXPECT_TRUE(std::filesystem::is_empty(File("map")));
}

TEST_F(PdfTest, APdfIsReplacedWholeWhenItIsMadeAgain) {
  std::string out;
  // The old content is there to show that nothing of it survives: the new file must begin as a PDF
  // and be readable by pdfinfo.
  std::ofstream(File("s.pdf"), std::ios::binary) << "an older, longer file that is no PDF at all";
  ASSERT_EQ(shell(quoted(Tool) + " pdf " + quoted(Source / "tests/golden/data_sheet.prn") + " " + quoted(File("s.pdf")),
                  out), 0) << out;
  EXPECT_EQ(FileText(File("s.pdf")).substr(0, 5), "%PDF-");
  ASSERT_EQ(shell("pdfinfo " + quoted(File("s.pdf")), out), 0) << out;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1) << "a file left beside the PDF";
}

}  // namespace

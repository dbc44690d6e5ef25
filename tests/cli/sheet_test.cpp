// The data sheet from the command line: as plain text in the printed layout,
// and as a PDF made by the tool.
#include <cstdio>
#include <cstdlib>

#include "cli_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(CliTest, SheetIsThePrintedLayoutAsPlainText) {
  const CliResult r = RunCli({"sheet", db_, "azobe"});
  EXPECT_EQ(r.code, 0) << r.err;
  ExpectGoldenText("sheet_azobe.txt", r.out);
  for (char c : r.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << int(c);
}

TEST_F(CliTest, SheetRefusesWhatItCannotDo) {
  EXPECT_EQ(RunCli({"sheet", db_, "9"}).code, 1);
  EXPECT_EQ(RunCli({"sheet", db_, "1", "--json"}).code, 2);
  EXPECT_EQ(RunCli({"sheet", db_, "1", "2"}).code, 2);
}

// The tool itself, which has the PDF renderer.
TEST_F(CliTest, SheetAsPdfFromTheTool) {
  const fs::path pdf = temp_->Path() / "azobe.pdf";
  const std::string tool = std::string(TARVELO_BINARY_DIR) + "/tarvelomindax-db";
  ASSERT_EQ(std::system((tool + " sheet " + db_ + " Azobé --pdf " + pdf.string()).c_str()), 0);
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  FILE* text = popen(("pdftotext " + pdf.string() + " -").c_str(), "r");
  ASSERT_NE(text, nullptr);
  std::string shown;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, text)) shown += buffer;
  EXPECT_EQ(pclose(text), 0);
  EXPECT_NE(shown.find("Azobé"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Lophira alata"), std::string::npos) << shown;
}

}  // namespace

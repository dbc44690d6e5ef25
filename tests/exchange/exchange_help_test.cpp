// The help texts as a source file: the shipped texts fit the help window,
// faults are reported by line, and the file travels through the help table.
#include "exchange/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "exchange/exchange.h"
#include "exchange/cp437.h"
#include "engine/datafile.h"
#include "support/files.h"
#include "support/help_lines.h"
#include "support/temp_dir.h"
#include "ui/errors.h"
#include "text/textutil.h"

namespace fs = std::filesystem;

namespace {

std::string shipped_help() { return FileText(fs::path(TARVELO_SOURCE_DIR) / "data" / HelpTextsFile); }

// Read straight from the file, apart from the reader: screen number -> its
// lines in code page 437, for every "| " line after a "[n]" header.
std::map<int, std::vector<std::string>> screens_of(const std::string& text) {
  // Lines before the first header would land under screen 0, which the test does not look up but
  // does count in the total.
  std::map<int, std::vector<std::string>> screens;
  std::istringstream in(text);
  std::string line;
  int screen = 0;
  while (std::getline(in, line)) {
    // stoi stops at the bracket, so "[17] Instellingen" gives 17. A header without a number would
    // throw.
    if (line.rfind("[", 0) == 0) screen = std::stoi(line.substr(1));
    else if (line.rfind("|", 0) == 0) {
      // A bare "|" is an empty line of text. The length is tested first because substr(2) throws
      // on a string of one character.
      const Cp437Result r = Utf8ToCp437(line.size() > 2 ? line.substr(2) : "");
      EXPECT_TRUE(r.Ok) << line;
      // Blanks at the end do not count toward the width.
      screens[screen].push_back(TrimRight(r.Bytes));
    }
  }
  return screens;
}

// Uses screens_of as a second opinion: limits are tested on its lines, and the total must equal
// what ReadHelpSource delivers.
TEST(HelpSource, EveryScreenHasATextThatFitsTheHelpWindow) {
  const std::string text = shipped_help();
  ASSERT_FALSE(text.empty()) << "data/" << HelpTextsFile << " is missing";
  const auto screens = screens_of(text);
  for (int context = 1; context <= 18; ++context) {
    const auto it = screens.find(context);
    // Must be ASSERT, since the lines below read through the iterator.
    ASSERT_NE(it, screens.end()) << "no help text for screen " << context;
    EXPECT_LE(it->second.size(), 15u) << "screen " << context;
    for (const std::string& line : it->second)
      EXPECT_LE(line.size(), 60u) << "screen " << context << ": " << Cp437_To_Utf8(line);
    // front() is valid here: a screen enters the map only together with its first line.
    EXPECT_FALSE(it->second.front().empty()) << "screen " << context << " starts with an empty line";
  }
  std::vector<HelpLineRec> lines;
  EXPECT_TRUE(ReadHelpSource(text, lines).empty());
  size_t total = 0;
  for (const auto& [context, texts] : screens) total += texts.size();
  EXPECT_EQ(lines.size(), total);
}

// One faulty text, the line where the fault must be reported and a piece of the expected message.
struct BadCase {
  const char* name;
  std::string text;
  int line;
  const char* message;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class HelpSourceFaults : public ::testing::TestWithParam<BadCase> {};

TEST_P(HelpSourceFaults, AreReportedWithTheirLine) {
  const BadCase& c = GetParam();
  std::vector<HelpLineRec> lines;
  const std::vector<SourceError> errors = ReadHelpSource(c.text, lines);
  // Exactly one error: a fault must not cause further messages. ASSERT protects errors[0] below.
  ASSERT_EQ(errors.size(), 1u) << c.text;
  EXPECT_EQ(errors[0].File, HelpTextsFile);
  EXPECT_EQ(errors[0].Line, c.line);
  EXPECT_NE(errors[0].Message.find(c.message), std::string::npos) << errors[0].Message;
}

std::string lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "| regel " + std::to_string(i) + "\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpSourceFaults,
    ::testing::Values(
        BadCase{"LineOf61", "[1] Hoofdmenu\n| " + std::string(61, 'x') + "\n", 2, "61 tekens"},
        BadCase{"SixteenLines", "[2]\n" + lines(16), 17, "ten hoogste 15 regels"},
        BadCase{"ScreenTwice", "[3]\n| a\n\n[3]\n| b\n", 4, "scherm 3 komt twee keer voor"},
        BadCase{"NumberZero", "[0] Niets\n| a\n", 1, "van 1 tot en met 999"},
        BadCase{"NoNumber", "[x] Niets\n| a\n", 1, "van 1 tot en met 999"},
        BadCase{"TextBeforeAnyScreen", "| a\n[1]\n| b\n", 1, "voor de eerste"},
        BadCase{"BarWithoutSpace", "[1]\n|a\n", 2, "met de tekst erachter"},
        BadCase{"LetterOutsideTheCodePage", "[1]\n| S\xC3\xA3o Paulo\n", 2, "codetabel 437"},
        BadCase{"StrayLine", "[1]\n| a\nb\n", 3, "een regel is"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpSource, ReadingGivesPaddedLinesInKeyOrder) {
  std::vector<HelpLineRec> lines;
  // Screen 17 stands before screen 2 to show that the result is sorted. A bare bar counts as a
  // line, while the blank line and the # line do not.
  ASSERT_TRUE(ReadHelpSource("[17] Instellingen\n| een\n|\n|   drie  \n\n# opmerking\n[2]\n| twee\n", lines).empty());
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::pair<int, int>> keys = {{2, 1}, {17, 1}, {17, 2}, {17, 3}};
  for (size_t i = 0; i < keys.size(); ++i) {
    // Packed members are read by value: the check macros bind references.
    const int context = lines[i].Context, line = lines[i].Line, length = lines[i].Text.Length;
    EXPECT_EQ(context, keys[i].first);
    EXPECT_EQ(line, keys[i].second);
    EXPECT_EQ(length, 60);
  }
  EXPECT_EQ(lines[2].Text.Str(), std::string(60, ' '));
  // One blank after the bar belongs to the format; the other two are text and stay. Blanks at the
  // end disappear into the padding.
  EXPECT_EQ(lines[3].Text.Str(), PadRight("  drie", 60));

  ASSERT_TRUE(ReadHelpSource("\xEF\xBB\xBF[1] Hoofdmenu\r\n| a\r\n", lines).empty()) << "byte-order mark, CR LF";
  // The same vector is used again, so a size of 1 shows that the reader replaces its contents
  // instead of adding to them.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text.Str(), PadRight("a", 60));
}

TEST(HelpSource, WritingFillsGapsAndLeavesOutWhatTheFileCannotHold) {
  std::vector<HelpLineRec> lines;
  ASSERT_TRUE(ReadHelpSource("[1]\n| a\n| b\n| c\n", lines).empty());
  lines.erase(lines.begin() + 1);  // line 2 gone
  lines.push_back(lines.back());
  lines.back().Context = 5;
  lines.back().Line = 16;
  std::vector<std::string> faults;
  const std::string text = WriteHelpSource(lines, faults);
  EXPECT_NE(text.find("\n[1] Hoofdmenu\n| a\n|\n| c\n"), std::string::npos) << text;
  // The line out of range was the only one of screen 5, so not even a header is written for it.
  EXPECT_EQ(text.find("[5]"), std::string::npos);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("geen regel 2"), std::string::npos);
  EXPECT_NE(faults[1].find("buiten het bereik"), std::string::npos);
}

TEST(HelpSource, TheShippedFileTravelsThroughTheHelpTable) {
  TempDir dir("help_source", true);
  InitEngine();
  Reset_Errors();
  std::vector<HelpLineRec> lines;
  ASSERT_TRUE(ReadHelpSource(shipped_help(), lines).empty());
  StoreHelpLines(lines);
  const std::vector<HelpLineRec> back = LoadHelpLines();
  std::vector<std::string> faults;
  // The whole text must be equal, titles included, although the records carry just a screen
  // number, a line number and the text.
  EXPECT_EQ(WriteHelpSource(back, faults), shipped_help());
  EXPECT_TRUE(faults.empty());
  for (const std::string& f : HelpTableFiles()) EXPECT_TRUE(fs::exists(f)) << f;
}

TEST(HelpSource, ImportWithoutTheFileKeepsTheHelpTableAndAFaultyFileChangesNothing) {
  TempDir root("help_import");
  const fs::path src = root.Path() / "src", db = root.Path() / "db";
  fs::create_directories(db);
  // src does not exist yet, so fs::copy creates it and copies the files directly under data,
  // without its subdirectories.
  fs::copy(fs::path(TARVELO_SOURCE_DIR) / "data", src);
  ASSERT_EQ(ImportDatabase(db.string(), src.string()), 0);
  // The help table after a complete import is the measure for both later imports.
  const std::string help = FileText(db / "helptxt.dta");
  ASSERT_FALSE(help.empty());

  fs::remove(src / HelpTextsFile);
  // A missing help file is no error: import succeeds and leaves the stored texts alone.
  ASSERT_EQ(ImportDatabase(db.string(), src.string()), 0);
  EXPECT_EQ(FileText(db / "helptxt.dta"), help);

  std::ofstream(src / HelpTextsFile) << "[1]\n| " << std::string(70, 'x') << "\n";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ImportDatabase(db.string(), src.string()), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("helpteksten.txt:2: regel van 70"), std::string::npos);
  // The import was refused, so the table must still be the first one.
  EXPECT_EQ(FileText(db / "helptxt.dta"), help);
}

}  // namespace

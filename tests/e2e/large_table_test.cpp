// The real program in tmux on a table of 99,999 species: the scans that
// read no key for seconds show their progress windows on the terminal, and
// the result list stays within its byte budget per moved line. The raw
// terminal output (everything the program wrote) is what is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {
const std::string kLightShade = "\xE2\x96\x92";  // character 177 as the terminal gets it
const std::string kDarkShade = "\xE2\x96\x93";   // character 178

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string read_from(const fs::path& file, intmax_t offset) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(offset);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LargeTable : public ::testing::Test {
 protected:
  // The database is made once for the suite: generating and importing it takes seconds.
  static void SetUpTestSuite() {
    if (!Tmux_Available()) return;
    base = fs::temp_directory_path() / ("tarvelo-e2e-large-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "db");
    const fs::path bin = TARVELO_BINARY_DIR;
    const std::string make = (bin / "tests" / "e2e_make_source").string() + " '" + TARVELO_SOURCE_DIR +
                             "/data' '" + (base / "src").string() + "' > /dev/null";
    const std::string import = (bin / "tarvelomindax-db").string() + " import '" + (base / "db").string() +
                               "' '" + (base / "src").string() + "' > /dev/null";
    built = std::system(make.c_str()) == 0 && std::system(import.c_str()) == 0;
    fs::remove_all(base / "src");
  }
  static void TearDownTestSuite() {
    if (!base.empty()) fs::remove_all(base);
  }

  void SetUp() override {
    if (!Tmux_Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(built) << "the 99,999-species database could not be made in " << base;
    program = fs::path(TARVELO_BINARY_DIR) / "tarvelomindax";
    out = base / "pane.out";
    fs::remove(out);
    tmux.Start(program.string(), base / "db", {}, out);
    ASSERT_TRUE(tmux.WaitFor("░░░░")) << tmux.Screen();
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor("Hoofdmenu")) << tmux.Screen();
  }

  // Kenmerken with no criterion at all, F10: every species is selected.
  void SelectEverything() {
    tmux.Keys("K", true);
    ASSERT_TRUE(tmux.WaitFor("F10=Selecteren")) << tmux.Screen();
    tmux.Keys("F10");
    ASSERT_TRUE(tmux.WaitFor("GESELECTEERDE HOUTSOORTEN", 60000)) << tmux.Screen();
  }

  // Esc to the main menu, Stoppen: the selection is cleared on the way out.
  void Stop() {
    tmux.Keys("Escape");
    // The next key waits until the list is gone, or the two arrive as one Alt key.
    for (int w = 0; w < 250 && tmux.Screen().find("GESELECTEERDE") != std::string::npos; ++w) tmux_detail::pause_ms(20);
    ASSERT_EQ(tmux.Screen().find("GESELECTEERDE"), std::string::npos) << tmux.Screen();
    tmux.Keys("S", true);
    EXPECT_EQ(tmux.WaitExit(60000), 0) << tmux.Screen();
  }

  intmax_t settled() {
    intmax_t size = Settled_Size(out);
    EXPECT_GE(size, 0) << "the output never came to rest";
    return size;
  }

  static inline fs::path base;
  static inline bool built = false;
  TmuxSession tmux;
  fs::path program, out;
};

TEST_F(LargeTable, MatchingAndClearingShowTheirProgressWindowWhileTheyRun) {
  const intmax_t start = settled();
  SelectEverything();
  const intmax_t selected = settled();
  const std::string matching = read_from(out, start).substr(0, static_cast<size_t>(selected - start));
  EXPECT_NE(matching.find("Selecteren.   Moment A.U.B....."), std::string::npos);
  // The bar went out as it grew (the window comes with the first record,
  // hits join it at the next showing), not once at the end or never.
  EXPECT_GE(count_of(matching, kLightShade), 2u);
  EXPECT_GE(count_of(matching, kDarkShade), 1u);
  Stop();
  const std::string stopping = read_from(out, selected);
  EXPECT_NE(stopping.find("Selectie verwijderen.   Moment A.U.B....."), std::string::npos);
  EXPECT_GE(count_of(stopping, kLightShade), 2u);
}

TEST_F(LargeTable, MovingOneLineInTheResultListSendsFewBytes) {
  SelectEverything();
  for (int i = 0; i < 3; ++i) {
    const intmax_t before = settled();
    const std::string list = tmux.Screen();
    tmux.Keys("Down");
    for (int w = 0; w < 100 && tmux.Screen() == list; ++w) tmux_detail::pause_ms(20);
    ASSERT_NE(tmux.Screen(), list) << "the highlight did not move";
    const intmax_t sent = settled() - before;
    std::printf("bytes sent for one line down in the result list: %jd\n", sent);
    EXPECT_LE(sent, 150);
  }
  Stop();
}
}  // namespace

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
    if (!TmuxAvailable()) return;
    Base = fs::temp_directory_path() / ("tarvelo-e2e-large-" + std::to_string(getpid()));
    fs::remove_all(Base);
    fs::create_directories(Base / "db");
    const fs::path bin = TARVELO_BINARY_DIR;
    const std::string make = (bin / "tests" / "e2e_make_source").string() + " '" + TARVELO_SOURCE_DIR +
                             "/data' '" + (Base / "src").string() + "' > /dev/null";
    const std::string import = (bin / "tarvelomindax-db").string() + " import '" + (Base / "db").string() +
                               "' '" + (Base / "src").string() + "' > /dev/null";
    Built = std::system(make.c_str()) == 0 && std::system(import.c_str()) == 0;
    fs::remove_all(Base / "src");
  }
  static void TearDownTestSuite() {
    if (!Base.empty()) fs::remove_all(Base);
  }

  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(Built) << "the 99,999-species database could not be made in " << Base;
    program_ = fs::path(TARVELO_BINARY_DIR) / "tarvelomindax";
    out_ = Base / "pane.out";
    fs::remove(out_);
    tmux_.Start(program_.string(), Base / "db", {}, out_);
    ASSERT_TRUE(tmux_.WaitFor("░░░░")) << tmux_.Screen();
    tmux_.Keys("Enter");
    ASSERT_TRUE(tmux_.WaitFor("Hoofdmenu")) << tmux_.Screen();
  }

  // Kenmerken with no criterion at all, F10: every species is selected.
  void SelectEverything() {
    tmux_.Keys("K", true);
    ASSERT_TRUE(tmux_.WaitFor("F10=Selecteren")) << tmux_.Screen();
    tmux_.Keys("F10");
    ASSERT_TRUE(tmux_.WaitFor("GESELECTEERDE HOUTSOORTEN", 60000)) << tmux_.Screen();
  }

  // Esc to the main menu, Stoppen: the selection is cleared on the way out.
  void Stop() {
    tmux_.Keys("Escape");
    // The next key waits until the list is gone, or the two arrive as one Alt key.
    ASSERT_TRUE(tmux_.WaitForGone("GESELECTEERDE")) << tmux_.Screen();
    tmux_.Keys("S", true);
    EXPECT_EQ(tmux_.WaitExit(60000), 0) << tmux_.Screen();
  }

  intmax_t Settled() {
    intmax_t size = SettledSize(out_);
    EXPECT_GE(size, 0) << "the output never came to rest";
    return size;
  }

  static inline fs::path Base;
  static inline bool Built = false;
  TmuxSession tmux_;
  fs::path program_, out_;
};

TEST_F(LargeTable, MatchingAndClearingShowTheirProgressWindowWhileTheyRun) {
  const intmax_t start = Settled();
  SelectEverything();
  const intmax_t selected = Settled();
  const std::string matching = read_from(out_, start).substr(0, static_cast<size_t>(selected - start));
  EXPECT_NE(matching.find("Selecteren.   Moment A.U.B....."), std::string::npos);
  // The bar went out as it grew (the window comes with the first record,
  // hits join it at the next showing), not once at the end or never.
  EXPECT_GE(count_of(matching, kLightShade), 2u);
  EXPECT_GE(count_of(matching, kDarkShade), 1u);
  Stop();
  const std::string stopping = read_from(out_, selected);
  EXPECT_NE(stopping.find("Selectie verwijderen.   Moment A.U.B....."), std::string::npos);
  EXPECT_GE(count_of(stopping, kLightShade), 2u);
}

TEST_F(LargeTable, MovingOneLineInTheResultListSendsFewBytes) {
  SelectEverything();
  for (int i = 0; i < 3; ++i) {
    const intmax_t before = Settled();
    const std::string list = tmux_.Screen();
    tmux_.Keys("Down");
    for (int w = 0; w < 100 && tmux_.Screen() == list; ++w) tmux_detail::PauseMs(20);
    ASSERT_NE(tmux_.Screen(), list) << "the highlight did not move";
    const intmax_t sent = Settled() - before;
    std::printf("bytes sent for one line down in the result list: %jd\n", sent);
    EXPECT_LE(sent, 150);
  }
  Stop();
}
}  // namespace

// F1 and the Alt-F1 help editor as a real terminal sends their keys: F1 and
// Alt-F1 as escape sequences, Backspace as DEL, Ctrl-Y as a control byte.
// The in-process scenarios hand the program key codes and never see these.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {

class HelpKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("tarvelo-e2e-help-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path program = fs::path(TARVELO_BINARY_DIR) / "tarvelomindax";
    ASSERT_TRUE(fs::exists(program)) << program;
    // The session starts a program without arguments: maintenance mode goes through a script.
    starter_ = dir_ / "invoeren.sh";
    std::ofstream(starter_) << "#!/bin/sh\nexec '" << program.string() << "' INVOEREN\n";
    fs::permissions(starter_, fs::perms::owner_all);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // An Esc must stand alone: the next key waits until the screen shows what the Esc did.
  void KeysAndWait(const std::string& keys, const std::string& text) {
    tmux_.Keys(keys);
    ASSERT_TRUE(tmux_.WaitFor(text)) << keys << " did not show " << text << "\n" << tmux_.Screen();
  }
  // The help window and the help editor are drawn with a double frame.
  bool HelpWindowGone() { return tmux_.WaitForGone("╔════"); }

  TmuxSession tmux_;
  fs::path dir_, starter_;
};

TEST_F(HelpKeys, AltF1WritesATextThatF1ShowsAndCtrlYDeletesIt) {
  tmux_.Start(starter_.string(), dir_, {"TARVELOMINDAX_DATA=" + dir_.string()});
  ASSERT_TRUE(tmux_.WaitFor("░░░░")) << tmux_.Screen();
  KeysAndWait("Enter", "Invoeren");
  KeysAndWait("F1", "Geen helptekst hier beschikbaar");
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.WaitFor("Invoeren"));
  ASSERT_TRUE(HelpWindowGone()) << tmux_.Screen();

  KeysAndWait("M-F1", "║►");
  tmux_.Keys("Hallox", true);
  KeysAndWait("BSpace", "►Hallo ");
  tmux_.Keys("Enter");
  tmux_.Keys("Welkom", true);
  ASSERT_TRUE(tmux_.WaitFor("►Welkom")) << tmux_.Screen();
  tmux_.Keys("Escape");
  ASSERT_TRUE(HelpWindowGone()) << "the editor did not end\n" << tmux_.Screen();

  KeysAndWait("F1", "║Welkom");
  const std::string shown = tmux_.Screen();
  EXPECT_NE(shown.find("║Hallo    "), std::string::npos) << "Backspace removed the x\n" << shown;
  EXPECT_EQ(shown.find("Geen helptekst"), std::string::npos) << shown;
  tmux_.Keys("Escape");
  ASSERT_TRUE(HelpWindowGone()) << tmux_.Screen();

  // Ctrl-Y twice deletes both lines; the editor ends with the text.
  KeysAndWait("M-F1", "►Welkom");
  tmux_.Keys("C-y");
  tmux_.Keys("C-y");
  ASSERT_TRUE(HelpWindowGone()) << "the editor did not end\n" << tmux_.Screen();
  KeysAndWait("F1", "Geen helptekst hier beschikbaar");
  tmux_.Keys("Escape");
  ASSERT_TRUE(HelpWindowGone()) << tmux_.Screen();

  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
}

}  // namespace

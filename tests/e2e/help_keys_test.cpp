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
    if (!Tmux_Available()) GTEST_SKIP() << "tmux is not installed";
    dir = fs::temp_directory_path() / ("tarvelo-e2e-help-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path program = fs::path(TARVELO_BINARY_DIR) / "tarvelomindax";
    ASSERT_TRUE(fs::exists(program)) << program;
    // The session starts a program without arguments: maintenance mode goes through a script.
    starter = dir / "invoeren.sh";
    std::ofstream(starter) << "#!/bin/sh\nexec '" << program.string() << "' INVOEREN\n";
    fs::permissions(starter, fs::perms::owner_all);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // An Esc must stand alone: the next key waits until the screen shows what the Esc did.
  void KeysAndWait(const std::string& keys, const std::string& text) {
    tmux.Keys(keys);
    ASSERT_TRUE(tmux.WaitFor(text)) << keys << " did not show " << text << "\n" << tmux.Screen();
  }
  bool HelpWindowShown() { return tmux.Screen().find("╔════") != std::string::npos; }

  TmuxSession tmux;
  fs::path dir, starter;
};

TEST_F(HelpKeys, AltF1WritesATextThatF1ShowsAndCtrlYDeletesIt) {
  tmux.Start(starter.string(), dir, {"TARVELOMINDAX_DATA=" + dir.string()});
  ASSERT_TRUE(tmux.WaitFor("░░░░")) << tmux.Screen();
  KeysAndWait("Enter", "Invoeren");
  KeysAndWait("F1", "Geen helptekst hier beschikbaar");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Invoeren"));
  for (int i = 0; i < 50 && HelpWindowShown(); ++i) usleep(100 * 1000);
  ASSERT_FALSE(HelpWindowShown()) << tmux.Screen();

  KeysAndWait("M-F1", "║►");
  tmux.Keys("Hallox", true);
  KeysAndWait("BSpace", "►Hallo ");
  tmux.Keys("Enter");
  tmux.Keys("Welkom", true);
  ASSERT_TRUE(tmux.WaitFor("►Welkom")) << tmux.Screen();
  tmux.Keys("Escape");
  for (int i = 0; i < 50 && HelpWindowShown(); ++i) usleep(100 * 1000);
  ASSERT_FALSE(HelpWindowShown()) << "the editor did not end\n" << tmux.Screen();

  KeysAndWait("F1", "║Welkom");
  const std::string shown = tmux.Screen();
  EXPECT_NE(shown.find("║Hallo    "), std::string::npos) << "Backspace removed the x\n" << shown;
  EXPECT_EQ(shown.find("Geen helptekst"), std::string::npos) << shown;
  tmux.Keys("Escape");
  for (int i = 0; i < 50 && HelpWindowShown(); ++i) usleep(100 * 1000);

  // Ctrl-Y twice deletes both lines; the editor ends with the text.
  KeysAndWait("M-F1", "►Welkom");
  tmux.Keys("C-y");
  tmux.Keys("C-y");
  for (int i = 0; i < 50 && HelpWindowShown(); ++i) usleep(100 * 1000);
  ASSERT_FALSE(HelpWindowShown()) << "the editor did not end\n" << tmux.Screen();
  KeysAndWait("F1", "Geen helptekst hier beschikbaar");
  tmux.Keys("Escape");
  for (int i = 0; i < 50 && HelpWindowShown(); ++i) usleep(100 * 1000);

  tmux.Keys("S", true);
  EXPECT_EQ(tmux.WaitExit(), 0);
}

}  // namespace

// The real program in a real (tmux) terminal at 80 x 25: start, title, main
// menu, "Stoppen", and the terminal as the user gets it back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/dblock.h"
#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {
// Runs the built program in a tmux pane inside a scratch directory for each test, and judges it by
// its screen, its exit status, the terminal modes and the settings file it leaves. The tests first
// go through StartToMainMenu, then send keys, signals or a new size. The exit status is read from
// the pane, where a shell outlives the program, so the terminal is inspected after WaitExit. When
// the tmux server itself is gone, /proc shows whether the process has ended.
bool process_ended(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The program name stands in parentheses and may itself contain one, so the last is taken. In
  // "12 (a) b) Z" it is at index 8 and the state at index 10.
  size_t close = line.rfind(')');
  // Z is a process that has ended but has not been collected by its parent; its stat file still
  // exists.
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("tarvelo-e2e-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"MONO.DEF", "KLEUR.DEF"}) {
      fs::path from = fs::path(TARVELO_SOURCE_DIR) / "data" / name;
      if (fs::exists(from)) fs::copy_file(from, dir_ / name);
    }
    program_ = fs::path(TARVELO_BINARY_DIR) / "tarvelomindax";
    ASSERT_TRUE(fs::exists(program_)) << program_;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Start, title window over the background, a key, the main menu.
  void StartToMainMenu(const fs::path& output = {}) {
    tmux_.Start(program_.string(), dir_, {DataHere()}, output);
    ASSERT_TRUE(tmux_.WaitFor("░░░░")) << tmux_.Screen();
    tmux_.Keys("Enter");
    ASSERT_TRUE(tmux_.WaitFor("Hoofdmenu")) << tmux_.Screen();
  }

  void ExpectTerminalRestored() {
    EXPECT_EQ(tmux_.Format("#{mouse_any_flag}#{mouse_sgr_flag}#{mouse_button_flag}#{mouse_standard_flag}"), "0000")
        << "mouse reporting left on";
    EXPECT_EQ(tmux_.Format("#{cursor_flag}"), "1") << "cursor left hidden";
    EXPECT_EQ(tmux_.Format("#{alternate_on}"), "0") << "still on the program's screen";
    std::string screen = tmux_.Screen();
    EXPECT_EQ(screen.find("░"), std::string::npos) << screen;
  }

  void ExpectSettingsSaved() {
    fs::path kleuren = dir_ / "Kleuren.Def";
    ASSERT_TRUE(fs::exists(kleuren));
    EXPECT_EQ(fs::file_size(kleuren), 32u);
  }

  // The directory is a new database: one made only where asked for.
  std::string DataHere() const { return "TARVELOMINDAX_DATA=" + dir_.string(); }

  TmuxSession tmux_;
  fs::path dir_;
  fs::path program_;
};

TEST_F(Terminal, MainMenuThenStoppenEndsWithExitCodeZero) {
  StartToMainMenu();
  EXPECT_EQ(tmux_.Format("#{mouse_any_flag}#{mouse_sgr_flag}"), "11") << "mouse reporting not on";
  EXPECT_EQ(tmux_.Format("#{pane_width}x#{pane_height}"), "80x25");
  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
  ExpectTerminalRestored();
  ExpectSettingsSaved();
}

TEST_F(Terminal, SmallTerminalShowsAMessageUntilLargeEnough) {
  StartToMainMenu();
  tmux_.Resize(60, 20);
  EXPECT_TRUE(tmux_.WaitFor("Venster te klein")) << tmux_.Screen();
  tmux_.Resize(80, 25);
  EXPECT_TRUE(tmux_.WaitFor("Hoofdmenu")) << tmux_.Screen();
  EXPECT_EQ(tmux_.Screen().find("Venster te klein"), std::string::npos);
  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
}

// Keys typed behind the message would act on a screen nobody sees: Enter and
// "s" there once ended the program.
TEST_F(Terminal, KeysBehindTheSmallWindowMessageAreDropped) {
  StartToMainMenu();
  tmux_.Resize(60, 20);
  ASSERT_TRUE(tmux_.WaitFor("Venster te klein")) << tmux_.Screen();
  tmux_.Keys("Enter");
  tmux_.Keys("s", true);
  tmux_.Keys("S", true);
  ASSERT_TRUE(tmux_.WaitInputRead()) << "the keys were not read while the message stood";
  tmux_.Resize(80, 25);
  ASSERT_TRUE(tmux_.WaitFor("Hoofdmenu")) << tmux_.Screen();
  EXPECT_EQ(tmux_.WaitExit(300), -1) << "a key typed behind the message ended the program";
  EXPECT_GT(tmux_.ProgramPid(), 0);
  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
}

// A second program in maintenance mode in one directory says why it does not
// start and ends without touching the files of the first.
TEST_F(Terminal, SecondProgramInTheSameDirectoryRefusesMaintenance) {
  StartToMainMenu();
  const fs::path starter = dir_ / "invoeren.sh";
  std::ofstream(starter) << "#!/bin/sh\nexec '" << program_.string() << "' INVOEREN\n";
  fs::permissions(starter, fs::perms::owner_all);
  TmuxSession second;
  second.Start(starter.string(), dir_, {DataHere()});
  ASSERT_TRUE(second.WaitFor("al in gebruik bij een")) << second.Screen();
  second.Keys("Enter");
  EXPECT_EQ(second.WaitExit(), 1);
  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
  ExpectSettingsSaved();
}

TEST_F(Terminal, SigtermEndsLikeStoppen) {
  StartToMainMenu();
  int pid = tmux_.ProgramPid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  EXPECT_EQ(tmux_.WaitExit(), 0);
  ExpectTerminalRestored();
  ExpectSettingsSaved();
}

// A print command that never reads: the program is not stuck in its write.
// SIGTERM stops the job and ends the program as Stoppen does, the terminal
// restored, and the command (its input ended) is let go rather than killed.
TEST_F(Terminal, SigtermWhilePrintingToACommandThatNeverReads) {
  const std::string tool = (fs::path(TARVELO_BINARY_DIR) / "tarvelomindax-db").string();
  ASSERT_EQ(std::system((tool + " import " + dir_.string() + " " + TARVELO_SOURCE_DIR + "/data").c_str()), 0);
  tmux_.Start(program_.string(), dir_, {"TARVELOMINDAX_PRINTER=|echo $$ > command.pid; exec sleep 1000"});
  ASSERT_TRUE(tmux_.WaitFor("░░░░")) << tmux_.Screen();
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.WaitFor("Hoofdmenu")) << tmux_.Screen();
  tmux_.Keys("K", true);
  ASSERT_TRUE(tmux_.WaitFor("F10=Selecteren")) << tmux_.Screen();
  tmux_.Keys("F10");
  ASSERT_TRUE(tmux_.WaitFor("F10=Keuzemenu")) << tmux_.Screen();
  tmux_.Keys("F10");
  tmux_.Keys("Down");
  tmux_.Keys("Down");
  tmux_.Keys("Enter");  // Alle printen: far more than a pipe holds
  for (int i = 0; i < 100 && !fs::exists(dir_ / "command.pid"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(dir_ / "command.pid")) << tmux_.Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the pipe is full by now
  const int pid = tmux_.ProgramPid();
  ASSERT_GT(pid, 0);
  const auto signalled = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  const int status = tmux_.WaitExit();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled).count();
  RecordProperty("ms_from_sigterm_to_exit", static_cast<int>(ms));
  std::printf("SIGTERM while printing to exit: %lld ms\n", static_cast<long long>(ms));
  EXPECT_EQ(status, 0);
  ExpectTerminalRestored();
  ExpectSettingsSaved();
  std::ifstream pid_file(dir_ / "command.pid");
  int command = 0;
  pid_file >> command;
  ASSERT_GT(command, 0);
  EXPECT_EQ(kill(command, 0), 0) << "the print command was killed";
  EXPECT_EQ(DatabaseLock(dir_.string()).Status(), DatabaseLock::Held) << "the print command holds the database";
  kill(command, SIGKILL);
}

TEST_F(Terminal, ClosedTerminalEndsLikeStoppen) {
  StartToMainMenu();
  int pid = tmux_.ProgramPid();
  ASSERT_GT(pid, 0);
  tmux_.KillServer();
  bool ended = false;
  for (int i = 0; i < 100 && !(ended = process_ended(pid)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(ended) << "the program still runs without its terminal";
  if (!ended) kill(pid, SIGKILL);
  ExpectSettingsSaved();
}

// Only the cells that changed go out: moving the highlight is a few hundred
// bytes at most, where a full redraw is several thousand.
TEST_F(Terminal, DownKeySendsOnlyTheChangedCells) {
  fs::path out = dir_ / "pane.out";
  StartToMainMenu(out);
  intmax_t before = SettledSize(out);
  ASSERT_GE(before, 0) << "the output never came to rest";
  std::string menu = tmux_.Screen();
  tmux_.Keys("Down");
  for (int i = 0; i < 100 && tmux_.Screen() == menu; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(tmux_.Screen(), menu) << "the highlight did not move";
  intmax_t after = SettledSize(out);
  ASSERT_GE(after, 0) << "the output never came to rest";
  intmax_t sent = after - before;
  RecordProperty("bytes_for_down_key", static_cast<int>(sent));
  std::printf("bytes sent for one Down key: %jd\n", sent);
  EXPECT_LT(sent, 1000);
  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
}

// Each time the idle program wakes it gives up the processor again: the
// kernel counts these voluntary switches.
long wakeups_of(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

TEST_F(Terminal, IdleProgramWakesAtMostTwiceASecondWhileTheClockTicks) {
  StartToMainMenu();
  const int pid = tmux_.ProgramPid();
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto date_line = [this] {
    std::string screen = tmux_.Screen();
    return screen.substr(screen.rfind('\n', screen.size() - 2));
  };
  const std::string clock_before = date_line();
  const long before = wakeups_of(pid);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  const long after = wakeups_of(pid);
  ASSERT_GE(before, 0);
  std::printf("wake-ups of the idle program in 4 s: %ld\n", after - before);
  EXPECT_LE(after - before, 12);  // 8, and a few for writes that wait on tmux
  EXPECT_NE(date_line(), clock_before)
      << "the clock stood still";
  tmux_.Keys("S", true);
  EXPECT_EQ(tmux_.WaitExit(), 0);
}
}  // namespace

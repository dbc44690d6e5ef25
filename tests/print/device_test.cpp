// Printers that are slow, missing or misnamed: the program never waits on
// them with the clock stopped and Esc unheard, a stop request during a print
// ends it, and a stopped job leaves the sheets a command took to be printed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "print/print_fixture.h"

namespace {

namespace fs = std::filesystem;

// Enough for a pipe or FIFO that nobody reads to fill up.
void print_more_than_a_pipe_takes() {
  for (int line = 1; line <= 200 && !PrintAborted; ++line) PrintAt(0, line, std::string(1000, 'x'));
}

// Waits up to five seconds for a file a command writes when it ends.
bool appears(const fs::path& file) {
  for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(file);
}

class SlowPrinter : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Set_Idle_Proc([this] { ++clock_ticks_; });
  }
  void TearDown() override {
    Set_Idle_Proc(nullptr);
    PrintTest::TearDown();
  }
  // A millisecond of the script that only a wait passes, never a look for a key.
  void WaitStep() {
    HeadlessBackend::Step wait{HeadlessBackend::Step::Wait};
    wait.Ms = 1;
    backend_.AddStep(std::move(wait));
  }
  int clock_ticks_ = 0;
};

// The stop signals of the program, for one test; the test runner's own after it.
class StopSignals {
 public:
  StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
    Install_Stop_Signals();
  }
  ~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE};
  struct sigaction saved_[std::size(kSignals)] {};
};

TEST_F(SlowPrinter, ASigtermWhileACommandTakesNothingStopsTheJobAndEndsTheProgram) {
  const StopSignals signals;
  UsePrinter("|echo $$ > pid; exec sleep 1000");
  bool stopped = false;
  Stop_Procedure = [&stopped] {
    stopped = true;
    CloseOutput();
  };
  OpenOutput();
  std::thread terminal([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(getpid(), SIGTERM);
  });
  EXPECT_THROW(print_more_than_a_pipe_takes(), ProgramHalt);
  terminal.join();
  EXPECT_TRUE(stopped) << "the program did not end the way Stoppen does";
  EXPECT_TRUE(PrintAborted);
  EXPECT_GT(clock_ticks_, 0) << "the clock stood still while the command was waited for";
  // The command was let go with its input ended, not killed: a spooler keeps what it took.
  ASSERT_TRUE(appears(File("pid")));
  const pid_t command = std::stoi(FileText(File("pid")));
  EXPECT_EQ(kill(command, 0), 0);
  kill(command, SIGKILL);
  waitpid(command, nullptr, 0);
}

// A printer that takes everything at once does not keep a long job going
// after a stop request either.
TEST_F(SlowPrinter, AStopRequestEndsAJobOnAFastPrinterToo) {
  bool stopped = false;
  Stop_Procedure = [&stopped] { stopped = true; };
  OpenOutput();
  PrintAt(0, 0, "a");
  Stop_Requested = 1;
  EXPECT_THROW(PrintAt(0, 1, "b"), ProgramHalt);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(PrintAborted);
  EXPECT_EQ(Printed(), "\ra\r\n") << "the line feed before the check went out";
}

TEST_F(SlowPrinter, EscIsHeardWhileAFifoTakesNothing) {
  const fs::path fifo = File("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there, but reading nothing
  ASSERT_GE(reader, 0);
  UsePrinter(fifo.string());
  OpenOutput();
  WaitStep();  // passes in the wait only
  Key(key::Esc);
  Check([] { EXPECT_TRUE(ScreenContains("Wilt U het printen afbreken")) << ScreenDump(); });
  Type("J");
  print_more_than_a_pipe_takes();
  EXPECT_TRUE(PrintAborted);
  EXPECT_GT(clock_ticks_, 0);
  EndPrintJob();
  EXPECT_FALSE(PrintAborted);
  close(reader);
}

TEST_F(SlowPrinter, AFifoWithoutAReaderIsAFaultNotAFrozenStart) {
  const fs::path fifo = File("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  UsePrinter(fifo.string());
  OpenOutput();  // would wait for a reader for good
  WaitStep();
  Check([] {
    EXPECT_EQ(TextAt(26, 11, 29), "   Printer Storing.......    ") << ScreenDump();
    EXPECT_EQ(TextAt(26, 12, 29), "   printer niet bereikbaar   ");
  });
  Key(key::Esc);
  PrintAt(0, 0, "x");
  EXPECT_TRUE(PrintAborted);
  EndPrintJob();
}

// A FIFO whose reader went away is a fault; once a reader is back, Enter
// prints on to it.
TEST_F(SlowPrinter, AFifoIsOpenedAnewForTheRetryAfterItsReaderWent) {
  const fs::path fifo = File("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  UsePrinter(fifo.string());
  OpenOutput();
  PrintAt(0, 0, "a");
  close(reader);
  WaitStep();
  Check([&reader, &fifo] {
    EXPECT_EQ(TextAt(26, 12, 29), " printer nam niet alles aan  ") << ScreenDump();
    reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  });
  Key(key::Enter);
  PrintAt(0, 1, "b");
  EXPECT_FALSE(PrintAborted);
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 4);
  EXPECT_EQ(std::string(got), "\r\n\rb");
  close(reader);
  EndPrintJob();
}

// A setting that names no printer says so at the first print, instead of
// handing the job to nothing.
TEST_F(SlowPrinter, ASettingThatNamesNoPrinterSaysSoAtTheFirstPrint) {
  const struct {
    const char* setting;
    const char* cause;
  } cases[] = {{"", "TARVELOMINDAX_PRINTER is leeg"},
               {"  ", "TARVELOMINDAX_PRINTER is leeg"},
               {"|", "geen opdracht na | ingesteld "},
               {"|  ", "geen opdracht na | ingesteld "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.setting + "'");
    UsePrinter(c.setting);
    OpenOutput();
    WaitStep();
    Check([&c] { EXPECT_EQ(TextAt(26, 12, 29), c.cause) << ScreenDump(); });
    Key(key::Esc);
    PrintAt(0, 0, "x");
    EXPECT_TRUE(PrintAborted);
    EndPrintJob();
    EXPECT_EQ(LastPrintFault() + std::string(29 - LastPrintFault().size(), ' '), c.cause);
  }
}

// Esc and J on a print command: the command gets the end of its input after
// what it took, so that it prints that; only what was not yet sent is dropped.
TEST_F(SlowPrinter, AStoppedJobLeavesTheCommandWhatItTook) {
  UsePrinter("|cat > job.part; mv job.part job");
  OpenOutput();
  PrintAt(0, 1, "sheet one");
  EjectPage();
  Key(key::Esc);
  Type("J");
  PrintAt(0, 1, "sheet two");
  EXPECT_TRUE(PrintAborted);
  EndPrintJob();
  ASSERT_TRUE(appears(File("job"))) << "the command was killed";
  EXPECT_EQ(FileText(File("job")), "\r\n\rsheet one\x0C\r\r\n");
}

}  // namespace

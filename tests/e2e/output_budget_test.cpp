// The terminal output budget of the real program, seen as the kernel sees it:
// the program runs in tmux under strace, and every write(2) to the terminal is
// read back from strace's log with its exact bytes. One screen update must
// leave as one write (tmux or a terminal then never shows half of it), and
// moving the highlight one line in a browse list must stay small.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {
constexpr int kClockRow = 25;       // the status line with the clock (1-based, as in the escape codes)
constexpr long kMoveBudget = 150;   // bytes for moving one line in a list
constexpr int kWaitMs = 8000;

// One write(2) of the program to its terminal (file descriptor 1).
struct TerminalWrite {
  std::string bytes;  // empty for a writev, whose data strace shows otherwise
  long size = 0;      // what the call returned
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The string of a "-xx" log line, every byte as \xHH, from the opening quote on.
std::string decode_hex(const std::string& line, size_t quote) {
  std::string bytes;
  for (size_t at = quote + 1; at + 3 < line.size() && line[at] == '\\' && line[at + 1] == 'x'; at += 4) {
    int hi = hex_digit(line[at + 2]), lo = hex_digit(line[at + 3]);
    if (hi < 0 || lo < 0) break;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

// The call's result: the number after the last " = ", -1 for a failed call.
long result_of(const std::string& line) {
  size_t eq = line.rfind(") = ");
  if (eq == std::string::npos) return -1;
  return std::strtol(line.c_str() + eq + 4, nullptr, 10);
}

// Every successful write to the terminal in strace's log, in order. With -f
// a call another thread interrupts is logged in two parts; its data is in
// the first ("<unfinished ...>"), its result in the second ("resumed").
std::vector<TerminalWrite> terminal_writes(const fs::path& log) {
  std::ifstream in(log);
  std::vector<TerminalWrite> writes;
  std::map<std::string, std::string> unfinished;  // by pid
  std::string line;
  while (std::getline(in, line)) {
    // strace pads the pid to a fixed width: "7670  write(...".
    const size_t space = line.find(' ');
    const size_t from = line.find_first_not_of(' ', space);
    if (from == std::string::npos) continue;
    const std::string pid = line.substr(0, space);
    const std::string call = line.substr(from);
    long size = -1;
    std::string bytes;
    if (call.rfind("write(1, \"", 0) == 0) {
      bytes = decode_hex(call, call.find('"'));
      if (call.find("<unfinished ...>") != std::string::npos) {
        unfinished[pid] = bytes;
        continue;
      }
      size = result_of(call);
    } else if (call.rfind("<... write resumed>", 0) == 0 && unfinished.count(pid)) {
      bytes = unfinished[pid];
      unfinished.erase(pid);
      size = result_of(call);
    } else if (call.rfind("writev(1,", 0) == 0) {
      size = result_of(call);
    }
    if (size > 0) writes.push_back({bytes, size});
  }
  return writes;
}

// The rows (1-based) that the cursor-address codes of a write go to.
std::set<int> rows_addressed(const std::string& bytes) {
  std::set<int> rows;
  for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 2)) {
    size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'H') continue;
    const std::string args = bytes.substr(at + 2, end - at - 2);
    if (args.find(';') != std::string::npos) rows.insert(std::atoi(args.c_str()));
  }
  return rows;
}

// The clock's write of each second: an update goes out row by row from the
// top, so one that starts on the status line changed nothing above it (a
// cursor placed after it is no change of the screen).
bool clock_write(const TerminalWrite& w) {
  return w.bytes.rfind("\x1b[" + std::to_string(kClockRow) + ";", 0) == 0;
}

class OutputBudget : public ::testing::Test {
 protected:
  // The handbook's own data, imported once for the suite.
  static void SetUpTestSuite() {
    if (!TmuxAvailable()) return;
    Base = fs::temp_directory_path() / ("tarvelo-e2e-budget-" + std::to_string(getpid()));
    fs::remove_all(Base);
    fs::create_directories(Base / "db");
    const std::string import = (fs::path(TARVELO_BINARY_DIR) / "tarvelomindax-db").string() + " import '" +
                               (Base / "db").string() + "' '" + TARVELO_SOURCE_DIR + "/data' > /dev/null";
    Imported = std::system(import.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    if (!Base.empty()) fs::remove_all(Base);
  }

  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    int status = -1;
    const std::string probe = tmux_detail::Run(
        {"sh", "-c", "strace -qq -e trace=write -o /dev/null true 2>&1"}, &status);
    ASSERT_NE(status, 127) << "strace is not installed (scripts/common.sh lists it)";
    if (status != 0 && (probe.find("ptrace") != std::string::npos ||
                        probe.find("Operation not permitted") != std::string::npos))
      GTEST_SKIP() << "strace may not trace here (ptrace refused): " << probe;
    ASSERT_EQ(status, 0) << probe;
    ASSERT_TRUE(Imported) << "the handbook data could not be imported into " << Base / "db";

    log_ = Base / "write.log";
    fs::remove(log_);
    const fs::path starter = Base / "traced.sh";
    std::ofstream(starter) << "#!/bin/sh\nexec strace -f -qq -e trace=write,writev -e signal=none -s 1000000 -xx -o '"
                           << log_.string() << "' '" << (fs::path(TARVELO_BINARY_DIR) / "tarvelomindax").string()
                           << "'\n";
    fs::permissions(starter, fs::perms::owner_all);
    std::vector<std::string> env = {"TARVELOMINDAX_DATA=" + (Base / "db").string()};
#ifdef TARVELO_SANITIZED
    env.push_back("ASAN_OPTIONS=detect_leaks=0");  // the leak checker cannot work under a tracer
#endif
    tmux_.Start(starter.string(), Base / "db", env);
    ASSERT_TRUE(tmux_.WaitFor("░░░░")) << tmux_.Screen();
    tmux_.Keys("Enter");
    ASSERT_TRUE(tmux_.WaitFor("Hoofdmenu")) << tmux_.Screen();
  }

  // Waits for the next tick of the clock, so that a key sent now is handled
  // long before the one after; the number of writes so far.
  size_t AfterTick() {
    const size_t from = terminal_writes(log_).size();
    for (int waited = 0; waited < kWaitMs; waited += 10) {
      const auto writes = terminal_writes(log_);
      for (size_t i = from; i < writes.size(); ++i)
        if (clock_write(writes[i])) return writes.size();
      tmux_detail::PauseMs(10);
    }
    ADD_FAILURE() << "the clock did not tick";
    return from;
  }

  // Sends `key` just after a tick of the clock and returns the writes other
  // than the clock's that it caused: those from the key up to the clock's next
  // tick after the first of them (the program is waiting for keys again then).
  std::vector<TerminalWrite> WritesFor(const std::string& key, const std::string& shown) {
    const size_t mark = AfterTick();
    tmux_.Keys(key);
    if (!shown.empty()) {
      EXPECT_TRUE(tmux_.WaitFor(shown)) << key << " did not show " << shown << "\n" << tmux_.Screen();
    }
    for (int waited = 0; waited < kWaitMs; waited += 10) {
      const auto writes = terminal_writes(log_);
      std::vector<TerminalWrite> own;
      for (size_t i = mark; i < writes.size(); ++i) {
        if (!clock_write(writes[i])) {
          own.push_back(writes[i]);
        } else if (!own.empty()) {
          return own;
        }
      }
      tmux_detail::PauseMs(10);
    }
    ADD_FAILURE() << "no update for " << key << " followed by a tick of the clock";
    return {};
  }

  static inline fs::path Base;
  static inline bool Imported = false;
  TmuxSession tmux_;
  fs::path log_;
};

std::string sizes_of(const std::vector<TerminalWrite>& writes) {
  std::ostringstream s;
  for (const auto& w : writes) s << w.size << " ";
  return s.str();
}

// Entering the criteria screen and going back to the main menu redraw
// (nearly) every row; each is one write all the same.
TEST_F(OutputBudget, AWholeScreenRepaintIsOneWrite) {
  struct Case {
    const char* what;
    const char* key;
    const char* shown;
  };
  for (const Case& c : {Case{"Kenmerken from the main menu", "K", "Aan welke criteria"},
                        Case{"back to the main menu", "Escape", "Selectie op"}}) {
    SCOPED_TRACE(c.what);
    const auto writes = WritesFor(c.key, c.shown);
    ASSERT_EQ(writes.size(), 1u) << "writes of " << sizes_of(writes) << "bytes";
    std::printf("%s: one write of %ld bytes\n", c.what, writes[0].size);
    EXPECT_GE(rows_addressed(writes[0].bytes).size(), 20u) << "not a repaint of the whole screen";
  }
}

// Down in the list of all names and in the result list of a selection: the
// highlight leaves one line and lands on the next, in one write.
TEST_F(OutputBudget, MovingOneLineInABrowseListIsOneWriteOfAtMost150Bytes) {
  struct Case {
    const char* list;
    std::vector<std::pair<std::string, std::string>> open;  // keys and what each shows
    const char* title;
  };
  const std::vector<Case> cases = {
      {"Namen", {{"N", "Enter=Selecteer"}}, "HOUTSOORTEN"},
      {"result list of Kenmerken", {{"K", "Aan welke criteria"}, {"F10", "Esc=Hoofdmenu  F10"}}, "GESELECTEERDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    for (const auto& [key, shown] : c.open) {
      tmux_.Keys(key);
      ASSERT_TRUE(tmux_.WaitFor(shown)) << tmux_.Screen();
    }
    for (int i = 0; i < 3; ++i) {
      const auto writes = WritesFor("Down", "");
      ASSERT_EQ(writes.size(), 1u) << "writes of " << sizes_of(writes) << "bytes for one Down";
      std::printf("one line down in the %s: one write of %ld bytes\n", c.list, writes[0].size);
      EXPECT_LE(writes[0].size, kMoveBudget);
      // The line left and the line reached, one below the other.
      const std::set<int> rows = rows_addressed(writes[0].bytes);
      EXPECT_TRUE(rows.size() >= 2 && rows.count(*rows.begin() + 1)) << "not a move of the highlight";
    }
    // Back to the main menu; the next key waits until the list is gone, or
    // the two arrive as one Alt key.
    tmux_.Keys("Escape");
    ASSERT_TRUE(tmux_.WaitForGone(c.title, kWaitMs)) << tmux_.Screen();
  }
}
}  // namespace

// The outermost frame of the program: every way the program ends leaves the
// backend destroyed (the terminal restored) before anything is reported.
#include "platform/run_on_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/halt.h"
#include "platform/headless_backend.h"

namespace {

// Notes its destruction, and what the error stream held at that moment.
class WatchedBackend : public HeadlessBackend {
 public:
  // The three references point at locals of the test, because Run_On_Backend owns the backend and
  // destroys it before the test can look inside. The locals outlive it and keep what it noted.
  WatchedBackend(int& destroyed, std::string& err_at_destruction, const std::ostringstream& err)
      : destroyed_(destroyed), err_at_destruction_(err_at_destruction), err_(err) {}
  ~WatchedBackend() override {
    ++destroyed_;
    // Copies the text instead of keeping the stream, so that a report written later cannot hide
    // that the stream was still empty at this moment.
    err_at_destruction_ = err_.str();
  }

 private:
  int& destroyed_;
  std::string& err_at_destruction_;
  const std::ostringstream& err_;
};

TEST(RunOnBackend, EveryEndRestoresTheBackendBeforeReporting) {
  struct Case {
    const char* name;
    std::function<int()> program;
    int code;
    std::string report;
  };
  // Lambdas that leave without returning a value spell out int, since their bodies give the
  // compiler no return type to deduce.
  const std::vector<Case> cases = {
      {"return", [] { return 0; }, 0, ""},
      {"halt", []() -> int { Halt(0); }, 0, ""},
      {"runtime error", []() -> int { throw std::runtime_error("kapot"); }, 1,
       "tarvelomindax: program fault: kapot\n"},
      {"out of memory", []() -> int { throw std::bad_alloc(); }, 1,
       "tarvelomindax: program fault: std::bad_alloc\n"},
      {"not an exception class", []() -> int { throw 42; }, 1,
       "tarvelomindax: program fault: unknown exception\n"},
  };
  for (const Case& c : cases) {
    // The halt case runs in the same process as the others, so its state is cleared before each
    // case and once more after the loop.
    Reset_Halt();
    std::ostringstream err;
    int destroyed = 0;
    // Starts as a non-empty text, so that a backend that is not destroyed fails the comparison
    // with "" below.
    std::string err_at_destruction = "not destroyed";
    bool installed = false;
    const int code = Run_On_Backend(std::make_unique<WatchedBackend>(destroyed, err_at_destruction, err),
                                    [&] {
                                      // Asked from inside the program, because after
                                      // Run_On_Backend returns the backend must be gone again.
                                      installed = Has_Backend();
                                      return c.program();
                                    },
                                    err);
    EXPECT_TRUE(installed) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(destroyed, 1) << c.name;
    EXPECT_EQ(err_at_destruction, "") << c.name << ": restored before the report";
    EXPECT_EQ(err.str(), c.report) << c.name;
    EXPECT_FALSE(Has_Backend()) << c.name;
  }
  Reset_Halt();
}

}  // namespace

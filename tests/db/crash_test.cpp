// The crash test: a child process changes the database through the table
// layer as the maintenance screens do (species, countries, other names and
// the links between them, one table operation at a time) and is killed with
// SIGKILL at a random moment. The next start must show every operation that
// completed, and the one under way either done or not, and the tool's check
// must be clean. Seeded; the seed is printed. TARVELO_CRASH_ROUNDS and
// TARVELO_CRASH_SEED set a longer run (see the README).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "cli/check.h"
#include "table/engine_halt.h"
#include "db/tables.h"
#include "maintenance_ops.h"
#include "platform/fatal_error.h"
#include "platform/workdir.h"
#include "support/temp_dir.h"

namespace {

using namespace maintenance_ops;

long env(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(CrashTest, KilledAtRandomMomentsNothingIsLostAndTheCheckIsClean) {
  const long rounds = env("TARVELO_CRASH_ROUNDS", 25);
  const unsigned seed = static_cast<unsigned>(env("TARVELO_CRASH_SEED", long(std::random_device{}() % 1000000)));
  std::cout << "crash test: seed " << seed << ", " << rounds << " rounds (TARVELO_CRASH_SEED=" << seed << ")\n";
  TempDir temp("crash_test");
  WorkIn here(temp.Path().string());
  std::mt19937 rng(seed);
  Model model;
  long completed = 0, in_flight_done = 0;
  for (long round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    const unsigned op_seed = static_cast<unsigned>(rng());
    const unsigned kill_after_us = static_cast<unsigned>(rng() % 20000);
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe_fds[0]);
      Reset_Errors();
      InitEngine();
      std::mt19937 ops(op_seed);
      Model mine = model;
      OpenAllTables([] { _exit(3); });
      int32_t ready = 0;
      if (::write(pipe_fds[1], &ready, sizeof ready) != sizeof ready) _exit(5);
      for (int32_t done = 1;; ++done) {
        const Op op = NextOp(mine, ops);
        Perform(op);
        Apply(mine, op);
        if (::write(pipe_fds[1], &done, sizeof done) != sizeof done) _exit(5);
      }
    }
    ::close(pipe_fds[1]);
    int32_t done = 0, n = 0;
    // The kill comes while the child changes the tables, not while it opens them.
    ASSERT_EQ(::read(pipe_fds[0], &n, sizeof n), ssize_t(sizeof n));
    ::usleep(kill_after_us);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, code " << WEXITSTATUS(status);
    while (::read(pipe_fds[0], &n, sizeof n) == sizeof n) done = n;
    ::close(pipe_fds[0]);

    std::mt19937 ops(op_seed);
    for (int32_t i = 0; i < done; ++i) Apply(model, NextOp(model, ops));
    Model with_next = model;
    Apply(with_next, NextOp(with_next, ops));
    Reset_Errors();
    InitEngine();
    std::ostringstream err;
    Model stored;
    ASSERT_TRUE(RunCatchingEngineHalt("start", err, [&] {
      OpenAllTables([] { CloseAllTables(); });
      stored = ReadDatabase();
      CloseAllTables();
    })) << err.str();
    ASSERT_TRUE(stored == model || stored == with_next) << done << " operations completed";
    if (stored == with_next && !(model == with_next)) ++in_flight_done;
    model = stored;
    completed += done;
    std::ostringstream out, check_err;
    ASSERT_EQ(CheckDatabase(".", out, check_err), 0) << out.str();
  }
  std::cout << "crash test: " << completed << " operations in " << rounds << " kills, " << in_flight_done
            << " of them killed after the change was stored; " << model.species.size() << " species, "
            << model.links.size() << " links\n";
}

}  // namespace

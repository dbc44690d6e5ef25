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

long Env(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(CrashTest, KilledAtRandomMomentsNothingIsLostAndTheCheckIsClean) {
  const long rounds = Env("TARVELO_CRASH_ROUNDS", 25);
  const unsigned seed = static_cast<unsigned>(Env("TARVELO_CRASH_SEED", long(std::random_device{}() % 1000000)));
  std::cout << "crash test: seed " << seed << ", " << rounds << " rounds (TARVELO_CRASH_SEED=" << seed << ")\n";
  TempDir temp("crash_test");
  WorkIn here(temp.Path().string());
  std::mt19937 rng(seed);
  Model model;
  long completed = 0, inFlightDone = 0;
  for (long round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    const unsigned opSeed = static_cast<unsigned>(rng());
    const unsigned killAfterUs = static_cast<unsigned>(rng() % 20000);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      Reset_Errors();
      InitEngine();
      std::mt19937 ops(opSeed);
      Model mine = model;
      OpenAllTables([] { _exit(3); });
      int32_t ready = 0;
      if (::write(pipeFds[1], &ready, sizeof ready) != sizeof ready) _exit(5);
      for (int32_t done = 1;; ++done) {
        const Op op = Next_Op(mine, ops);
        Perform(op);
        Apply(mine, op);
        if (::write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(5);
      }
    }
    ::close(pipeFds[1]);
    int32_t done = 0, n = 0;
    // The kill comes while the child changes the tables, not while it opens them.
    ASSERT_EQ(::read(pipeFds[0], &n, sizeof n), ssize_t(sizeof n));
    ::usleep(killAfterUs);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, code " << WEXITSTATUS(status);
    while (::read(pipeFds[0], &n, sizeof n) == sizeof n) done = n;
    ::close(pipeFds[0]);

    std::mt19937 ops(opSeed);
    for (int32_t i = 0; i < done; ++i) Apply(model, Next_Op(model, ops));
    Model withNext = model;
    Apply(withNext, Next_Op(withNext, ops));
    Reset_Errors();
    InitEngine();
    std::ostringstream err;
    Model stored;
    ASSERT_TRUE(Run_Catching_Engine_Halt("start", err, [&] {
      OpenAllTables([] { CloseAllTables(); });
      stored = Read_Database();
      CloseAllTables();
    })) << err.str();
    ASSERT_TRUE(stored == model || stored == withNext) << done << " operations completed";
    if (stored == withNext && !(model == withNext)) ++inFlightDone;
    model = stored;
    completed += done;
    std::ostringstream out, checkErr;
    ASSERT_EQ(Check_Database(".", out, checkErr), 0) << out.str();
  }
  std::cout << "crash test: " << completed << " operations in " << rounds << " kills, " << inFlightDone
            << " of them killed after the change was stored; " << model.Species.size() << " species, "
            << model.Links.size() << " links\n";
}

}  // namespace

// A failing disk under the maintenance operations: the Nth I/O step of a
// session (open, changes, close) fails, for every N. The failure is reported
// as a fatal error naming a database file, the shutdown runs, and the next
// start finds every change made before the failed one (the one under way
// done or not) with the tool's check clean.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "cli/check.h"
#include "db/tables.h"
#include "table/engine_halt.h"
#include "maintenance_ops.h"
#include "platform/faults.h"
#include "platform/fatal_error.h"
#include "platform/workdir.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace maintenance_ops;

namespace {

// After a long run the highest species number is far above the number of
// species; the next one must still fit the five-digit number key.
TEST(MaintenanceOps, ANewSpeciesTakesTheSmallestFreeNumber) {
  struct Case {
    std::set<int32_t> numbers;
    int32_t expected;
  };
  const Case cases[] = {{{}, 1}, {{1, 2, 3}, 4}, {{1, 2, 4}, 3}, {{2, 99999}, 1}, {{1, 99998, 99999}, 2}};
  for (const Case& c : cases) {
    Model m;
    for (int32_t n : c.numbers) m.species[n] = "X";
    std::mt19937 rng(7);
    Op op = NextOp(m, rng);
    while (op.kind != Kind::AddSpecies) op = NextOp(m, rng);
    EXPECT_EQ(op.a, c.expected) << "with " << c.numbers.size() << " species";
    EXPECT_EQ(Key5(op.a).size(), 5u);
  }
}

#ifdef TARVELO_FAULT_INJECTION
constexpr int InitialOps = 120;  // enough species for the first page splits to come in the session
constexpr int SessionOps = 30;
constexpr unsigned Seed = 1322;

TEST(TableFaults, AFailureAtEveryStepOfASessionLosesNothingStoredBefore) {
  TempDir temp("table_faults");
  faults::Skip_Syncs(true);
  const fs::path base = temp.Path() / "base", db = temp.Path() / "db";
  fs::create_directories(base);
  std::mt19937 rng(Seed);
  Model start;
  {
    WorkIn here(base.string());
    InitEngine();
    OpenAllTables([] {});
    for (int i = 0; i < InitialOps; ++i) {
      const Op op = NextOp(start, rng);
      Perform(op);
      Apply(start, op);
    }
    CloseAllTables();
  }
  const std::mt19937 session_rng = rng;
  long steps = 0, reported = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    fs::remove_all(db);
    fs::copy(base, db);
    WorkIn here(db.string());
    Reset_Errors();
    InitEngine();
    std::mt19937 ops = session_rng;
    Model model = start;
    int done = 0;
    Op current{};
    std::ostringstream said;
    faults::Arm(n, n % 3 ? EIO : ENOSPC);
    const bool ran = RunCatchingEngineHalt("sessie", said, [&] {
      OpenAllTables([] { CloseAllTables(); });
      for (; done < SessionOps; ++done) {
        current = NextOp(model, ops);
        Perform(current);
        Apply(model, current);
      }
      CloseAllTables();
    });
    const bool fired = faults::Fired();
    faults::Disarm();
    if (!fired) {
      EXPECT_TRUE(ran) << said.str();
      steps = n - 1;
      break;
    }
    if (!ran) {
      ++reported;
      EXPECT_TRUE(said.str().find(".dta: record") != std::string::npos ||
                  said.str().find(".idx: record") != std::string::npos)
          << said.str();
    }
    Model with_next = model;
    if (!ran && done < SessionOps) Apply(with_next, current);
    Reset_Errors();
    InitEngine();
    Model stored;
    std::ostringstream err;
    ASSERT_TRUE(RunCatchingEngineHalt("start", err, [&] {
      OpenAllTables([] { CloseAllTables(); });
      stored = ReadDatabase();
      CloseAllTables();
    })) << err.str();
    auto show = [](const Model& m) {
      std::ostringstream o;
      o << m.species.size() << " species, " << m.countries.size() << " countries, " << m.others.size() << " names, "
        << m.links.size() << " links";
      for (const auto& [n, name] : m.countries) o << " " << n << "=" << name;
      return o.str();
    };
    ASSERT_TRUE(stored == model || stored == with_next)
        << done << " operations done; " << said.str() << "\nstored " << show(stored) << "\nmodel  " << show(model)
        << "\nnext   " << show(with_next);
    std::ostringstream out, check_err;
    ASSERT_EQ(CheckDatabase(".", out, check_err), 0)
        << out.str() << done << " operations done, the next of kind " << int(current.kind) << " (" << current.a << ", "
        << current.b << ", " << current.text << "); " << said.str();
  }
  faults::Skip_Syncs(false);
  EXPECT_GT(steps, 150);
  std::cout << "table layer: " << steps << " I/O steps in the session, " << reported << " failures reported\n";
}
#endif

}  // namespace

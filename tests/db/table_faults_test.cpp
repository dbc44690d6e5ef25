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
    for (int32_t n : c.numbers) m.Species[n] = "X";
    std::mt19937 rng(7);
    Op op = Next_Op(m, rng);
    while (op.kind != Kind::AddSpecies) op = Next_Op(m, rng);
    EXPECT_EQ(op.a, c.expected) << "with " << c.numbers.size() << " species";
    EXPECT_EQ(Key5(op.a).size(), 5u);
  }
}

#ifdef TARVELO_FAULT_INJECTION
constexpr int Initial_Ops = 120;  // enough species for the first page splits to come in the session
constexpr int Session_Ops = 30;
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
    for (int i = 0; i < Initial_Ops; ++i) {
      const Op op = Next_Op(start, rng);
      Perform(op);
      Apply(start, op);
    }
    CloseAllTables();
  }
  const std::mt19937 sessionRng = rng;
  long steps = 0, reported = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    fs::remove_all(db);
    fs::copy(base, db);
    WorkIn here(db.string());
    Reset_Errors();
    InitEngine();
    std::mt19937 ops = sessionRng;
    Model model = start;
    int done = 0;
    Op current{};
    std::ostringstream said;
    faults::Arm(n, n % 3 ? EIO : ENOSPC);
    const bool ran = Run_Catching_Engine_Halt("sessie", said, [&] {
      OpenAllTables([] { CloseAllTables(); });
      for (; done < Session_Ops; ++done) {
        current = Next_Op(model, ops);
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
    Model withNext = model;
    if (!ran && done < Session_Ops) Apply(withNext, current);
    Reset_Errors();
    InitEngine();
    Model stored;
    std::ostringstream err;
    ASSERT_TRUE(Run_Catching_Engine_Halt("start", err, [&] {
      OpenAllTables([] { CloseAllTables(); });
      stored = Read_Database();
      CloseAllTables();
    })) << err.str();
    auto show = [](const Model& m) {
      std::ostringstream o;
      o << m.Species.size() << " species, " << m.Countries.size() << " countries, " << m.Others.size() << " names, "
        << m.Links.size() << " links";
      for (const auto& [n, name] : m.Countries) o << " " << n << "=" << name;
      return o.str();
    };
    ASSERT_TRUE(stored == model || stored == withNext)
        << done << " operations done; " << said.str() << "\nstored " << show(stored) << "\nmodel  " << show(model)
        << "\nnext   " << show(withNext);
    std::ostringstream out, checkErr;
    ASSERT_EQ(Check_Database(".", out, checkErr), 0)
        << out.str() << done << " operations done, the next of kind " << int(current.kind) << " (" << current.a << ", "
        << current.b << ", " << current.text << "); " << said.str();
  }
  faults::Skip_Syncs(false);
  EXPECT_GT(steps, 150);
  std::cout << "table layer: " << steps << " I/O steps in the session, " << reported << " failures reported\n";
}
#endif

}  // namespace

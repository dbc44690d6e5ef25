// The import's switch is all or nothing: a failure at any I/O step of the
// import (the file layer's fault injection) leaves, after the next start, the
// old database or the new one, never a mix; a move broken off after its mark
// is finished by that start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/check.h"
#include "table/engine_halt.h"
#include "exchange/exchange.h"
#include "db/importmove.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/faults.h"
#include "platform/fatal_error.h"
#include "platform/workdir.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

const Files Old = {
    {"landen.csv", "nummer;naam\n1;Kameroen\n"},
    {"families.csv", "nummer;naam\n1;Ochnaceae\n"},
    {"botanie.csv", "nummer;naam;familie\n1;Lophira alata;Ochnaceae\n"},
    {"synoniemen.csv", "nummer;naam\n1;Bongossi\n"},
    {"soorten.txt", "nummer: 7\nhandelsnaam: Azobé\ngroeigebieden: Kameroen\n\n"},
    {"namen.csv", "soort;type;naam;landen\n7;naam;Bongossi;Kameroen\n7;botanisch;Lophira alata;\n"},
};

// Every table differs from the old one.
const Files New = {
    {"landen.csv", "nummer;naam\n1;Kameroen\n2;Gabon\n"},
    {"families.csv", "nummer;naam\n1;Ochnaceae\n2;Meliaceae\n"},
    {"botanie.csv", "nummer;naam;familie\n1;Lophira alata;Ochnaceae\n2;Khaya ivorensis;Meliaceae\n"},
    {"synoniemen.csv", "nummer;naam\n1;Bongossi\n2;Acajou\n"},
    {"soorten.txt",
     "nummer: 7\nhandelsnaam: Azobé\ngroeigebieden: Kameroen\n\n"
     "nummer: 8\nhandelsnaam: Khaya\ngroeigebieden: Gabon\n\n"},
    {"namen.csv",
     "soort;type;naam;landen\n7;naam;Bongossi;Kameroen\n7;botanisch;Lophira alata;\n"
     "8;naam;Acajou;Gabon\n8;botanisch;Khaya ivorensis;\n"},
};

// Both references pass the check, so being byte for byte one of them is being sound.
// The 17 database files of dir (missing ones as "-").
Files database(const fs::path& dir) {
  Files f;
  for (const std::string& name : WoodDatabaseFiles())
    f[name] = fs::exists(dir / name) ? FileText(dir / name) : "-";
  return f;
}

int import(const fs::path& db, const fs::path& src) {
  ::testing::internal::CaptureStderr();
  const int rc = ImportDatabase(db.string(), src.string());
  ::testing::internal::GetCapturedStderr();
  return rc;
}

// The program's start and end on dir; the fatal error reported, if any.
std::string start_and_stop(const fs::path& dir) {
  WorkIn here(dir.string());
  std::ostringstream err;
  RunCatchingEngineHalt("start", err, [] {
    OpenAllTables([] { CloseAllTables(); });
    CloseAllTables();
  });
  return err.str();
}

class ImportFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Errors();
    InitEngine();
#ifdef TARVELO_FAULT_INJECTION
    faults::Skip_Syncs(true);
#endif
    temp_.emplace("import_faults");
    root_ = temp_->Path();
    WriteFiles(root_ / "old", Old);
    WriteFiles(root_ / "new", New);
    fs::create_directories(root_ / "ref-old");
    fs::create_directories(root_ / "ref-new");
    ASSERT_EQ(import(root_ / "ref-old", root_ / "old"), 0);
    ASSERT_EQ(import(root_ / "ref-new", root_ / "new"), 0);
  }
  void TearDown() override {
#ifdef TARVELO_FAULT_INJECTION
    faults::Disarm();
    faults::Skip_Syncs(false);
#endif
    Reset_Errors();
    temp_.reset();
  }
  // A database directory holding the old database.
  fs::path OldDatabase(const std::string& name) {
    const fs::path db = root_ / name;
    fs::remove_all(db);
    fs::create_directories(db);
    for (const std::string& f : WoodDatabaseFiles()) fs::copy_file(root_ / "ref-old" / f, db / f);
    return db;
  }

  std::optional<TempDir> temp_;
  fs::path root_;
};

TEST_F(ImportFaults, AMoveBrokenOffAfterItsMarkIsFinishedByTheNextStart) {
  const fs::path db = OldDatabase("broken");
  const fs::path work = db / ImportWorkDir;
  fs::create_directories(work);
  const Files fresh = database(root_ / "ref-new");
  // Killed after the mark and the first five renames.
  std::ofstream(db / ImportMoveMark).put('\0');
  int moved = 0;
  for (const auto& [name, bytes] : fresh) std::ofstream(moved++ < 5 ? db / name : work / name, std::ios::binary) << bytes;
  std::ostringstream out, err;
  EXPECT_NE(CheckDatabase(db.string(), out, err), 0);  // the mix shows
  EXPECT_EQ(start_and_stop(db), "");
  EXPECT_EQ(database(db), fresh);
  EXPECT_FALSE(fs::exists(db / ImportMoveMark));
  EXPECT_FALSE(fs::exists(work));
}

TEST_F(ImportFaults, CheckSeesTablesThatDoNotBelongTogether) {
  const fs::path db = OldDatabase("mixed");
  for (const char* name : {"houtnaam.dta", "houtnaam.idx", "houtnr.idx", "selectie.idx", "houtland.dta", "houtland.idx"})
    fs::copy_file(root_ / "ref-new" / name, db / name, fs::copy_options::overwrite_existing);
  std::ostringstream out, err;
  EXPECT_EQ(CheckDatabase(db.string(), out, err), 1);
  EXPECT_NE(out.str().find("houtland.dta: koppeling 8/1/2: naam 2 bestaat niet in Synoniem.dta"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("houtnaam.dta: soort 8: land 2 bestaat niet"), std::string::npos) << out.str();
}

// The import killed with SIGKILL at random moments (20 kills, or
// TARVELO_IMPORT_KILLS): the next start shows the old database or the new one.
TEST_F(ImportFaults, AnImportKilledAtRandomMomentsLeavesTheOldDatabaseOrTheNew) {
#ifdef TARVELO_FAULT_INJECTION
  faults::Skip_Syncs(false);  // the kill may come inside a sync too
#endif
  const Files before = database(root_ / "ref-old"), after = database(root_ / "ref-new");
  const unsigned seed = std::random_device{}() % 1000000;
  std::cout << "import kills: seed " << seed << "\n";
  std::mt19937 rng(seed);
  // The kills fall anywhere in the time a whole import takes.
  const auto started = std::chrono::steady_clock::now();
  import(OldDatabase("timed"), root_ / "new");
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  const unsigned window = static_cast<unsigned>(took.count()) * 3 / 2 + 1;
  std::cout.flush();
  int old_kept = 0, new_in_place = 0;
  const char* asked = std::getenv("TARVELO_IMPORT_KILLS");
  const int rounds = asked ? std::atoi(asked) : 20;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    const fs::path db = OldDatabase("killed");
    const pid_t child = ::fork();
    if (child == 0) {
      InitEngine();
      import(db, root_ / "new");
      _exit(0);
    }
    ::usleep(static_cast<useconds_t>(rng() % window));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Reset_Errors();
    InitEngine();
    EXPECT_EQ(start_and_stop(db), "");
    const Files now = database(db);
    ASSERT_TRUE(now == before || now == after);
    (now == before ? old_kept : new_in_place)++;
  }
  std::cout << "import kills: old kept " << old_kept << ", new in place " << new_in_place << "\n";
}

#ifdef TARVELO_FAULT_INJECTION
TEST_F(ImportFaults, AFailureAtEveryStepLeavesTheOldDatabaseOrTheNew) {
  const Files before = database(root_ / "ref-old"), after = database(root_ / "ref-new");
  for (const char* ref : {"ref-old", "ref-new"}) {
    std::ostringstream out, err;
    ASSERT_EQ(CheckDatabase((root_ / ref).string(), out, err), 0) << out.str();
  }
  long steps = 0;
  int old_kept = 0, new_in_place = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    const fs::path db = OldDatabase("walk");
    InitEngine();
    faults::Arm(n, n % 2 ? EIO : ENOSPC);
    const int rc = import(db, root_ / "new");
    const bool fired = faults::Fired();
    faults::Disarm();
    Reset_Errors();
    if (!fired) {
      EXPECT_EQ(rc, 0);
      steps = n - 1;
      break;
    }
    EXPECT_EQ(start_and_stop(db), "");
    const Files now = database(db);
    ASSERT_TRUE(now == before || now == after);
    if (rc == 0) {
      EXPECT_EQ(now, after);
    }
    (now == before ? old_kept : new_in_place)++;
  }
  EXPECT_GT(steps, 100);
  EXPECT_GT(old_kept, 0);
  EXPECT_GT(new_in_place, 0);
  std::cout << "import: " << steps << " I/O steps, old kept " << old_kept << ", new in place " << new_in_place << "\n";
}
#endif

}  // namespace

// Two programs on one database: the running one holds the database; a second
// start in maintenance mode says so and ends before it writes, one without
// INVOEREN consults a private copy of the handbook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "exchange/exchange.h"

#include "platform/dblock.h"
#include "shell/consult.h"
#include "platform/halt.h"
#include "platform/workdir.h"
#include "support/files.h"
#include "support/scenario.h"
#include "support/temp_dir.h"
#include "ui/keyboard.h"

namespace {

namespace fs = std::filesystem;

TEST(SecondStart, TheRunningProgramHoldsItsDatabase) {
  Scenario s;
  s.Check([] { EXPECT_EQ(DatabaseLock(".").Status(), DatabaseLock::InUse) << "the title window runs unlocked"; })
      .Key(key::Enter)
      .Check([] { EXPECT_EQ(DatabaseLock(".").Status(), DatabaseLock::InUse); })
      .Check([] {
        fs::remove(Lock_File_Name);
        EXPECT_EQ(DatabaseLock(".").Status(), DatabaseLock::InUse) << "the lock went with the lock file";
      })
      .Type("S");
  ASSERT_EQ(s.Run(), 0);
  EXPECT_EQ(DatabaseLock(s.Dir().string()).Status(), DatabaseLock::Held) << "the lock outlived the program";
}

TEST(SecondStart, MaintenanceIsRefusedBeforeAnythingIsWritten) {
  Scenario s;
  s.CopyIn(fs::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF", "Kleuren.Def");
  const auto settings = FileBytes(s.File("Kleuren.Def"));
  const DatabaseLock first(s.Dir().string());  // the program already running there
  ASSERT_EQ(first.Status(), DatabaseLock::Held);
  s.Check([] {
     EXPECT_TRUE(ScreenContains("al in gebruik bij een")) << ScreenDump();
     EXPECT_TRUE(ScreenContains("Sluit eerst het andere programma af.")) << ScreenDump();
     EXPECT_FALSE(ScreenContains("Hoofdmenu"));
   }).Key(key::Enter);
  EXPECT_EQ(s.Run({"INVOEREN"}), 1);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(s.Dir())) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Kleuren.Def"}));
  EXPECT_EQ(FileBytes(s.File("Kleuren.Def")), settings) << "the settings were saved over";
}

// Ctrl-C or a closed terminal during the message ends it the same way, and a
// stop procedure left by an earlier run in this process (one that ended by a
// fatal error) is not run: it would save the settings.
TEST(SecondStart, AStopDuringTheMessageWritesNothing) {
  Scenario s;
  const DatabaseLock first(s.Dir().string());
  bool stale_ran = false;
  Stop_Procedure = [&] { stale_ran = true; };
  s.Check([] { Stop_Requested = 1; }).Wait(100);
  EXPECT_EQ(s.Run({"INVOEREN"}), 1);
  EXPECT_FALSE(stale_ran);
  EXPECT_FALSE(fs::exists(s.File("Kleuren.Def")));
}

using DirectoryBytes = std::map<std::string, std::string>;

// The scenario's printer file ("printer.prn") is the harness's, made by every start.
DirectoryBytes directory_bytes(const fs::path& dir) {
  DirectoryBytes files = DirContents(dir);
  files.erase("printer.prn");
  return files;
}

// The names of files made, removed or changed between two readings.
std::vector<std::string> changed_files(const DirectoryBytes& before, const DirectoryBytes& after) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : after)
    if (!before.count(name) || before.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) names.push_back(name);
  return names;
}

// TMPDIR pointed at an empty directory of the test's own while it lives.
class PrivateTmpdir {
 public:
  PrivateTmpdir() {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", dir_.Path().c_str(), 1);
  }
  ~PrivateTmpdir() {
    if (old_.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", old_.c_str(), 1);
  }
  bool Empty() const { return fs::is_empty(dir_.Path()); }

 private:
  TempDir dir_{"consult_tmp"};
  std::string old_;
};

// A scenario in a directory with the shipped handbook and a colour scheme.
void prepare_handbook(Scenario& s) {
  ASSERT_EQ(ImportDatabase(s.Dir().string(), std::string(TARVELO_SOURCE_DIR) + "/data"), 0);
  s.CopyIn(fs::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF", "Kleuren.Def");
}

// The consulting program selects and stops (which clears the selection and
// saves the settings): all of it in its copy, which is gone at the end; the
// database of the program that holds it stays byte for byte as it was.
TEST(SecondStart, WithoutMaintenanceConsultsAPrivateCopy) {
  PrivateTmpdir tmp;
  Scenario s;
  prepare_handbook(s);
  const DatabaseLock first(s.Dir().string());
  ASSERT_EQ(first.Status(), DatabaseLock::Held);
  const auto before = directory_bytes(s.Dir());
  fs::path inside;
  s.Check([] {
     EXPECT_TRUE(ScreenContains("Het handboek is in gebruik bij een ander programma.")) << ScreenDump();
     EXPECT_TRUE(ScreenContains("zoals het op dit moment is")) << ScreenDump();
   })
      .Key(key::Enter)
      .Key(key::Enter)  // the title window
      .Check([&] {
        EXPECT_TRUE(Row(3).find("Hoofdmenu") != std::string::npos) << ScreenDump();
        inside = fs::current_path();
        EXPECT_NE(fs::canonical(inside), fs::canonical(s.Dir()));
        EXPECT_TRUE(fs::exists(inside / "helptxt.dta")) << "the help texts were not copied";
        EXPECT_TRUE(fs::exists(inside / "Kleuren.Def")) << "the colour scheme was not copied";
        EXPECT_FALSE(tmp.Empty()) << "the copy is not in TMPDIR";
      })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_FALSE(inside.empty());
  EXPECT_FALSE(fs::exists(inside)) << "the private copy was left behind";
  EXPECT_TRUE(tmp.Empty());
  EXPECT_EQ(changed_files(before, directory_bytes(s.Dir())), std::vector<std::string>{})
      << "the held database was changed";
}

// Ctrl-C or a closed terminal during the consulting notice ends the program
// the way Stoppen does, once its copy is open, and the copy goes with it.
TEST(SecondStart, AStopDuringTheConsultingNoticeEndsCleanly) {
  PrivateTmpdir tmp;
  Scenario s;
  prepare_handbook(s);
  const DatabaseLock first(s.Dir().string());
  const auto before = directory_bytes(s.Dir());
  s.Check([] {
     EXPECT_TRUE(ScreenContains("Het handboek is in gebruik")) << ScreenDump();
     Stop_Requested = 1;
   }).Wait(100);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(tmp.Empty()) << "the private copy was left behind";
  EXPECT_EQ(changed_files(before, directory_bytes(s.Dir())), std::vector<std::string>{});
}

// Several programs consult at once beside the one that holds the database.
TEST(SecondStart, TwoConsultAtOnce) {
  Scenario s;
  prepare_handbook(s);
  const DatabaseLock first(s.Dir().string());
  int inner = -1;
  s.Key(key::Enter).Key(key::Enter).Check([&] {
     // A third start there while the second runs: it consults as well.
     const WorkIn there(s.Dir().string());
     DatabaseForRun third(false);
     inner = static_cast<int>(third.Use());
   })
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(inner, static_cast<int>(DatabaseUse::ConsultInUse));
}

// Root writes whatever the modes say; the installed-tree script test covers
// this as an ordinary user.
TEST(SecondStart, AReadOnlyHandbookIsConsulted) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
  Scenario s;
  prepare_handbook(s);
  fs::permissions(s.Dir(), fs::perms::owner_write, fs::perm_options::remove);
  const auto before = directory_bytes(s.Dir());
  s.Check([] { EXPECT_TRUE(ScreenContains("U raadpleegt een eigen kopie")) << ScreenDump(); })
      .Key(key::Enter)
      .Key(key::Enter)
      .Type("S");
  EXPECT_EQ(s.Run(), 0);
  fs::permissions(s.Dir(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(changed_files(before, directory_bytes(s.Dir())), std::vector<std::string>{});
}

}  // namespace

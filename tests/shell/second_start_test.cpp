// Two programs on one database: the running one holds the database, and a
// second start in the same directory says so and ends before it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dblock.h"
#include "platform/halt.h"
#include "support/scenario.h"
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

TEST(SecondStart, IsRefusedBeforeAnythingIsWritten) {
  Scenario s;
  s.CopyIn(fs::path(TARVELO_SOURCE_DIR) / "data" / "KLEUR.DEF", "Kleuren.Def");
  const auto settings = File_Bytes(s.File("Kleuren.Def"));
  const DatabaseLock first(s.Dir().string());  // the program already running there
  ASSERT_EQ(first.Status(), DatabaseLock::Held);
  s.Check([] {
     EXPECT_TRUE(Screen_Contains("al in gebruik bij een")) << Screen_Dump();
     EXPECT_TRUE(Screen_Contains("Sluit eerst het andere programma af.")) << Screen_Dump();
     EXPECT_FALSE(Screen_Contains("Hoofdmenu"));
   }).Key(key::Enter);
  EXPECT_EQ(s.Run(), 1);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(s.Dir())) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Kleuren.Def"}));
  EXPECT_EQ(File_Bytes(s.File("Kleuren.Def")), settings) << "the settings were saved over";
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
  EXPECT_EQ(s.Run(), 1);
  EXPECT_FALSE(stale_ran);
  EXPECT_FALSE(fs::exists(s.File("Kleuren.Def")));
}

}  // namespace

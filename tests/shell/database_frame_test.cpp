// Start-up and shutdown with the wood database: the files made on an empty
// start, indexes rebuilt before the main menu, and the fatal-error path.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/check.h"
#include "exchange/exchange.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "shell/commands.h"
#include "shell/foreign_file.h"
#include "support/scenario.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace {

// The spelling matters: the first test compares these names letter by letter with the DataFile
// names in WoodTables.
const char* const DataFiles[] = {"houtnaam.dta", "houtland.dta", "Synoniem.dta",
                                  "Botanie.dta",  "Landen.dta",   "Familie.dta"};
const char* const IndexFiles[] = {"houtnaam.idx", "houtnr.idx",   "selectie.idx", "houtland.idx",
                                   "Synoniem.idx", "Synoninr.idx", "Botanie.idx",  "Botaninr.idx",
                                   "Landen.idx",   "Landennr.idx", "Familie.idx"};

// The steps queued on the scenario are played by Run in order: Enter closes the title window and S
// chooses the stop item of the main menu.
TEST(DatabaseFrame, EmptyStartLeavesSixDataAndElevenIndexFiles) {
  Scenario s;
  s.Key(key::Enter).Type("S");
  ASSERT_EQ(s.Run(), 0);
  for (const char* f : DataFiles) {
    // This must stop the test on failure, because file_size throws for a file that does not exist.
    ASSERT_TRUE(std::filesystem::exists(s.File(f))) << f;
    const TableDef* def = nullptr;
    for (const auto& t : WoodTables())
      if (t.DataFile == f) def = &t;
    ASSERT_NE(def, nullptr) << f;
    // An empty table is exactly one record long, the header. A single data record would already
    // double the size.
    EXPECT_EQ(std::filesystem::file_size(s.File(f)), def->RecordSize) << f << ": one header record";
  }
  for (const char* f : IndexFiles) EXPECT_TRUE(std::filesystem::exists(s.File(f))) << f;
}

TEST(DatabaseFrame, MissingIndexesAreBuiltBeforeTheMainMenu) {
  Scenario s;
  s.Key(key::Enter).Type("S");
  ASSERT_EQ(s.Run(), 0);
  for (const char* f : IndexFiles) std::filesystem::remove(s.File(f));
  std::filesystem::rename(s.File("houtnaam.dta"), s.File("HOUTNAAM.DTA"));
  for (const char* f : DataFiles)
    if (std::string(f) != "houtnaam.dta") std::filesystem::remove(s.File(f));

  // The second start gets a directory of its own holding nothing but the renamed file, so an index
  // found there can only come from this run.
  Scenario again;
  std::filesystem::copy_file(s.File("HOUTNAAM.DTA"), again.File("HOUTNAAM.DTA"));
  // Queued before the first key, so it runs while the title window is still up. That is what
  // proves the indexes exist before the main menu.
  again.Check([&again] {
         for (const char* f : {"houtnaam.idx", "houtnr.idx", "selectie.idx"})
           EXPECT_TRUE(std::filesystem::exists(again.File(f))) << f;
       })
      .Key(key::Enter)
      .Type("S");
  ASSERT_EQ(again.Run(), 0);
  // This needs a file system that tells upper from lower case; elsewhere both spellings would name
  // the same file.
  EXPECT_FALSE(std::filesystem::exists(again.File("houtnaam.dta"))) << "the old spelling is opened, not duplicated";
}

TEST(DatabaseFrame, WrongRecordSizeShowsTheErrorBoxAndEndsCleanly) {
  Scenario s;
  // The name has no directory, so the file lands in the current one. The scenario must therefore
  // exist before this call.
  MakeForeignDataFile("houtnaam.dta", 100, 3);
  s.Check([] {
     EXPECT_TRUE(ScreenContains("Plaats 1 : Fout (1003)")) << ScreenDump();
     EXPECT_TRUE(ScreenContains("Bestand gemaakt met andere rekord-lengte"));
     EXPECT_TRUE(ScreenContains("Bestand houtnaam.dta   Record "));
   })
      .Key(key::Enter);
  // No S is typed: the Enter that closes the box is the last key, and the program must end by
  // itself with code 0.
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(std::filesystem::exists(s.File("Kleuren.Def")));
  EXPECT_EQ(Row(12), std::string(80, ' '));
}

TEST(DatabaseFrame, MenuErrorShowsTheBoxThenShutsDown) {
  Scenario s;
  // A command that runs a menu without active items: menu error 3.
  s.Key(key::Enter)
      .Check([] {
        // Replaced from inside the run, after start-up and before K is typed, so that K reaches
        // this handler.
        SetCommand(cmd::Characteristics, [] {
          MenuRec empty;
          Create_Menu(empty, "Leeg", 0, 0, 0);
          Add_Menu_Item(empty, "-", false, 0, 0, nullptr);
          Run_Menu(empty);
        });
      })
      .Type("K")
      .Check([] {
        EXPECT_TRUE(ScreenContains("Plaats 2.")) << ScreenDump();
        EXPECT_TRUE(ScreenContains("Geen actieve keuzes bij menu"));
      })
      .Key(key::Esc);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(std::filesystem::exists(s.File("houtnaam.idx")));
  EXPECT_TRUE(std::filesystem::exists(s.File("Kleuren.Def")));
}

TEST(DatabaseFrame, ShippedDataOpensAndStaysSound) {
  Scenario s;
  ASSERT_EQ(ImportDatabase(s.Dir().string(), std::string(TARVELO_SOURCE_DIR) + "/data"), 0);
  {
    // Checking before the run separates a bad import from damage done by opening and closing the
    // tables.
    std::ostringstream out, err;
    ASSERT_EQ(CheckDatabase(s.Dir().string(), out, err), 0) << "after import:\n" << out.str();
  }
  // Counted from within the run, while the program has the table open.
  s.Key(key::Enter).Check([] { EXPECT_EQ(LiveRecords(houtnaam), 294); }).Type("S");
  ASSERT_EQ(s.Run(), 0);
  std::ostringstream out, err;
  EXPECT_EQ(CheckDatabase(s.Dir().string(), out, err), 0) << out.str();
}

}  // namespace

// "Systeem informatie" and "Bestanden reorganiseren" on the shipped database.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/check.h"
#include "exchange/exchange.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/system_figures.h"
#include "print/printers.h"
#include "shell/help_table.h"
#include "shell/reorganise.h"
#include "shell/sysinfo.h"
#include "shell/system_tables.h"
#include "support/scenario.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

const std::string Shipped = std::string(TARVELO_SOURCE_DIR) + "/data";

// Replaces the measured figures for its lifetime.
class FakeFigures {
 public:
  // The lambda holds its own copy of f, so the figures stay valid for as long as System_Figures
  // keeps the function.
  explicit FakeFigures(SystemFigures f) { System_Figures = [f] { return f; }; }
  // Puts back Measure_System itself, not whatever was set before, so two of these must not be
  // nested.
  ~FakeFigures() { System_Figures = Measure_System; }
};

// Deletes the first record (in index 1 order) of each table given; gives
// the live records of each afterwards, the deleted ones not counted.
std::vector<int32_t> delete_first(std::initializer_list<DbTable*> tables) {
  // Works on the tables in the current directory, which the Scenario of the caller has already
  // entered.
  InitEngine();
  OpenAllTables([] {});
  std::vector<int32_t> live;
  for (DbTable* t : tables) {
    const int32_t before = LiveRecords(*t);
    // TableDelete is given no key: it removes the record that TableFirst has just reached.
    TableFirst(*t, 1);
    EXPECT_TRUE(Found);
    TableDelete(*t);
    live.push_back(LiveRecords(*t));
    EXPECT_EQ(live.back(), before - 1);
    // With 10 live records before, 9 are live now and RecordCount still gives 11.
    EXPECT_EQ(RecordCount(*t), before + 1) << "the deleted record stays in the file";
  }
  // Closed again before the program under test opens the same files.
  CloseAllTables();
  return live;
}

TEST(SystemInformation, CountsLiveRecordsAndShowsTheInjectedFigures) {
  Scenario s;
  ASSERT_EQ(ImportDatabase(s.Dir().string(), Shipped), 0);
  // A window that showed RecordCount instead of the live records would now be off by two.
  const std::vector<int32_t> live = delete_first({&houtnaam, &Landen});
  FakeFigures figures({1457664, 1499, 6, 1, 123456});
  s.Key(key::Enter)
      .Type("IS")
      .Check([&live] {
        EXPECT_EQ(TextAt(51, 10, 18), "SYSTEEM INFORMATIE") << ScreenDump();
        EXPECT_EQ(TextAt(42, 11, 32), "Aantal handelsnamen     :  " + NumStr(live[0], 5));
        EXPECT_EQ(TextAt(42, 14, 32), "Aantal landen           :  " + NumStr(live[1], 5));
        EXPECT_EQ(TextAt(42, 16, 27), "Aantal helpregels       :  ");
        // The label takes 27 columns from 42 on, so the number starts at 42 + 27 = 69. The shipped
        // handbook sets the exact count, hence only a lower bound.
        EXPECT_GT(std::stoi(TextAt(69, 16, 5)), 100);
        EXPECT_EQ(TextAt(42, 17, 32), "Aantal printers         :      3") << "the shipped definitions";
        EXPECT_EQ(TextAt(42, 18, 35), "Totale ruimte op disk   :   1458 KB");
        EXPECT_EQ(TextAt(42, 19, 35), "Beschikbaar op disk     :      1 KB");
        EXPECT_EQ(TextAt(42, 20, 32), "Dit is DOS-versie       :   6. 1");
        EXPECT_EQ(TextAt(42, 21, 34), "Beschikbaar geheugen    : 123456 B");
        EXPECT_EQ(TextAt(51, 23, 20), "Druk op een toets...");
        EXPECT_EQ(CharAt(78, 18), 0xBA) << "the right border stays";
      })
      .Type("x")
      .Check([] {
        EXPECT_EQ(Last_Key, 'x');
        EXPECT_FALSE(ScreenContains("SYSTEEM INFORMATIE"));
        EXPECT_TRUE(ScreenContains("Instellingen")) << "back in the menu";
      })
      .Keys({key::Esc, key::Esc})
      .Type("S");
  // The steps above are only queued; the checks run inside this call, so live and figures must
  // still exist here.
  EXPECT_EQ(s.Run(), 0);
}

struct FigureCase {
  uint64_t bytes;
  // first is the smallest unit tried (0 for B, 1 for KB), width the least width of the number,
  // filled with spaces on the left, and room the most characters the whole text may take.
  int first, width, room;
  const char* shown;
};

class SizedFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(SizedFigures, RoundsToTheNearestAndTakesALargerUnitWhenTooWide) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(SizedFigure(c.bytes, c.first, c.width, c.room), c.shown);
}

// Units go up by 1000 and a half rounds up: 499 gives 0 KB, 500 gives 1 KB. 999999499 rounds to
// "999999 KB", nine characters, which just fits; one byte more would give "1000000 KB", ten
// characters, so it becomes 1000 MB.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizedFigures,
    ::testing::Values(FigureCase{1457664, 1, 5, 9, " 1458 KB"}, FigureCase{499, 1, 5, 9, "    0 KB"},
                      FigureCase{500, 1, 5, 9, "    1 KB"}, FigureCase{999999499, 1, 5, 9, "999999 KB"},
                      FigureCase{999999500, 1, 5, 9, " 1000 MB"},
                      FigureCase{2000000000000, 1, 5, 9, " 2000 GB"},
                      FigureCase{123456, 0, 7, 11, " 123456 B"}, FigureCase{999999999, 0, 7, 11, "999999999 B"},
                      FigureCase{24460861440, 0, 7, 11, "24460861 KB"}));

// A console that keeps the name shown at (60,21) each time the screen goes out.
class NameRecorder : public HeadlessBackend {
 public:
  std::vector<std::string> names;
  void Present() override {
    HeadlessBackend::Present();
    // The label fills columns 10 to 58 of row 21, with the name from 60 on. Each Present with the
    // label on the screen adds an entry, so a file sent out twice would be listed twice.
    if (TextAt(10, 21, 49) == "Reorganiseren van de bestanden. Moment A.U.B. -->")
      names.push_back(TextAt(60, 21, 13));
  }
};

class Reorganise : public ToolkitTest {};

TEST_F(Reorganise, ShowsEachDataFileAndLeavesSoundIndexes) {
  NameRecorder recorder;
  Set_Backend(&recorder);
  // Enters the directory, so that the tables opened by name below are the ones imported there.
  TempDir dir("reorganise", true);
  ASSERT_EQ(ImportDatabase(dir.Path().string(), Shipped), 0);
  InitEngine();
  OpenAllTables([] {});
  // Renamed behind the indexes' back: houtnaam.idx still holds the old key.
  GetRec(houtnaam.Data, 1, &Species);
  Species.TradeName = "Anders";
  PutRec(houtnaam.Data, 1, &Species);
  CloseAllTables();
  std::ostringstream out, err;
  // Proves that the check sees the damage; without this the clean result after reorganising would
  // mean nothing.
  ASSERT_EQ(CheckDatabase(dir.Path().string(), out, err), 1) << "the fixture must spoil the indexes";

  InitEngine();
  OpenAllTables([] {});
  // The help table is opened here but the printer table is not, and TX_Print.dta is still expected
  // among the names.
  OpenHelpTable();
  ReorganiseFiles();
  EXPECT_EQ(Window_Count(), 0);
  CloseHelpTable();
  CloseAllTables();

  // Column 72 is the last inside the window: a shorter name leaves nothing behind.
  EXPECT_EQ(recorder.names,
            (std::vector<std::string>{"houtnaam.dta ", "houtland.dta ", "Synoniem.dta ", "Botanie.dta  ",
                                      "Landen.dta   ", "Familie.dta  ", "helptxt.dta  ", "TX_Print.dta "}));
  // Drops the report of the first check, so that a failure message shows only what is wrong after
  // reorganising.
  out.str("");
  EXPECT_EQ(CheckDatabase(dir.Path().string(), out, err), 0) << out.str();
  Set_Backend(nullptr);
}

// The printer table is used where the printing subsystem holds it, never
// opened a second time beside it, and opened here only when nobody holds it.
class PrinterTableHolder : public ToolkitTest {};

TEST_F(PrinterTableHolder, DecidesWhichTableIsUsed) {
  TempDir dir("printer_holder", true);
  InitEngine();
  OpenAllTables([] {});
  OpenHelpTable();
  // Whether the table is open must be read while the SystemTables object still exists. The pointer
  // outlives that object, so the expectations below only compare it.
  auto printer_entry = [] {
    const SystemTables tables;
    EXPECT_EQ(tables.Tables().size(), 8u);
    const SystemTables::Entry e = tables.Tables().back();
    EXPECT_EQ(e.Def, &PrinterTableDef());
    return std::make_pair(e.Table, e.Table && e.Table->IsOpen);
  };
  OpenPrinterTable();
  EXPECT_EQ(printer_entry(), std::make_pair(&TX_Print, true)) << "held by the printing subsystem";
  // Leaves TX_Print closed, so that the second look finds the printer table held by nobody.
  ClosePrinters();
  const auto own = printer_entry();
  EXPECT_TRUE(own.second) << "held by nobody: opened for the while";
  EXPECT_NE(own.first, &TX_Print);
  EXPECT_FALSE(TX_Print.IsOpen) << "the subsystem's own table stays closed";
  {
    const SystemTables tables;
    EXPECT_EQ(tables.Tables()[0].Table, &houtnaam);
    EXPECT_EQ(tables.Tables()[6].Table, &helptxt) << "the tables the program holds are used as they are";
  }
  CloseHelpTable();
  CloseAllTables();
}

}  // namespace

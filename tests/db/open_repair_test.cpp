// Opening a database whose files a killed program or a hostile hand left
// behind: indexes that do not agree with their data files are rebuilt at
// open without a word, a data file cut short is reported, and a table that
// was not closed gets its free chain and indexes back in step.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli/rebuild.h"
#include "db/tables.h"
#include "table/engine_halt.h"
#include "exchange/exchange.h"
#include "table/openmark.h"
#include "db_fixture.h"
#include "engine/indexfile.h"
#include "engine/fileheader.h"
#include "engine/le.h"
#include "engine/page.h"
#include "platform/workdir.h"

namespace fs = std::filesystem;

namespace {

constexpr int SpeciesCount = 100;

class OpenRepair : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    OpenAllTables([] {});
    for (int n = 1; n <= SpeciesCount; ++n) Add(houtnaam, Species, MakeSpecies(n, "Soort " + std::to_string(n)));
    CloseAllTables();
  }

  // Opens every table as the program does at start and closes them again;
  // the fatal error reported on the way, if any.
  static std::string OpenAndShutDown(const std::string& dir, const std::function<void()>& between = [] {}) {
    WorkIn here(dir);
    std::ostringstream err;
    RunCatchingEngineHalt("start", err, [&] {
      OpenAllTables([] { CloseAllTables(); });
      between();
      CloseAllTables();
    });
    return err.str();
  }

  // The species numbers found by stepping through houtnr.idx.
  static std::vector<int32_t> NumbersByIndex(const std::string& dir) {
    WorkIn here(dir);
    std::vector<int32_t> numbers;
    OpenAllTables([] {});
    for (TableFirst(houtnaam, 2); Found; TableNext(houtnaam, 2)) numbers.push_back(Species.Number);
    CloseAllTables();
    return numbers;
  }
};

// Twelve pages of 64 entries whose every child link is the next page: within
// the depth limit, but with 65^11 paths a walk that does not notice a page
// seen twice never ends.
std::vector<uint8_t> chained_pages(int key_length) {
  const size_t p = PageSize(key_length);
  std::vector<uint8_t> bytes(13 * p, 0);
  EncodeHeader(bytes.data(), {-1, 0, 1, static_cast<uint16_t>(p)});
  for (int32_t page = 1; page <= 12; ++page) {
    PageView v(&bytes[page * p], key_length);
    const int32_t child = page < 12 ? page + 1 : 0;
    v.SetCount(PageEntries);
    v.SetLeft(child);
    for (int i = 1; i <= PageEntries; ++i) MakeEntry(v.Entry(i), i, child, std::string(1, char('A' + i % 26)), key_length);
  }
  return bytes;
}

TEST_F(OpenRepair, IndexesThatDisagreeWithTheirDataAreRebuiltWithoutAWord) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(const std::string& path)> damage;
  };
  const Case cases[] = {
      {"empty file (killed before the header)", "houtnr.idx", [](const std::string& p) { WriteBytes(p, {}); }},
      {"header only (killed during the build)", "houtnr.idx",
       [](const std::string& p) {
         std::vector<uint8_t> b = ReadBytes(p);
         b.resize(PageSize(5));
         PutI32(&b[8], 0);
         WriteBytes(p, b);
       }},
      {"an entry short", "houtnr.idx",
       [](const std::string& p) {
         IndexFile x;
         OpenIndex(x, p, 5, true);
         int32_t r = 10;
         std::string k = "   10";
         DeleteKey(x, r, k);
         CloseIndex(x);
       }},
      {"a page lost from the tree", "houtnaam.idx",
       [](const std::string& p) {
         std::vector<uint8_t> b = ReadBytes(p);
         b.resize(b.size() + PageSize(5), 0);
         WriteBytes(p, b);
       }},
      {"pages chained twelve deep", "houtnaam.idx", [](const std::string& p) { WriteBytes(p, chained_pages(5)); }},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = Copy("case" + std::to_string(i++));
    c.damage(dir + "/" + c.file);
    ASSERT_FALSE(Problems(dir).empty());
    EXPECT_EQ(OpenAndShutDown(dir), "");
    EXPECT_EQ(Problems(dir), std::vector<std::string>{});
    EXPECT_EQ(NumbersByIndex(dir).size(), size_t(SpeciesCount));
  }
}

TEST_F(OpenRepair, DataFileCutShortIsReportedAtOpenAndExportKeepsTheIntactRecords) {
  const std::string dir = Copy("cut");
  const std::string data = dir + "/houtnaam.dta";
  std::vector<uint8_t> bytes = ReadBytes(data);
  bytes.resize(bytes.size() / 2);
  WriteBytes(data, bytes);
  const std::string said = OpenAndShutDown(dir);
  EXPECT_NE(said.find("houtnaam.dta"), std::string::npos) << said;
  EXPECT_NE(said.find("code 100"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(data), bytes);

  const fs::path src = dir_ / "saved";
  ::testing::internal::CaptureStderr();
  ExportDatabase(dir, src.string());
  ::testing::internal::GetCapturedStderr();
  std::ifstream in(src / "soorten.txt");
  int saved = 0;
  for (std::string line; std::getline(in, line);) saved += line.rfind("nummer:", 0) == 0;
  EXPECT_EQ(saved, int(bytes.size() / sizeof(SpeciesRec)) - 1);
}

TEST_F(OpenRepair, FreeChainNamingRecordsPastTheEndIsACutShortFile) {
  const std::string dir = Copy("chain");
  {
    WorkIn here(dir);
    OpenAllTables([] {});
    TableFirst(houtnaam, 0);
    for (int n = 0; n < 60; ++n) TableNext(houtnaam, 0);
    TableDelete(houtnaam);
    CloseAllTables();
  }
  const std::string data = dir + "/houtnaam.dta";
  std::vector<uint8_t> bytes = ReadBytes(data);
  bytes.resize(40 * sizeof(SpeciesRec));
  WriteBytes(data, bytes);
  EXPECT_NE(OpenAndShutDown(dir).find("houtnaam.dta: record 40: code 100"), std::string::npos);
}

// A program killed after changes: pages still in the cache never reached the
// index files and the headers are those of the last flush.
TEST_F(OpenRepair, TablesNotClosedAreBroughtBackInStep) {
  const std::string dir = Copy("killed");
  {
    WorkIn here(dir);
    OpenAllTables([] {});
    TableSearch(houtnaam, 2, "   20");
    ASSERT_TRUE(Found);
    Species.TradeName = "Anders";
    TableUpdate(houtnaam);
    TableSearch(houtnaam, 2, "   30");
    TableDelete(houtnaam);
    EXPECT_TRUE(fs::exists(OpenMarkName("houtnaam.dta")));
    // The program stops here: every handle is dropped unwritten.
    for (DbTable* t : WoodTableList()) {
      t->Indexes.clear();
      t->IndexCount = 0;
      t->Data = DataFile();
      t->IsOpen = false;
    }
  }
  ASSERT_FALSE(Problems(dir).empty());
  EXPECT_EQ(OpenAndShutDown(dir), "");
  EXPECT_EQ(Problems(dir), std::vector<std::string>{});
  EXPECT_EQ(NumbersByIndex(dir).size(), size_t(SpeciesCount - 1));
  EXPECT_FALSE(fs::exists(fs::path(dir) / "houtnaam.opn"));
}

// A torn append leaves part of a record at the end of the data file: the
// next open of a table that was not closed cuts it back, and so does
// rebuild for one that was; check names it until then.
TEST_F(OpenRepair, APartialTrailingRecordIsCutBackKeepingEveryWholeRecord) {
  struct Case {
    const char* what;
    size_t fragment;
    bool marked;  // the open mark of the table is there
  };
  const Case cases[] = {{"one byte, at open", 1, true},
                        {"48 bytes, at open", 48, true},
                        {"all but one byte, at open", sizeof(SpeciesRec) - 1, true},
                        {"128 bytes, by rebuild", 128, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = Copy("torn" + std::to_string(c.fragment));
    const fs::path data = fs::path(dir) / "houtnaam.dta";
    const auto whole = fs::file_size(data);
    { std::ofstream(data, std::ios::binary | std::ios::app) << std::string(c.fragment, '\xAB'); }
    const std::string named = "houtnaam.dta: eindigt in een onvolledig record van " + std::to_string(c.fragment) + " bytes";
    ASSERT_EQ(Problems(dir), std::vector<std::string>{named});
    if (c.marked) {
      PlaceOpenMark(data.string());
    } else {
      EXPECT_EQ(OpenAndShutDown(dir), "");
      EXPECT_EQ(Problems(dir), std::vector<std::string>{named}) << "an unmarked open cut a file it need not touch";
      std::ostringstream out, err;
      ASSERT_EQ(RebuildDatabase(dir, out, err), 0) << err.str();
    }
    EXPECT_EQ(OpenAndShutDown(dir), "");
    EXPECT_EQ(fs::file_size(data), whole);
    EXPECT_EQ(Problems(dir), std::vector<std::string>{});
    EXPECT_EQ(NumbersByIndex(dir).size(), size_t(SpeciesCount));
  }
}

// Only a change needs the mark, so a session that only reads syncs nothing
// and, killed, leaves nothing to rebuild.
TEST_F(OpenRepair, MarkIsPlacedAtTheFirstChangeOnly) {
  const std::string dir = Copy("marks");
  WorkIn here(dir);
  auto marks = [&dir] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".opn";
    return n;
  };
  OpenAllTables([] {});
  TableSearch(houtnaam, 2, "   20");
  ASSERT_TRUE(Found);
  for (TableFirst(houtnaam, 1); Found; TableNext(houtnaam, 1)) {
  }
  EXPECT_EQ(marks(), 0);
  TableSearch(houtnaam, 2, "   20");
  Species.Selected = 1;
  TableUpdate(houtnaam);
  EXPECT_TRUE(fs::exists(OpenMarkName("houtnaam.dta")));
  EXPECT_EQ(marks(), 1);
  CloseAllTables();
  EXPECT_EQ(marks(), 0);
}

}  // namespace

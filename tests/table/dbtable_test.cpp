// The table access layer on a table with the species layout and its three
// indexes (1 trade name, 2 number, 3 selection flag + number).
#include <filesystem>

#include "table/dbtable.h"
#include "cli/check.h"
#include "db/db_fixture.h"

namespace {

// Index 0, as in Walk(0) below, is none of these: it walks the data file in physical order.
constexpr int ByName = 1, ByNumber = 2, BySelection = 3;

// One table with its record buffer. Open ties rec_ to t_, so a step or search that succeeds leaves
// its record in rec_, and Add and TableUpdate write from the same buffer.
class TableLayer : public DbTest {
 protected:
  // Some tests have already closed t_ when this runs, so TableClose has to accept a closed table.
  // The table goes before the base fixture is torn down.
  void TearDown() override {
    TableClose(t_);
    DbTest::TearDown();
  }
  void Open() { OpenCatalogueTable(t_, WoodTables()[0], &rec_); }
  void Reopen() {
    TableClose(t_);
    Open();
  }
  void Add(int32_t number, const std::string& name, bool selected = false) {
    // The qualifier is needed: this Add hides the base class function of the same name.
    DbTest::Add(t_, rec_, MakeSpecies(number, name, selected));
  }
  // The numbers met walking the whole table forward in the given order.
  std::vector<int32_t> Walk(int index) {
    std::vector<int32_t> numbers;
    // Found is a program-wide result that each step sets again. The walk ends on the first step
    // that fails, so Found is false afterwards and the table stands wherever that failed step left
    // it.
    for (TableFirst(t_, index); Found; TableNext(t_, index)) numbers.push_back(rec_.Number);
    return numbers;
  }
  void FindNumber(int32_t number) {
    TableSearch(t_, ByNumber, NumStr5(number));
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(Found) << number;
  }
  static std::string NumStr5(int32_t n) {
    std::string s = std::to_string(n);
    // The number must have at most five characters, sign included, because the fill length is an
    // unsigned subtraction. 12 gives three spaces and "12", which makes text order equal number
    // order.
    return std::string(5 - s.size(), ' ') + s;
  }

  DbTable t_;
  SpeciesRec rec_{};
};

TEST_F(TableLayer, MissingIndexIsBuiltFromTheLiveRecords) {
  Open();
  EXPECT_TRUE(Walk(ByNumber).empty()) << "a new data file gives empty indexes";
  Add(3, "Eiken");
  Add(1, "Beuken");
  Add(2, "Essen");
  FindNumber(1);
  TableDelete(t_);
  TableClose(t_);
  // The table is closed at this point, so the next Open has to build the index from the data file
  // alone. Record 1 is still there but marked deleted, and must not get a key.
  std::filesystem::remove("houtnr.idx");
  Open();
  EXPECT_TRUE(std::filesystem::exists("houtnr.idx"));
  EXPECT_EQ(Walk(ByNumber), (std::vector<int32_t>{2, 3}));
  TableClose(t_);
  // CheckTable gets the directory and the table description, not t_, so the table is closed first.
  // An empty result means it found nothing to report.
  EXPECT_TRUE(CheckTable(".", WoodTables()[0]).empty());
}

TEST_F(TableLayer, PhysicalOrderPassesDeletedRecordsAndStaysOnTheLastRecordNumber) {
  Open();
  for (int n = 1; n <= 4; ++n) Add(n * 10, "Naam");
  for (int32_t n : {20, 40}) {
    FindNumber(n);
    TableDelete(t_);
  }
  // Records 1 to 4 hold 10, 20, 30 and 40, with 2 and 4 deleted. The walk gives 1, passes 2, gives
  // 3, then reads 4 and finds no live record after it. TablePrev therefore starts from 4 and
  // reaches 3.
  EXPECT_EQ(Walk(0), (std::vector<int32_t>{10, 30}));
  EXPECT_FALSE(Found);
  EXPECT_EQ(t_.CurrentRecord, 4) << "the last record number of the file";
  EXPECT_TRUE(TableIsDeleted(t_)) << "the buffer holds the deleted record read last";
  TablePrev(t_, 0);
  ASSERT_TRUE(Found);
  EXPECT_EQ(rec_.Number, 30);
}

// A step that fails at either end leaves the position on the end entry, not beyond it. After the
// failed step past 3, going back gives 2 and not 3 again; after the failed step before 1, going on
// gives 2.
TEST_F(TableLayer, StepPastTheEndOfAnIndexThenBackGivesTheEntryBeforeTheLast) {
  Open();
  for (int32_t n : {3, 1, 2}) Add(n, "Naam");
  EXPECT_EQ(Walk(ByNumber), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(rec_.Number, 3);
  EXPECT_EQ(t_.CurrentKey, "    3");
  TablePrev(t_, ByNumber);
  ASSERT_TRUE(Found);
  EXPECT_EQ(rec_.Number, 2);
  // And the mirror image at the front.
  TableFirst(t_, ByNumber);
  TablePrev(t_, ByNumber);
  EXPECT_FALSE(Found);
  TableNext(t_, ByNumber);
  ASSERT_TRUE(Found);
  EXPECT_EQ(rec_.Number, 2);
}

// Selection keys are the flag followed by the number in five places. In index order they are "0
// 1", "0    3", "0    6", "1    2", "1    4", "1    5", so the prefix "1" covers the last three
// entries.
TEST_F(TableLayer, PrefixFilterKeepsSearchAndStepsWithinThePrefix) {
  Open();
  for (int n = 1; n <= 6; ++n) Add(n, "Naam", n == 2 || n == 4 || n == 5);
  t_.KeyPrefix = "1";
  TableSearch(t_, BySelection, "1");
  ASSERT_TRUE(Found);
  EXPECT_EQ(rec_.Number, 2);
  std::vector<int32_t> walked{rec_.Number};
  for (TableNext(t_, BySelection); Found; TableNext(t_, BySelection)) walked.push_back(rec_.Number);
  EXPECT_EQ(walked, (std::vector<int32_t>{2, 4, 5}));
  EXPECT_EQ(rec_.Number, 5) << "the last selected record is in the buffer again";
  TablePrev(t_, BySelection);
  ASSERT_TRUE(Found);
  EXPECT_EQ(rec_.Number, 4);

  TableSearch(t_, BySelection, "1    2");
  // The entry before "1    2" is "0    6", which lacks the prefix. The step fails and record 2 is
  // put back in the buffer.
  TablePrev(t_, BySelection);
  EXPECT_FALSE(Found);
  EXPECT_EQ(rec_.Number, 2) << "going back before the first selected record";

  struct Case {
    std::string text;
    bool found;
  };
  // The empty text and "0" both fit the first key, "0    1", but that key lacks the prefix "1", so
  // neither counts as found.
  for (const Case& c : {Case{"", false}, Case{"0", false}, Case{"1    4", true}}) {
    TableSearch(t_, BySelection, c.text);
    EXPECT_EQ(Found, c.found) << "'" << c.text << "'";
  }
  // TableFirst and TableLast go to the ends of the whole index and only then test the prefix. To
  // reach the first record of a group, search for the prefix itself, as at the start of this test.
  TableFirst(t_, BySelection);
  EXPECT_FALSE(Found) << "the first entry of the whole index is not selected";
  TableLast(t_, BySelection);
  ASSERT_TRUE(Found) << "the last entry of the whole index is selected";
  EXPECT_EQ(rec_.Number, 5);
  t_.KeyPrefix = "0";
  TableLast(t_, BySelection);
  EXPECT_FALSE(Found) << "TableLast does not look for the last '0' key";
  t_.KeyPrefix.clear();
}

// Name keys are the first five characters in capitals, here "ABCDE" and "ABYZZ". "ABX" falls
// between them and the next key does not begin with it, so it is not found; "ABCDEF" is longer
// than any key and cannot match.
TEST_F(TableLayer, SearchNeedsTheWholeTextAtTheStartOfTheFoundKey) {
  Open();
  Add(1, "abcde");
  Add(2, "ABYZZ");
  FindNumber(2);
  struct Case {
    std::string text;
    bool found;
    int32_t number;
  };
  for (const Case& c : {Case{"ABC", true, 1}, Case{"ABX", false, 0}, Case{"ABCDEF", false, 0},
                        Case{"", true, 1}, Case{"ABY", true, 2}}) {
    TableExists(t_, ByName, c.text);
    EXPECT_EQ(Found, c.found) << c.text;
    EXPECT_EQ(t_.CurrentRecord, 2) << "TableExists moves nothing";
    TableSearch(t_, ByName, c.text);
    EXPECT_EQ(Found, c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(rec_.Number, c.number) << c.text;
    }
    // TableSearch may have moved the table, and the next round needs it on record 2 again to show
    // that TableExists leaves the position alone.
    FindNumber(2);
  }
}

TEST_F(TableLayer, UpdateReKeysOnlyTheIndexesWhoseKeyChanged) {
  Open();
  Add(1, "Afrormosia");
  Add(2, "Bangkirai");
  Add(3, "Cedar");
  TableFirst(t_, ByName);
  TableNext(t_, ByName);
  ASSERT_EQ(rec_.Number, 2);
  rec_.TradeName = "Bangkirai rood";  // the first five characters stay
  TableUpdate(t_);
  TableNext(t_, ByName);
  ASSERT_TRUE(Found) << "the name index kept its position";
  EXPECT_EQ(rec_.Number, 3);

  FindNumber(2);
  EXPECT_EQ(rec_.TradeName.Str(), "Bangkirai rood");
  rec_.Selected = 1;
  rec_.TradeName = "Zebrano";
  // Two keys change, "0    2" to "1    2" and "BANGK" to "ZEBRA", while the number key stays.
  // Record 2 thus moves behind "CEDAR" in name order.
  TableUpdate(t_);
  TableExists(t_, BySelection, "0    2");
  EXPECT_FALSE(Found) << "the old selection key is gone";
  TableSearch(t_, BySelection, "1    2");
  EXPECT_TRUE(Found);
  TableExists(t_, ByName, "BANGK");
  EXPECT_FALSE(Found);
  EXPECT_EQ(Walk(ByName), (std::vector<int32_t>{1, 3, 2}));
  TableClose(t_);
  EXPECT_TRUE(CheckTable(".", WoodTables()[0]).empty());
}

TEST_F(TableLayer, DeletedRecordNumberIsReusedByTheNextAddition) {
  Open();
  for (int32_t n : {1, 2, 3}) Add(n, "Naam");
  FindNumber(2);
  const int32_t freed = t_.CurrentRecord;
  TableDelete(t_);
  EXPECT_EQ(LiveRecords(t_), 2);
  Add(9, "Nieuw");
  EXPECT_EQ(t_.CurrentRecord, freed);
  // Three additions already give a count of 4, one more than the records added; an append would
  // have made it 5.
  EXPECT_EQ(RecordCount(t_), 4) << "nothing appended";
  FindNumber(9);
  EXPECT_EQ(t_.CurrentRecord, freed);
  EXPECT_EQ(Walk(ByNumber), (std::vector<int32_t>{1, 3, 9}));
}

// The index argument is also a result: 0 and 4 lie outside the three indexes and come back as 1.
// Both names share the key "EIKEN", so the table ends on record 1 although it stood on record 2.
TEST_F(TableLayer, ResyncOutsideTheIndexRangeUsesIndexOneAndTheFirstEqualKey) {
  Open();
  Add(1, "Eiken wit");
  Add(2, "Eiken rood");
  for (int given : {0, 4}) {
    FindNumber(2);
    int index = given;
    TableResync(t_, index);
    EXPECT_EQ(index, 1) << given;
    ASSERT_TRUE(Found) << given;
    EXPECT_EQ(rec_.Number, 1) << "the first record with key 'EIKEN'";
  }
}

TEST_F(TableLayer, RebuildRecreatesADamagedIndexAndKeepsTheFreeRecords) {
  Open();
  // All 80 names share the key "SOORT", so the name index is also rebuilt with a long run of equal
  // keys.
  for (int n = 1; n <= 80; ++n) Add(n, "Soort " + std::to_string(n));
  FindNumber(40);
  TableDelete(t_);
  TableClose(t_);
  // Damage: the root page of the number index claims no entries.
  std::vector<uint8_t> idx = ReadBytes("houtnr.idx");
  int32_t root;
  std::memcpy(&root, idx.data() + 8, sizeof root);
  // The root's page number times the page size gives its byte offset in the file; the first byte
  // of a page is its entry count.
  idx[static_cast<size_t>(root) * PageSize(5)] = 0;
  WriteBytes("houtnr.idx", idx);
  // Shows that the check sees this damage, without which the empty result after the rebuild would
  // prove nothing.
  ASSERT_FALSE(CheckTable(".", WoodTables()[0]).empty());

  Open();
  TableRebuild(t_);
  // Record 40 stays on the free list: 80 records less one deleted leaves 79 live.
  EXPECT_EQ(t_.Data.FreeCount, 1);
  EXPECT_EQ(LiveRecords(t_), 79);
  TableClose(t_);
  EXPECT_TRUE(CheckTable(".", WoodTables()[0]).empty());
  Open();
  EXPECT_EQ(Walk(ByNumber).size(), 79u);
}

}  // namespace

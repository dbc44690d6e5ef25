// A table opened ReadOnly reads through its indexes and never writes: what
// would need a change throws TableNeedsChange and leaves every file as it was.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "db/db_fixture.h"
#include "table/dbtable.h"
#include "table/openmark.h"
#include "table/record_file.h"

namespace {

namespace fs = std::filesystem;

class ReadOnlyTable : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    OpenCatalogueTable(t_, WoodTables()[0], &rec_);
    for (int32_t n = 1; n <= 3; ++n) Add(t_, rec_, MakeSpecies(n, n == 2 ? "Beuken" : "Eiken " + std::to_string(n)));
    TableClose(t_);
    before_ = Contents();
  }
  void TearDown() override {
    TableClose(t_);
    DbTest::TearDown();
  }
  void OpenReadOnly() { OpenCatalogueTable(t_, WoodTables()[0], &rec_, IndexFiles::ReadOnly); }
  std::map<std::string, std::vector<uint8_t>> Contents() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::directory_iterator(dir_)) files[e.path().filename().string()] = ReadBytes(e.path().string());
    return files;
  }
  // The file that the refusal names, or "" when nothing was thrown.
  std::string Refusal(const std::function<void()>& work) {
    try {
      work();
    } catch (const TableNeedsChange& c) {
      return c.FileName;
    }
    return "";
  }

  DbTable t_;
  SpeciesRec rec_{};
  std::map<std::string, std::vector<uint8_t>> before_;
};

TEST_F(ReadOnlyTable, ReadsThroughItsIndexesAndRefusesEveryChange) {
  OpenReadOnly();
  TableSearch(t_, 1, "BEUKE");
  ASSERT_TRUE(Found);
  EXPECT_EQ(rec_.Number, 2);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"add", [&] { TableAdd(t_); }},       {"update", [&] { TableUpdate(t_); }}, {"put", [&] { TablePut(t_); }},
      {"delete", [&] { TableDelete(t_); }}, {"rebuild", [&] { TableRebuild(t_); }}};
  for (const auto& [what, change] : changes) EXPECT_EQ(Refusal(change), "houtnaam.dta") << what;
  TableFlush(t_);
  TableClose(t_);
  EXPECT_EQ(Contents(), before_) << "a read-only table wrote";
}

TEST_F(ReadOnlyTable, WhatWouldNeedAChangeIsRefusedAtOpen) {
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { PlaceOpenMark("houtnaam.dta"); }, "houtnaam.opn"},
      {[] { fs::remove("houtnr.idx"); }, "houtnr.idx"},
      // Out of step with the data file: a record more than the indexes know.
      {[] {
         std::vector<uint8_t> data = ReadBytes("houtnaam.dta");
         data.insert(data.end(), data.end() - sizeof(SpeciesRec), data.end());
         WriteBytes("houtnaam.dta", data);
       },
       "houtnaam.idx"},
  };
  for (const auto& [spoil, named] : cases) {
    spoil();
    const auto spoiled = Contents();
    EXPECT_EQ(Refusal([&] { OpenReadOnly(); }), named);
    TableClose(t_);
    EXPECT_EQ(Contents(), spoiled) << named;
    OpenCatalogueTable(t_, WoodTables()[0], &rec_);  // the program mends it
    TableClose(t_);
  }
}

// The checks a file gets before anyone opens it as a record file.
TEST_F(ReadOnlyTable, OnlyRegularFilesOfAFittingSizeAreRecordFiles) {
  ASSERT_EQ(::mkfifo("pipe.dta", 0600), 0);
  fs::create_directory("map.dta");
  std::vector<uint8_t> cut = ReadBytes("houtnaam.dta");
  cut[4] = 9;  // FreeCount 9 in a file of four records
  WriteBytes("cut.dta", cut);
  std::vector<uint8_t> sparse = ReadBytes("houtnaam.dta");
  WriteBytes("sparse.dta", sparse);
  fs::resize_file("sparse.dta", uintmax_t{64} << 20);
  const std::pair<const char*, const char*> cases[] = {
      {"houtnaam.dta", ""},
      {"pipe.dta", "is een pijp (FIFO), geen bestand"},
      {"map.dta", "is een map"},
      {"/dev/null", "is een apparaat, geen bestand"},
      {"cut.dta", "de grootte (4 records) past niet bij de kop (9 vrije records): bestand afgekapt"},
      {"sparse.dta", "het bestand bestaat grotendeels uit gaten"},
  };
  for (const auto& [file, fault] : cases) {
    const std::string found = NotARecordFile(file);
    if (*fault == 0)
      EXPECT_EQ(found, "") << file;
    else
      EXPECT_NE(found.find(fault), std::string::npos) << file << ": " << found;
  }
}

}  // namespace

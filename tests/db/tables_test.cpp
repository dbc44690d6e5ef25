// The wood tables: keys of every index byte for byte, country sets, and
// opening the whole database in an empty or partial directory.
#include <filesystem>
#include <sstream>

#include "cli/check.h"
#include "db/tables.h"
#include "db_fixture.h"

namespace {

// Numbers go into a key as text, right-aligned with spaces to a fixed width. A space sorts before
// a digit, so plain byte comparison gives numeric order: 7 as "    7" comes before 42 as "   42".
TEST(IndexKeys, AreBuiltByteForByte) {
  SpeciesRec s{};
  s.Number = 42;
  NameLinkRec link{};
  link.SpeciesNumber = 7;
  link.Kind = LinkOtherName;
  link.NameNumber = 12;
  OtherNameRec other{};
  other.Number = 3;
  other.Name = "B\x82t\x82";  // cp437
  BotanicalRec bot{};
  bot.Number = 1234;
  bot.Name = "quercus robur";
  CountryRec land{};
  land.Number = 5;
  land.Name = "Centraal-Afrikaanse Republiek";
  FamilyRec fam{};
  fam.Number = 8;
  // Raw bytes stand in for the help and printer records. The key takes the 12 at byte 4 in three
  // positions and the 3 at byte 6 in two, giving " 12 3".
  uint8_t help[69] = {0, 0, 0, 0, 12, 0, 3, 0};
  uint8_t printer[105] = {0, 0, 0, 0, 2, 0};

  struct Case {
    const char* index;
    std::string key, want;
  };
  // The link key is three parts run together: species 7 in five positions, the kind digit 1, then
  // name 12 in five. Names are upper-cased and cut to the key length, so the country keeps 20
  // characters and its last one is the space before "Republiek".
  const Case cases[] = {
      {"houtnr.idx", SpeciesNumberKey(s), "   42"},
      {"selectie.idx, not selected", SelectionKey(s), "0   42"},
      {"houtland.idx", NameLinkKey(link), "    71   12"},
      {"Synoniem.idx", OtherNameKey(other), "B\x82T\x82"},
      {"Synoninr.idx", OtherNumberKey(other), "    3"},
      {"Botanie.idx", BotanicalNameKey(bot), "QUERC"},
      {"Botaninr.idx", BotanicalNumberKey(bot), " 1234"},
      {"Landen.idx", CountryNameKey(land), "CENTRAAL-AFRIKAANSE "},
      {"Landennr.idx", CountryNumberKey(land), "  5"},
      {"Familie.idx", FamilyNumberKey(fam), "   8"},
      {"helptxt.idx", HelpLineKey(help), " 12 3"},
      {"TX_Print.idx", PrinterKey(printer), "  2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.want) << c.index;

  // The selection digit leads the key, so the selected species lie together in selectie.idx, in
  // order of number.
  s.Selected = 1;
  EXPECT_EQ(SelectionKey(s), "1   42");
  // The literal "\x82" stands apart from the "b" after it because b is a hex digit and would be
  // read as part of the escape. An empty name gives an empty key, not five spaces.
  struct NameCase {
    std::string name, key;
  };
  // Code page 437: e acute is 0x82, e grave 0x8A; only a..z are upper-cased.
  for (const NameCase& c : {NameCase{"eik", "EIK"}, NameCase{"\x82" "b\x8Ane noir", "\x82" "B\x8ANE"},
                            NameCase{"", ""}}) {
    s.TradeName = c.name;
    EXPECT_EQ(SpeciesNameKey(s), c.key) << c.name;
  }
}

// The lengths stand in catalogue order, table by table and index by index: 5, 5, 6 for the species
// by name, number and selection, 11 for the links, and so on to 4 for the families. A new index
// must be entered here at its own place.
TEST(IndexKeys, CatalogueKeyLengthsMatchTheKeysBuilt) {
  const int lengths[] = {5, 5, 6, 11, 5, 5, 5, 5, 20, 3, 4};
  size_t i = 0;
  for (const TableDef& t : WoodTables())
    for (const IndexDef& x : t.Indexes) {
      // Checked before the array is read, so an index too many in the catalogue ends the test
      // instead of reading past the end; the count after the loop catches one too few.
      ASSERT_LT(i, std::size(lengths));
      EXPECT_EQ(x.KeyLength, lengths[i++]) << x.FileName;
    }
  EXPECT_EQ(i, std::size(lengths));
}

TEST(CountrySets, PlaceCountriesInFiveMasksOfThirtyOne) {
  struct Case {
    int country;
    int mask;
    uint32_t bit;
  };
  // Country c sits in mask (c - 1) / 31 at bit (c - 1) % 31. So 32 opens mask 1 at bit 0, and 155
  // gives 154 / 31 = 4 and bit 30, the last place there is.
  for (const Case& c : {Case{1, 0, 1u}, Case{31, 0, 1u << 30}, Case{32, 1, 1u}, Case{155, 4, 1u << 30}}) {
    CountrySet set{};
    AddToCountrySet(set, c.country);
    EXPECT_EQ(set.Masks[c.mask], c.bit) << c.country;
    EXPECT_TRUE(InCountrySet(set, c.country));
    EXPECT_FALSE(CountrySetEmpty(set));
    RemoveFromCountrySet(set, c.country);
    EXPECT_TRUE(CountrySetEmpty(set)) << c.country;
  }
  CountrySet set{};
  // Numbers outside 1 to 155 are ignored on adding and are reported as absent.
  for (int outside : {0, 156, -1}) {
    AddToCountrySet(set, outside);
    EXPECT_FALSE(InCountrySet(set, outside)) << outside;
  }
  EXPECT_TRUE(CountrySetEmpty(set));
}

class OpenAll : public DbTest {};

TEST_F(OpenAll, EmptyDirectoryGetsSixEmptyDataFilesAndElevenIndexFiles) {
  // Filled with ones beforehand, so that the zeros found later can only come from the opening.
  std::memset(&FirstCriteria, 0xFF, sizeof FirstCriteria);
  std::memset(&ExtraCriteria, 0xFF, sizeof ExtraCriteria);
  int shutdowns = 0;
  OpenAllTables([&shutdowns] { ++shutdowns; });
  ASSERT_TRUE(Error_Exit);
  // Called by hand, once: a count of 1 also shows that an opening without errors does not run the
  // shutdown itself.
  Error_Exit();
  EXPECT_EQ(shutdowns, 1) << "the shutdown procedure is the error exit";
  const CriteriaSet zero{};
  EXPECT_EQ(std::memcmp(&FirstCriteria, &zero, sizeof zero), 0);
  EXPECT_EQ(std::memcmp(&ExtraCriteria, &zero, sizeof zero), 0);
  CloseAllTables();

  size_t indexes = 0;
  for (const TableDef& t : WoodTables()) {
    // An empty table is not an empty file: the data file holds one record's length for its header,
    // and an index one page.
    EXPECT_EQ(std::filesystem::file_size(t.DataFile), t.RecordSize) << t.DataFile;
    for (const IndexDef& x : t.Indexes) {
      EXPECT_EQ(std::filesystem::file_size(x.FileName), PageSize(x.KeyLength)) << x.FileName;
      ++indexes;
    }
  }
  EXPECT_EQ(indexes, 11u);
  // 6 data files and 11 indexes make 17, so no open mark or other file stays behind after closing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 17);
}

TEST_F(OpenAll, OnlyTheSpeciesDataFileGetsItsThreeIndexesRebuilt) {
  OpenAllTables([] {});
  for (int n = 1; n <= 70; ++n) Add(houtnaam, Species, MakeSpecies(n, "Soort", n % 2 == 0));
  CloseAllTables();
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename() != "houtnaam.dta") std::filesystem::remove(e.path());

  OpenAllTables([] {});
  TableSearch(houtnaam, 2, "   70");
  EXPECT_TRUE(Found);
  houtnaam.KeyPrefix = "1";
  int selected = 0;
  for (TableSearch(houtnaam, 3, "1"); Found; TableNext(houtnaam, 3)) ++selected;
  houtnaam.KeyPrefix.clear();
  EXPECT_EQ(selected, 35);
  CloseAllTables();
  std::ostringstream out, err;
  EXPECT_EQ(CheckDatabase(".", out, err), 0) << out.str();
}

// A foreign file halfway through the catalogue: the shutdown procedure is
// already the error exit, the tables before it were opened (their files made)
// and the tables after it were not touched.
TEST_F(OpenAll, ForeignFileEndsTheOpeningInCatalogueOrder) {
  struct Case {
    const char* file;
    uint16_t code;
    std::vector<std::string> made, untouched;
  };
  const Case cases[] = {
      {"Landen.dta", EngineCode::RecordSizeDiffers,
       {"houtnaam.dta", "selectie.idx", "houtland.idx", "Synoninr.idx", "Botaninr.idx"},
       {"Landen.idx", "Landennr.idx", "Familie.dta", "Familie.idx"}},
      {"Botaninr.idx", EngineCode::PageSizeDiffers,
       {"houtnaam.idx", "Synoniem.dta", "Botanie.dta", "Botanie.idx"},
       {"Landen.dta", "Familie.dta"}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty directory; files left by the previous one would spoil the
    // lists of made and untouched files.
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    if (std::string(c.file).ends_with(".dta")) {
      DataFile f;
      // One byte more than a country record is enough for the record size in the header to differ.
      MakeFile(f, c.file, sizeof(CountryRec) + 1);
      CloseFile(f);
    } else {
      IndexFile x;
      // The catalogue gives this index a key length of 5; a length of 6 makes the pages larger.
      MakeIndex(x, c.file, 6, true);
      CloseIndex(x);
    }
    int shutdowns = 0;
    EXPECT_THROW(OpenAllTables([&shutdowns] { ++shutdowns; }), ProgramHalt) << c.file;
    EXPECT_EQ(shutdowns, 1) << c.file;
    EXPECT_EQ(EngineError, c.code) << c.file;
    for (const std::string& f : c.made) EXPECT_TRUE(std::filesystem::exists(f)) << c.file << ": " << f;
    for (const std::string& f : c.untouched)
      EXPECT_FALSE(std::filesystem::exists(f)) << c.file << ": " << f;
    Reset_Errors();
    // The error exit still holds the lambda that refers to this iteration's counter, so it is
    // replaced before the counter goes out of scope. The tables opened before the halt still have
    // to be closed, as the shutdown here only counts.
    Error_Exit = [] {};
    CloseAllTables();
  }
}

TEST_F(OpenAll, HelpAndPrinterTablesOpenThroughTheCatalogueAndPassTheCheck) {
  std::ostringstream out, err;
  OpenAllTables([] {});
  CloseAllTables();
  for (const TableDef* def : {&HelpTableDef(), &PrinterTableDef()}) {
    DbTable t;
    std::vector<uint8_t> buffer(def->RecordSize);
    OpenCatalogueTable(t, *def, buffer.data());
    for (uint8_t n : {3, 1, 2}) {
      std::fill(buffer.begin(), buffer.end(), 0);
      buffer[4] = n;
      TableAdd(t);
    }
    TableFirst(t, 1);
    EXPECT_EQ(buffer[4], 1) << def->Name;
    TableClose(t);
  }
  EXPECT_EQ(CheckDatabase(".", out, err), 0) << out.str();
  std::filesystem::remove("helptxt.idx");
  EXPECT_EQ(CheckDatabase(".", out, err), 1);
  EXPECT_NE(out.str().find("helptxt.idx: ontbreekt"), std::string::npos);
}

}  // namespace

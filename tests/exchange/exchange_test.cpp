/*
 * Tests the path between the text sources and the database in both directions. The shipped data
 * goes from import to export to a second import, and must come out equal at both ends. A small
 * valid set serves the other tests, which change one thing in a copy and look at the message, the
 * exit value and the database directory. Some tests skip the files and use ReadSources and
 * WriteSources in memory, where they can build contents that are awkward to write down. Refused
 * input must leave the target directory as it was.
 */
#include "exchange/exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/check.h"
#include "exchange/cp437.h"
#include "exchange/help.h"
#include "exchange/printers.h"
#include "exchange/side_files.h"
#include "exchange/source.h"
#include "engine/datafile.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// The data directory of the source tree; the tests read it and write under root_.
const fs::path ShippedData = fs::path(TARVELO_SOURCE_DIR) / "data";

// Gives a test its own directory under the system's temporary one and removes it afterwards.
class Exchange : public ::testing::Test {
 protected:
  fs::path root_;
  void SetUp() override {
    InitEngine();
    // The process number and the test name keep tests that run at the same time out of each
    // other's files.
    root_ = fs::temp_directory_path() /
           ("tarvelo-exchange-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same number may have left its files behind.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Creates the directory as well. A path made with root_ / name alone does not exist until
  // something writes it.
  fs::path Dir(const std::string& name) {
    fs::create_directories(root_ / name);
    return root_ / name;
  }
};

TEST_F(Exchange, ShippedDataRoundTripsAndPassesTheCheck) {
  const fs::path db1 = Dir("db1"), db2 = Dir("db2"), src = root_ / "src";
  ASSERT_EQ(ImportDatabase(db1, ShippedData), 0);
  // 8 data files (the help and printer tables too), 13 index files, the regions and the CITES listings
  EXPECT_EQ(DirContents(db1).size(), 23u);
  std::ostringstream out, err;
  // The import's exit value alone would not show damage in the files, so the database check must
  // pass as well.
  EXPECT_EQ(CheckDatabase(db1, out, err), 0) << out.str() << err.str();

  ASSERT_EQ(ExportDatabase(db1, src), 0);
  // Byte equality means that the shipped sources must be written exactly as the exporter writes
  // them, down to order and blanks.
  for (const char* name : SourceFiles)
    EXPECT_EQ(FileText(src / name), FileText(ShippedData / name)) << name;
  EXPECT_EQ(FileText(src / HelpTextsFile), FileText(ShippedData / HelpTextsFile));
  EXPECT_EQ(FileText(src / PrintersFile), FileText(ShippedData / PrintersFile));
  for (const std::string& name : SideFiles()) EXPECT_EQ(FileText(src / name), FileText(ShippedData / name)) << name;
  ASSERT_EQ(ImportDatabase(db2, src), 0);
  // The second import started from exported text, so equal directories show that nothing was lost
  // on the way.
  EXPECT_EQ(DirContents(db1), DirContents(db2));
}

// A small valid source set; each bad case below changes one thing in it.
const std::map<std::string, std::string> Small = {
    {"landen.csv", "nummer;naam\n1;Kameroen\n2;Nederland\n"},
    {"families.csv", "nummer;naam\n1;Ochnaceae\n"},
    {"botanie.csv", "nummer;naam;familie\n1;Lophira alata;Ochnaceae\n"},
    {"synoniemen.csv", "nummer;naam\n1;Bongossi\n"},
    {"soorten.txt",
     "nummer: 7\nhandelsnaam: Azobé\ngroeigebieden: Kameroen\nKleur kernhout: Donkerrood\n"
     "Duurzaamheidsklasse: 2\nWATERBOUW: Sluisdeuren | Bruggen\n\n"},
    {"namen.csv", "soort;type;naam;landen\n7;naam;Bongossi;Kameroen | Nederland\n7;botanisch;Lophira alata;\n"},
};

// Imports the source files into db, which must fail; what it said on stderr.
std::string import_fails(const fs::path& db, const std::map<std::string, std::string>& files) {
  // Stands beside the database and not in it, so that the comparison of the database directory
  // does not see it.
  const fs::path src = db.parent_path() / "bad-sources";
  // Cleared first; a file left by the previous case could otherwise stand in for one that this
  // case leaves out.
  fs::remove_all(src);
  WriteFiles(src, files);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ImportDatabase(db, src), 1);
  return ::testing::internal::GetCapturedStderr();
}

TEST_F(Exchange, SmallSetLoadsWithItsValues) {
  SourceDatabase db;
  ASSERT_TRUE(ReadSources(SourceTexts(Small.begin(), Small.end()), db).empty());
  ASSERT_EQ(db.Species.size(), 1u);
  const SpeciesRec& s = db.Species[0];
  // Two bytes of UTF-8 become one byte in the stored record.
  EXPECT_EQ(s.TradeName.Str(), "Azob\x82");  // cp437 é
  // Value v is stored as bit v - 1, so value 9 sets bit 8.
  EXPECT_EQ(s.Properties[1], 1u << 8);       // Donkerrood: value 9
  EXPECT_EQ(s.Properties[17], 1u << 1);      // class 2
  // Two applications separated by a bar set two bits in one mask.
  EXPECT_EQ(s.Applications[5], (1u << 0) | (1u << 5));
  ASSERT_EQ(db.Links.size(), 2u);
  EXPECT_EQ(db.Links[0].Kind, LinkOtherName);
  alignas(4) CountrySet where = db.Links[0].Countries;
  // Countries 1 and 2 were named in the row; 3 shows that the set does not simply answer yes.
  EXPECT_TRUE(InCountrySet(where, 1) && InCountrySet(where, 2) && !InCountrySet(where, 3));
}

TEST_F(Exchange, BadInputIsRefusedWithFileAndLineAndNothingIsWritten) {
  struct Case {
    const char* file;
    const char* from;  // replaced in that file's text
    const char* to;
    const char* message;  // expected on stderr
  } cases[] = {
      {"soorten.txt", "Donkerrood", "Paars", "soorten.txt:4: waarde \"Paars\" is onbekend bij Kleur kernhout"},
      {"soorten.txt", "WATERBOUW: Sluisdeuren", "WATERBOUW: Dijken", "soorten.txt:6: waarde \"Dijken\" is onbekend"},
      {"soorten.txt", "Kleur kernhout", "Kleur hart", "soorten.txt:4: veld \"Kleur hart\" is onbekend"},
      {"soorten.txt", "groeigebieden: Kameroen", "groeigebieden: Gabon", "soorten.txt:3: land \"Gabon\" is onbekend"},
      {"soorten.txt", "Azobé", "Azobé, een heel lange handelsnaam", "soorten.txt:2: \"Azobé, een heel lange handelsnaam\" is 33 tekens lang, het veld heeft plaats voor 30"},
      {"soorten.txt", "nummer: 7", "nummer: 7x", "soorten.txt:1: getal \"7x\" is geen geheel getal"},
      {"soorten.txt", "\n\n", "\n\nnummer: 7\nhandelsnaam: Ekki\n\n", "soorten.txt:8: soortnummer 7 komt twee keer voor"},
      {"soorten.txt", "Azobé", "Azobã", "\"Azobã\": teken \"ã\" staat niet in codetabel 437"},
      {"botanie.csv", ";Ochnaceae", ";Fabaceae", "botanie.csv:2: familie \"Fabaceae\" is onbekend"},
      {"namen.csv", ";Bongossi;", ";Ekki;", "namen.csv:2: synoniem \"Ekki\" is onbekend"},
      {"namen.csv", "7;botanisch;Lophira alata;", "7;botanisch;Lophira procera;", "namen.csv:3: botanische naam \"Lophira procera\" is onbekend"},
      {"namen.csv", "7;botanisch", "8;botanisch", "namen.csv:3: soortnummer 8 is onbekend"},
      {"namen.csv", "Kameroen | Nederland", "Kameroen | Belgi\xc3\xab", "namen.csv:2: land \"België\" is onbekend"},
      {"landen.csv", "2;Nederland", "1;Nederland", "landen.csv:3: nummer 1 komt twee keer voor"},
      {"landen.csv", "2;Nederland", "156;Nederland", "landen.csv:3: getal \"156\" is geen geheel getal van 1 tot en met 155"},
      {"landen.csv", "2;Nederland", "2;Nederland en de Antillen erbij", "landen.csv:3: \"Nederland en de Antillen erbij\" is 30 tekens lang, het veld heeft plaats voor 25"},
      {"families.csv", "1;Ochnaceae", "1;Ochnaceae;extra", "families.csv:2: 3 velden, 2 verwacht"},
      {"synoniemen.csv", "nummer;naam", "nummer;name", "synoniemen.csv:1: de eerste regel moet de kopregel \"nummer;naam\" zijn"},
      {"synoniemen.csv", "1;Bongossi", "1;\"Bongossi", "synoniemen.csv:2: veld met verkeerd geplaatste aanhalingstekens"},
  };
  const fs::path target = Dir("target");
  // The target first gets a good database, so that "nothing is written" also means that existing
  // files are not touched.
  WriteFiles(root_ / "good", Small);
  ASSERT_EQ(ImportDatabase(target, root_ / "good"), 0);
  const auto before = DirContents(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto files = Small;
    // Replaces the first occurrence only, so the text to replace must first occur at the intended
    // place.
    const size_t at = files[c.file].find(c.from);
    // A case whose text is no longer in Small must fail here, because replace with npos would
    // throw.
    ASSERT_NE(at, std::string::npos);
    files[c.file].replace(at, std::string(c.from).size(), c.to);
    const std::string err = import_fails(target, files);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // Compared after each case, so a change is blamed on the case that made it.
    EXPECT_EQ(DirContents(target), before);
  }
}

TEST_F(Exchange, MissingSourceFileAndMissingDatabaseAreReported) {
  auto files = Small;
  files.erase("namen.csv");
  WriteFiles(root_ / "src", files);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ImportDatabase(Dir("db"), root_ / "src"), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("namen.csv: bestand ontbreekt"), std::string::npos);
  // The directory existed before the import, which must leave it empty after a refusal.
  EXPECT_TRUE(fs::is_empty(root_ / "db"));

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExportDatabase(root_ / "db", root_ / "out"), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("houtnaam.dta: bestaat niet"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(root_ / "db"));  // export creates no database
}

// A fault is told once: not once per line of a file it spoils as a whole,
// nor again for each reference to a row it spoils.
TEST_F(Exchange, OneFaultGivesOneMessage) {
  std::string many_bad = "nummer;naam\n1;Kameroen\n2;Nederland\n";
  // Thirty rows with a bad number. Twenty are shown, then one line tells of the other ten and one
  // gives the closing count, which makes the 22 lines expected below.
  for (int i = 0; i < 30; ++i) many_bad += "x" + std::to_string(i) + ";Land\n";
  struct Case {
    const char* file;
    std::string text;
    const char* message;
    size_t lines;  // on stderr, the closing count included
  };
  // Two lines mean one message and the closing count. In the last two cases namen.csv refers to
  // the name on the spoiled row, and that reference must not be reported as unknown on top of it.
  const Case cases[] = {
      {"landen.csv", "", "landen.csv: bestand is leeg", 2},
      {"landen.csv", " \n\n", "landen.csv: bestand is leeg", 2},
      {"landen.csv", "1;Kameroen\n2;Nederland\n", "landen.csv:1: de eerste regel moet de kopregel \"nummer;naam\" zijn", 2},
      {"families.csv", "", "families.csv: bestand is leeg", 2},
      {"soorten.txt", "", "soorten.txt: bestand is leeg", 2},
      {"soorten.txt", "nummer;handelsnaam\n7;Azobé\n", "soorten.txt: geen enkele regel \"veld: waarde\"", 2},
      {"landen.csv", many_bad, "nog 10 fouten, niet getoond", 22},
      // One bad row whose name the other files refer to.
      {"landen.csv", "nummer;naam\n1;Kameroen\n2x;Nederland\n", "landen.csv:3: getal \"2x\"", 2},
      {"synoniemen.csv", "nummer;naam\n1;Ekki\n1;Bongossi\n", "synoniemen.csv:3: nummer 1 komt twee keer voor", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto files = Small;
    files[c.file] = c.text;
    // The same directory serves all cases; it stays empty because each import is refused.
    const fs::path db = Dir("db");
    const std::string err = import_fails(db, files);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // Counting line ends catches extra messages, which the search for the expected text would let
    // pass.
    EXPECT_EQ(static_cast<size_t>(std::count(err.begin(), err.end(), '\n')), c.lines) << err;
    EXPECT_TRUE(fs::is_empty(db));
  }
}

TEST_F(Exchange, AByteOrderMarkIsAccepted) {
  auto files = Small;
  // Three bytes before the header row; if they were taken as text, the header would not be
  // recognised.
  for (auto& [name, text] : files) text = "\xEF\xBB\xBF" + text;
  WriteFiles(root_ / "src", files);
  const fs::path db = Dir("db");
  ASSERT_EQ(ImportDatabase(db, root_ / "src"), 0);
  EXPECT_EQ(ExportDatabase(db, root_ / "out"), 0);
  // The export writes the file without the mark, so it equals the original text.
  EXPECT_EQ(FileText(root_ / "out" / "landen.csv"), Small.at("landen.csv"));
}

// Names that cannot stand as references are written as #number and read back.
TEST_F(Exchange, AmbiguousNamesTravelAsNumbers) {
  SourceDatabase db;
  ASSERT_TRUE(ReadSources(SourceTexts(Small.begin(), Small.end()), db).empty());
  // Copies of valid records are changed, so that fields not named here keep good values.
  OtherNameRec twin = db.OtherNames[0];
  twin.Number = 2;
  db.OtherNames.push_back(twin);  // a second "Bongossi"
  CountryRec odd = db.Countries[0];
  odd.Number = 3;
  // The name contains the bar that separates countries in a list, so written out it would read as
  // two countries.
  odd.Name = "Kongo | Zaïre";
  db.Countries.push_back(odd);
  // Points to the second "Bongossi" and to country 3. By name, the first could mean number 1 or 2.
  NameLinkRec link = db.Links[0];
  link.NameNumber = 2;
  alignas(4) CountrySet where{};
  AddToCountrySet(where, 3);
  link.Countries = where;
  // Goes directly after the first link, so that both other names of species 7 stand before its
  // botanical name.
  db.Links.insert(db.Links.begin() + 1, link);

  std::vector<std::string> faults;
  const SourceTexts files = WriteSources(db, faults);
  EXPECT_TRUE(faults.empty());
  // Both references must appear as numbers in one row.
  EXPECT_NE(files.at("namen.csv").find("7;naam;#2;#3\n"), std::string::npos) << files.at("namen.csv");
  SourceDatabase back;
  const auto errors = ReadSources(files, back);
  ASSERT_TRUE(errors.empty()) << errors[0].Message;
  std::vector<std::string> again;
  // Written again, the database that was read back must give the same texts, which shows that the
  // numbers led to the right rows.
  EXPECT_EQ(WriteSources(back, again), files);
}

TEST_F(Exchange, MaskBitsThatAreNoValueAreReportedOnExport) {
  SourceDatabase db;
  ASSERT_TRUE(ReadSources(SourceTexts(Small.begin(), Small.end()), db).empty());
  // Bit 7 would mean value 8. The valid bit for class 2 stays set, so the fault comes from the
  // extra bit alone.
  db.Species[0].Properties[17] |= 1u << 7;  // durability has 5 values
  std::vector<std::string> faults;
  WriteSources(db, faults);
  // One bad bit gives one fault, and its text names the species so that the record can be found.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("soort 7"), std::string::npos);
}

TEST(Cp437, EveryByteButZeroSurvivesUtf8AndBack) {
  std::string all;
  // Covers bytes 1 to 255, control codes included. Zero is left out, as the test's name says.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const Cp437Result back = Utf8ToCp437(Cp437_To_Utf8(all));
  ASSERT_TRUE(back.Ok) << back.Error;
  EXPECT_EQ(back.Bytes, all);
  EXPECT_EQ(Cp437_To_Utf8("\x82\x89\x8b"), "\xc3\xa9\xc3\xab\xc3\xaf");  // é ë ï
  // A real tab is refused, although byte 9 survived the round trip above; there it must have
  // travelled as another character.
  EXPECT_FALSE(Utf8ToCp437("tab\there").Ok);
  EXPECT_FALSE(Utf8ToCp437("\xc3").Ok);  // cut sequence
}

}  // namespace

// The database tool: check finds each kind of damage, dump and rebuild work
// on a database outside the current directory.
#include <filesystem>
#include <functional>
#include <sstream>

#include "db/dbtool.h"
#include "db_fixture.h"
#include "engine/indexfile.h"

namespace fs = std::filesystem;

namespace {

// A database of 100 species (species n is record n; even numbers selected),
// built in the test's directory; each case damages a copy of it.
class Tool : public DbTest {
 protected:
  // Fills houtnaam with species 1 to 100 and Landen with one country, then closes the tables so
  // that the cases copy files no longer in use. The numbers recur in the expected texts: species
  // 12 is even, so its dump reads Selected=1.
  void SetUp() override {
    DbTest::SetUp();
    OpenAllTables([] {});
    for (int n = 1; n <= 100; ++n)
      Add(houtnaam, Species, MakeSpecies(n, "Soort " + std::to_string(n), n % 2 == 0));
    Country = CountryRec{};
    Country.Number = 1;
    Country.Name = "Nederland";
    TableAdd(Landen);
    CloseAllTables();
  }

  // A copy of the database in a directory of its own; its absolute path.
  std::string Copy(const std::string& name) {
    const fs::path to = dir_ / name;
    fs::create_directory(to);
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename());
    return to.string();
  }

  static std::vector<std::string> Problems(const std::string& dir, int* code = nullptr) {
    std::ostringstream out, err;
    const int rc = Check_Database(dir, out, err);
    if (code) *code = rc;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// Raw access to an index file: the header and the entries of its pages.
struct RawIndex {
  // Reads the whole file into memory. Changes reach the disk only when the object is destroyed, so
  // its scope must end before the check reads the file.
  RawIndex(const std::string& path, int keyLength)
      : path(path), size(PageSize(keyLength)), keyLength(keyLength), bytes(ReadBytes(path)) {}
  ~RawIndex() { WriteBytes(path, bytes); }

  int32_t& Header(int offset) { return *reinterpret_cast<int32_t*>(&bytes[static_cast<size_t>(offset)]); }
  size_t Page(int32_t n) const { return static_cast<size_t>(n) * size; }
  uint8_t& ItemCount(int32_t page) { return bytes[Page(page)]; }
  int32_t LeftChild(int32_t page) const {
    int32_t v;
    std::memcpy(&v, &bytes[Page(page) + 1], sizeof v);
    return v;
  }
  uint8_t* Key(int32_t page, int entry) {
    return &bytes[Page(page) + 5 + static_cast<size_t>(entry - 1) * (keyLength + 9) + 8];
  }
  // The first leaf: the left child of the root.
  int32_t Leaf() { return LeftChild(Header(8)); }

  std::string path;
  size_t size;
  int keyLength;
  std::vector<uint8_t> bytes;
};

// Changes an index through the engine's own AddKey and DeleteKey, so that the pages keep their
// form and only the agreement with the data file is lost; RawIndex is for damage to the pages
// themselves. When the index does not open, the assertion leaves this helper without running the
// change, but the calling test goes on.
void WithIndex(const std::string& path, int keyLength, const std::function<void(IndexFile&)>& change) {
  IndexFile x;
  OpenIndex(x, path, keyLength, true);
  ASSERT_TRUE(Found) << path;
  change(x);
  CloseIndex(x);
}

// Overwrites four bytes in place, in the machine's byte order. The offset must leave four bytes
// before the end of the file, because the buffer does not grow.
void PatchInt(const std::string& path, size_t offset, int32_t value) {
  std::vector<uint8_t> b = ReadBytes(path);
  std::memcpy(&b[offset], &value, sizeof value);
  WriteBytes(path, b);
}

TEST_F(Tool, CheckOfASoundDatabaseReportsNothing) {
  // Starts at a value the test does not accept, so the 0 below has to come from the check.
  int code = -1;
  EXPECT_TRUE(Problems(Copy("sound"), &code).empty());
  EXPECT_EQ(code, 0);
}

TEST_F(Tool, CheckReportsEachKindOfDamage) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> damage;
    std::string expected;  // the start of one of the lines reported
  };
  const std::string nr = "/houtnr.idx";
  const Case cases[] = {
      {"entry removed",
       [&](const std::string& d) {
         // Only the index entry goes; record 10 stays in houtnaam.dta. Keys of this index are
         // numbers right-aligned in five places, so 10 is three spaces and "10".
         WithIndex(d + nr, 5, [](IndexFile& x) {
           int32_t r = 10;
           std::string k = "   10";
           DeleteKey(x, r, k);
         });
       },
       "houtnr.idx: record 10: sleutel '   10' ontbreekt"},
      {"entry without a record",
       [&](const std::string& d) {
         // Records run from 1 to 100, so 999 refers to nothing in use.
         WithIndex(d + nr, 5, [](IndexFile& x) {
           std::string k = "  999";
           AddKey(x, 999, k);
         });
       },
       "houtnr.idx: ingang '  999' -> record 999: geen record in gebruik"},
      {"entry with another key",
       [&](const std::string& d) {
         // Moves record 5 to the key of record 6. The index still has 100 entries, so counting
         // them would show nothing; the key has to be compared with the record.
         WithIndex(d + nr, 5, [](IndexFile& x) {
           int32_t r = 5;
           std::string k = "    5", other = "    6";
           DeleteKey(x, r, k);
           AddKey(x, 5, other);
         });
       },
       "houtnr.idx: ingang '    6' -> record 5: de sleutel van het record is '    5'"},
      {"keys out of order",
       [&](const std::string& d) {
         RawIndex x(d + nr, 5);
         // Swaps the length byte and five characters of the first two keys, but leaves their
         // record numbers in place. That is why the expected line pairs key 2 with record 1 and
         // key 1 with record 2.
         std::swap_ranges(x.Key(x.Leaf(), 1), x.Key(x.Leaf(), 1) + 6, x.Key(x.Leaf(), 2));
       },
       "houtnr.idx: sleutelvolgorde: '    2' (record 1) staat voor '    1' (record 2)"},
      {"page below 32 entries",
       [&](const std::string& d) {
         RawIndex x(d + nr, 5);
         // One less than the minimum, to test the edge of the rule. The entries themselves stay in
         // the page.
         x.ItemCount(x.Leaf()) = 31;
       },
       "houtnr.idx: pagina 1 bevat 31 ingangen, minder dan 32"},
      {"page in the tree and in the free chain",
       [&](const std::string& d) {
         RawIndex x(d + nr, 5);
         // Makes the leaf the head of a free chain of one page while the root still points to it,
         // so a walk of the tree and a walk of the chain both meet it.
         x.Header(0) = x.Leaf();
         x.Header(4) = 1;
       },
       "houtnr.idx: pagina 1 staat in de boom en in de vrije keten"},
      {"root beyond the file",
       [&](const std::string& d) { PatchInt(d + nr, 8, 999); },
       "houtnr.idx: verwijzing naar pagina 999, geen paginanummer"},
      {"tree lost",
       [&](const std::string& d) { PatchInt(d + nr, 8, 0); },
       "houtnr.idx: pagina 1 staat niet in de boom en niet in de vrije keten"},
      {"stale FreeCount",
       [&](const std::string& d) { PatchInt(d + "/houtnaam.dta", 4, 3); },
       "houtnaam.dta: vrije keten bevat 0 records, FreeCount is 3"},
      {"free chain into a live record",
       [&](const std::string& d) {
         // Puts record 4 at the head of the free chain. The count is set to 1 to match, which
         // leaves the record's own in-use mark as the contradiction.
         PatchInt(d + "/houtnaam.dta", 0, 4);
         PatchInt(d + "/houtnaam.dta", 4, 1);
       },
       "houtnaam.dta: vrije keten: record 4 is in gebruik (DeletedLink 0)"},
      {"record marked free outside the chain",
       [&](const std::string& d) { PatchInt(d + "/houtnaam.dta", 7 * sizeof(SpeciesRec), -1); },
       "houtnaam.dta: record 7 is vrij gemarkeerd (DeletedLink -1) maar staat niet in de vrije keten"},
      {"index file missing", [&](const std::string& d) { fs::remove(d + "/Landen.idx"); },
       "Landen.idx: ontbreekt"},
      {"index of another key length",
       [&](const std::string& d) { fs::copy_file(d + nr, d + "/Familie.idx", fs::copy_options::overwrite_existing); },
       "Familie.idx: paginagrootte 901, verwacht 837"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so no damage carries over into the next one.
    const std::string dir = Copy("case" + std::to_string(i++));
    c.damage(dir);
    int code = 0;
    const std::vector<std::string> lines = Problems(dir, &code);
    EXPECT_EQ(code, 1) << c.name;
    bool seen = false;
    // rfind with position 0 tests whether the line starts with the expected text. One damage may
    // lead to several lines, so a single match is enough.
    for (const std::string& line : lines) seen = seen || line.rfind(c.expected, 0) == 0;
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    EXPECT_TRUE(seen) << c.name << ": expected " << c.expected << "\ngot:" << all;
  }
}

TEST_F(Tool, RebuildMendsADamagedIndexOutsideTheCurrentDirectory) {
  const std::string dir = Copy("damaged");
  {
    // Key length 6 is one digit for the selection and five places for the number, as in '1   12'.
    // The block ends before the check so that the destructor has written the file by then.
    RawIndex x(dir + "/selectie.idx", 6);
    x.ItemCount(x.Leaf()) = 3;
  }
  ASSERT_FALSE(Problems(dir).empty());
  const fs::path before = fs::current_path();
  // Cleared first, so that a procedure found here after the run can only have been set by the
  // rebuild.
  Error_Exit = nullptr;
  std::ostringstream out, err;
  EXPECT_EQ(Run_Db_Tool({"rebuild", dir}, out, err), 0) << err.str();
  EXPECT_EQ(fs::current_path(), before);
  // The three indexes of houtnaam are houtnaam.idx, houtnr.idx and selectie.idx.
  EXPECT_NE(out.str().find("houtnaam: 3 indexen herbouwd uit 100 records"), std::string::npos)
      << out.str();
  EXPECT_TRUE(Problems(dir).empty());
  EXPECT_FALSE(Error_Exit) << "the tool leaves no shutdown procedure of its own behind";
}

TEST_F(Tool, RebuildReportsAFatalEngineErrorAndReturnsOne) {
  const std::string dir = Copy("wrong size");
  // Puts the data file of another table under this name, so the records do not have the size that
  // Familie expects and the engine stops on opening it.
  fs::copy_file(dir + "/houtland.dta", dir + "/Familie.dta", fs::copy_options::overwrite_existing);
  std::ostringstream out, err;
  EXPECT_EQ(Rebuild_Database(dir, out, err), 1);
  EXPECT_NE(err.str().find("Familie.dta: record 0: code 1003"), std::string::npos) << err.str();
  EXPECT_FALSE(ErrorRaised) << "the error record is reset for the next command";
  // A directory that does not exist gives the same result. Only the code is tested, since err
  // still holds the text of the first run.
  EXPECT_EQ(Rebuild_Database(dir + "/none", out, err), 1);
}

TEST_F(Tool, DumpShowsRecordsWithTheirKeysAndIndexPages) {
  const std::string dir = Copy("dump");
  std::ostringstream data, index, err;
  ASSERT_EQ(Dump_File(dir + "/houtnaam.dta", data, err), 0) << err.str();
  EXPECT_NE(data.str().find("record 12: Number=12 Selected=1 TradeName='Soort 12'"), std::string::npos);
  // The name key is five capitals taken from 'Soort 12', without the number, so the species here
  // share it and that index holds duplicates. The selection key puts 1 for selected before the
  // number.
  EXPECT_NE(data.str().find("sleutels: houtnaam.idx='SOORT' houtnr.idx='   12' selectie.idx='1   12'"),
            std::string::npos);
  ASSERT_EQ(Dump_File(dir + "/houtnr.idx", index, err), 0);
  EXPECT_NE(index.str().find("indexbestand, sleutellengte 5"), std::string::npos) << index.str();
  EXPECT_NE(index.str().find("'   12' -> record 12"), std::string::npos);
  EXPECT_EQ(Dump_File(dir + "/none.dta", data, err), 1);
}

TEST_F(Tool, CommandLineUsageErrorsGiveTwo) {
  std::ostringstream out, err;
  // No command, too few arguments, too many, and an unknown command. Code 2 keeps these apart from
  // 1, which the commands return for findings and failures.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"check"}, {"check", "a", "b"}, {"frobnicate", "x"}})
    EXPECT_EQ(Run_Db_Tool(args, out, err), 2);
  // err collects the output of all four calls, so this shows that the usage text appeared at least
  // once.
  EXPECT_NE(err.str().find("gebruik:"), std::string::npos);
}

}  // namespace

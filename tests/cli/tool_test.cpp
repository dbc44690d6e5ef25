// The database tool: check finds each kind of damage, dump and rebuild work
// on a database outside the current directory.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/check.h"
#include "cli/dispatch.h"
#include "cli/dump.h"
#include "cli/rebuild.h"
#include "db/tables.h"
#include "table/engine_halt.h"
#include "exchange/exchange.h"
#include "db/db_fixture.h"
#include "engine/indexfile.h"
#include "engine/page.h"
#include "platform/cp437.h"
#include "platform/workdir.h"

namespace fs = std::filesystem;

namespace {

// A database of 100 species (species n is record n; even numbers selected),
// built in the test's directory; each case damages a copy of it.
class Tool : public DbTest {
 protected:
  // Ends by closing the tables, so every test starts from files that nothing holds open and Copy
  // can duplicate them as they stand.
  void SetUp() override {
    DbTest::SetUp();
    OpenAllTables([] {});
    // Adding in ascending order to empty tables is what makes record n hold species n; the
    // expected messages below rely on it, such as record 10 having the key '   10'.
    for (int n = 1; n <= 100; ++n)
      Add(houtnaam, Species, MakeSpecies(n, "Soort " + std::to_string(n), n % 2 == 0));
    Country = CountryRec{};
    Country.Number = 1;
    Country.Name = "Nederland";
    TableAdd(Landen);
    CloseAllTables();
  }
};

// Raw access to an index file: the header and the entries of its pages.
struct RawIndex {
  RawIndex(const std::string& path, int key_length)
      : path(path), size(PageSize(key_length)), key_length(key_length), bytes(ReadBytes(path)) {}
  // Changes made through the accessors reach the file only here. A RawIndex must therefore go out
  // of scope before the index is checked or opened, which is why the users keep it inside a lambda
  // or a block of its own.
  ~RawIndex() { WriteBytes(path, bytes); }

  // The offsets used are 0 for the first page of the free chain, 4 for the length of that chain
  // and 8 for the root page. An offset must be a multiple of 4 for the cast to be aligned.
  int32_t& Header(int offset) { return *reinterpret_cast<int32_t*>(&bytes[static_cast<size_t>(offset)]); }
  // Page 0 is the place of the header, so tree pages count from 1. With key length 5 a page is 901
  // bytes and page 1 starts at byte 901.
  size_t Page(int32_t n) const { return static_cast<size_t>(n) * size; }
  uint8_t& ItemCount(int32_t page) { return bytes[Page(page)]; }
  // Copied out with memcpy because a page can start at an odd address (901 for page 1), where an
  // int32_t may not be read directly.
  int32_t LeftChild(int32_t page) const {
    int32_t v;
    std::memcpy(&v, &bytes[Page(page) + PageLeftChild], sizeof v);
    return v;
  }
  // Entries count from 1. The pointer goes past the entry's links to its stored key, so writing
  // through it changes the key and leaves the record reference alone.
  uint8_t* Key(int32_t page, int entry) {
    return &bytes[Page(page) + PageFirstEntry + static_cast<size_t>((entry - 1) * EntrySize(key_length)) + EntryKeyLength];
  }
  // The first leaf: the left child of the root.
  int32_t Leaf() { return LeftChild(Header(8)); }

  std::string path;
  size_t size;
  int key_length;
  std::vector<uint8_t> bytes;
};

// Changes an index through the engine's own key routines, so the tree stays well formed and only
// its contents stop matching the data file. If the index does not open, the assertion leaves this
// helper without calling change, but the calling test runs on.
void with_index(const std::string& path, int key_length, const std::function<void(IndexFile&)>& change) {
  IndexFile x;
  OpenIndex(x, path, key_length, true);
  ASSERT_TRUE(Found) << path;
  change(x);
  CloseIndex(x);
}

// Overwrites four bytes at a byte offset, in the machine's byte order; offset + 4 must lie within
// the file.
void patch_int(const std::string& path, size_t offset, int32_t value) {
  std::vector<uint8_t> b = ReadBytes(path);
  std::memcpy(&b[offset], &value, sizeof value);
  WriteBytes(path, b);
}

TEST_F(Tool, CheckOfASoundDatabaseReportsNothing) {
  // Starts at -1 so that the test passes only if the check really stores a 0.
  int code = -1;
  EXPECT_TRUE(Problems(Copy("sound"), &code).empty());
  EXPECT_EQ(code, 0);
}

TEST_F(Tool, CheckReportsEachKindOfDamage) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> damage;
    // One kind of damage can bring further lines with it, so a case asks for one matching line and
    // not for an exact list.
    std::string expected;  // the start of one of the lines reported
  };
  const std::string nr = "/houtnr.idx";
  const Case cases[] = {
      {"entry removed",
       [&](const std::string& d) {
         // Number keys are right-aligned in five characters, so species 10 has the key of three
         // blanks and "10".
         with_index(d + nr, 5, [](IndexFile& x) {
           int32_t r = 10;
           std::string k = "   10";
           DeleteKey(x, r, k);
         });
       },
       "houtnr.idx: record 10: sleutel '   10' ontbreekt"},
      {"entry without a record",
       [&](const std::string& d) {
         // The database ends at record 100, so this entry points at nothing.
         with_index(d + nr, 5, [](IndexFile& x) {
           std::string k = "  999";
           AddKey(x, 999, k);
         });
       },
       "houtnr.idx: ingang '  999' -> record 999: geen record in gebruik"},
      {"entry with another key",
       [&](const std::string& d) {
         // Record 5 is now filed under the key of record 6. Its own key is missing too, but the
         // case looks only for the line about the wrong entry.
         with_index(d + nr, 5, [](IndexFile& x) {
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
         // Swaps the keys of the first two entries but not their record numbers: '    2' now leads
         // to record 1 and '    1' to record 2. Six bytes are moved, one more than the key length
         // of 5.
         std::swap_ranges(x.Key(x.Leaf(), 1), x.Key(x.Leaf(), 1) + 6, x.Key(x.Leaf(), 2));
       },
       "houtnr.idx: sleutelvolgorde: '    2' (record 1) staat voor '    1' (record 2)"},
      {"page below 32 entries",
       [&](const std::string& d) {
         RawIndex x(d + nr, 5);
         // Only the count byte is lowered, to one below the minimum of 32; the entries themselves
         // stay in the page.
         x.ItemCount(x.Leaf()) = 31;
       },
       "houtnr.idx: pagina 1 bevat 31 ingangen, minder dan 32"},
      {"page in the tree and in the free chain",
       [&](const std::string& d) {
         RawIndex x(d + nr, 5);
         // Makes the leaf the head of a free chain of one page while the root still refers to it,
         // so it is reached both ways.
         x.Header(0) = x.Leaf();
         x.Header(4) = 1;
       },
       "houtnr.idx: pagina 1 staat in de boom en in de vrije keten"},
      {"root beyond the file",
       [&](const std::string& d) { patch_int(d + nr, 8, 999); },
       "houtnr.idx: verwijzing naar pagina 999, geen paginanummer"},
      {"tree lost",
       [&](const std::string& d) { patch_int(d + nr, 8, 0); },
       "houtnr.idx: pagina 1 staat niet in de boom en niet in de vrije keten"},
      {"stale FreeCount",
       [&](const std::string& d) { patch_int(d + "/houtnaam.dta", 4, 3); },
       "houtnaam.dta: vrije keten bevat 0 records, FreeCount is 3"},
      {"free chain into a live record",
       [&](const std::string& d) {
         // A data file also begins with the first free record at offset 0 and FreeCount at offset
         // 4. Both are set, so the count agrees with a chain of one and the live record is the
         // fault to be found. Record n starts at n times the record size, with its DeletedLink
         // first, which the next case uses for record 7.
         patch_int(d + "/houtnaam.dta", 0, 4);
         patch_int(d + "/houtnaam.dta", 4, 1);
       },
       "houtnaam.dta: vrije keten: record 4 is in gebruik (DeletedLink 0)"},
      {"record marked free outside the chain",
       [&](const std::string& d) { patch_int(d + "/houtnaam.dta", 7 * sizeof(SpeciesRec), -1); },
       "houtnaam.dta: record 7 is vrij gemarkeerd (DeletedLink -1) maar staat niet in de vrije keten"},
      {"index file missing", [&](const std::string& d) { fs::remove(d + "/Landen.idx"); },
       "Landen.idx: ontbreekt"},
      {"index of another key length",
       [&](const std::string& d) { fs::copy_file(d + nr, d + "/Familie.idx", fs::copy_options::overwrite_existing); },
       "Familie.idx: paginagrootte 901, verwacht 837"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Copy takes only the regular files of the test's directory, so the copies made for earlier
    // cases, being directories, are not copied along.
    const std::string dir = Copy("case" + std::to_string(i++));
    c.damage(dir);
    int code = 0;
    const std::vector<std::string> lines = Problems(dir, &code);
    EXPECT_EQ(code, 1) << c.name;
    bool seen = false;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    for (const std::string& line : lines) seen = seen || line.rfind(c.expected, 0) == 0;
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    EXPECT_TRUE(seen) << c.name << ": expected " << c.expected << "\ngot:" << all;
  }
}

// Values the source files cannot hold: check names each, and export refuses
// the same database, so that a clean check means the export works.
TEST_F(Tool, CheckReportsWhatExportWouldRefuse) {
  struct Case {
    const char* name;
    // Takes no directory, unlike the damage in the test above: it works on the open tables of the
    // current directory.
    std::function<void()> damage;  // in the copy, its tables open
    std::string expected;          // the start of one of the lines reported
  };
  // Finds the species by its number key, changes it in the buffer Species and stores it. Number 7
  // is padded with four blanks, 10 with three; a number of more than five digits would make the
  // padding length wrap round.
  auto species = [](int32_t number, const std::function<void(SpeciesRec&)>& change) {
    TableSearch(houtnaam, 2, std::string(5 - std::to_string(number).size(), ' ') + std::to_string(number));
    ASSERT_TRUE(Found);
    change(Species);
    TableUpdate(houtnaam);
  };
  // Stores a botanical name with number 1 and a link from species 3 to it. The mask fills the
  // first four bytes of the link's country set and the rest stays zero, so a mask of 0 means no
  // countries.
  auto link = [](uint8_t kind, uint32_t first_mask) {
    Botanical = BotanicalRec{};
    Botanical.Number = 1;
    Botanical.Name = "Lophira alata";
    TableAdd(Botanie);
    NameLink = NameLinkRec{};
    NameLink.Kind = kind;
    NameLink.SpeciesNumber = 3;
    NameLink.NameNumber = 1;
    std::memcpy(&NameLink.Countries, &first_mask, sizeof first_mask);
    TableAdd(houtland);
  };
  // The arrays count from 0 and the messages from 1: Properties[17] is property 18 and
  // Applications[9] is group 10. Bits shift the same way, so bit 7 stands for value 8 and bit 30
  // for item 31.
  const Case cases[] = {
      {"a property bit past its values",
       [&] { species(7, [](SpeciesRec& r) { r.Properties[17] = r.Properties[17] | 1u << 7; }); },
       "houtnaam.dta: soort 7: eigenschap 18 ("},
      {"the highest bit of a property mask",
       [&] { species(8, [](SpeciesRec& r) { r.Properties[0] = r.Properties[0] | 1u << 31; }); },
       "houtnaam.dta: soort 8: eigenschap 1 ("},
      {"an application bit past its items",
       [&] { species(9, [](SpeciesRec& r) { r.Applications[9] = r.Applications[9] | 1u << 30; }); },
       "houtnaam.dta: soort 9: toepassingsgroep 10 ("},
      {"a growth-area bit that is no country",
       [&] {
         species(10, [](SpeciesRec& r) {
           const uint32_t stray = 1u << 31 | 1u;
           // Replaces bytes 8 to 11 of the set, its third 32-bit word, instead of setting a bit
           // through the country functions.
           std::memcpy(reinterpret_cast<char*>(&r.GrowthAreas) + 8, &stray, sizeof stray);
         });
       },
       "houtnaam.dta: soort 10: de groeigebieden hebben bits die geen land zijn"},
      {"a link country bit that is no country", [&] { link(LinkOtherName, 1u << 31 | 1u); },
       "houtland.dta: naamkoppeling van soort 3 heeft bits die geen land zijn"},
      {"a link of no kind", [&] { link(3, 0); }, "houtland.dta: naamkoppeling van soort 3 heeft type 3"},
      {"countries on a botanical link", [&] { link(LinkBotanical, 1u); },
       "houtland.dta: botanische naamkoppeling van soort 3 heeft landen"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = Copy("export" + std::to_string(i++));
    {
      // The tables open in the current directory, hence the move into the copy. The block ends
      // before the check runs, so by then the tables are closed and the check works from outside
      // the database.
      WorkIn here(dir);
      OpenAllTables([] {});
      c.damage();
      CloseAllTables();
    }
    int code = 0;
    const std::vector<std::string> lines = Problems(dir, &code);
    EXPECT_EQ(code, 1);
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.expected, 0) == 0; }))
        << "expected " << c.expected << "\ngot:" << all;
    // Keeps the expected complaint out of the test's output; only the exit code of the refused
    // export is compared.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExportDatabase(dir, dir + "/out"), 1);
    testing::internal::GetCapturedStderr();
  }
  // The counterpart of the cases: an undamaged copy passes the check and also exports, with
  // nothing written to stderr.
  const std::string sound = Copy("sound");
  int code = -1;
  EXPECT_TRUE(Problems(sound, &code).empty());
  testing::internal::CaptureStderr();
  EXPECT_EQ(ExportDatabase(sound, sound + "/out"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Tool, RebuildMendsADamagedIndexOutsideTheCurrentDirectory) {
  const std::string dir = Copy("damaged");
  {
    // Keys of selectie.idx are six characters, the selection digit followed by the five of the
    // number, as in '1   12'. The block makes the destructor write the damage before the check
    // reads the file.
    RawIndex x(dir + "/selectie.idx", 6);
    x.ItemCount(x.Leaf()) = 3;
  }
  // Without this, a damage that went unnoticed would let the final check pass without rebuild
  // having mended anything.
  ASSERT_FALSE(Problems(dir).empty());
  const fs::path before = fs::current_path();
  // The fixture installs an empty procedure here; it is cleared so that the last expectation can
  // tell whether the command left one behind.
  Error_Exit = nullptr;
  std::ostringstream out, err;
  EXPECT_EQ(RunTool({"rebuild", dir}, out, err), 0) << err.str();
  EXPECT_EQ(fs::current_path(), before);
  // The three are houtnaam.idx, houtnr.idx and selectie.idx, the indexes over this one data file.
  EXPECT_NE(out.str().find("houtnaam: 3 indexen herbouwd uit 100 records"), std::string::npos)
      << out.str();
  EXPECT_TRUE(Problems(dir).empty());
  EXPECT_FALSE(Error_Exit) << "the tool leaves no shutdown procedure of its own behind";
}

TEST_F(Tool, RebuildReportsAFatalEngineErrorAndReturnsOne) {
  const std::string dir = Copy("wrong size");
  // Puts a file with records of another size under the name Familie.dta, which the engine refuses
  // on opening with code 1003.
  fs::copy_file(dir + "/houtland.dta", dir + "/Familie.dta", fs::copy_options::overwrite_existing);
  std::ostringstream out, err;
  EXPECT_EQ(RebuildDatabase(dir, out, err), 1);
  EXPECT_NE(err.str().find("Familie.dta: record 0: code 1003"), std::string::npos) << err.str();
  EXPECT_FALSE(ErrorRaised) << "the error record is reset for the next command";
  // A directory that does not exist gives the same exit code, now that the error record has been
  // reset.
  EXPECT_EQ(RebuildDatabase(dir + "/none", out, err), 1);
}

TEST_F(Tool, DumpShowsRecordsWithTheirKeysAndIndexPages) {
  const std::string dir = Copy("dump");
  std::ostringstream data, index, err;
  ASSERT_EQ(DumpFile(dir + "/houtnaam.dta", data, err), 0) << err.str();
  EXPECT_NE(data.str().find("record 12: Number=12 Selected=1 TradeName='Soort 12'"), std::string::npos);
  // The name key is cut to five capitals, so 'SOORT' is the key of all 100 species and does not
  // tell them apart; the number key and the selection key do.
  EXPECT_NE(data.str().find("sleutels: houtnaam.idx='SOORT' houtnr.idx='   12' selectie.idx='1   12'"),
            std::string::npos);
  ASSERT_EQ(DumpFile(dir + "/houtnr.idx", index, err), 0);
  EXPECT_NE(index.str().find("indexbestand, sleutellengte 5"), std::string::npos) << index.str();
  EXPECT_NE(index.str().find("'   12' -> record 12"), std::string::npos);
  EXPECT_EQ(DumpFile(dir + "/none.dta", data, err), 1);
}

// The program's start-up and shutdown on the database in dir: the tables are
// opened, and a fatal error on the way closes them again. The engine's
// message, or empty when the tables opened.
std::string open_and_shut_down(const std::string& dir) {
  WorkIn here(dir);
  std::ostringstream err;
  RunCatchingEngineHalt("start", err, [] {
    // The procedure handed over closes the tables if opening halts part way; the call after it
    // serves the normal course.
    OpenAllTables([] { CloseAllTables(); });
    CloseAllTables();
  });
  return err.str();
}

TEST_F(Tool, ARefusedIndexIsLeftAsItWasAndRebuildMakesItAnew) {
  struct Case {
    const char* file;
    std::function<void(const std::string& path)> damage;
    const char* engine_says;
    const char* check_says;
  };
  // The first case is a well-formed index with pages for another key length, the second 3000 bytes
  // that are no index at all. The engine refuses both with code 1004, while check tells them
  // apart.
  const Case cases[] = {
      {"Familie.idx", [&](const std::string& p) { fs::copy_file(dir_ / "houtnr.idx", p, fs::copy_options::overwrite_existing); },
       "code 1004", "Familie.idx: paginagrootte 901, verwacht 837"},
      {"Botanie.idx", [](const std::string& p) { WriteBytes(p, std::vector<uint8_t>(3000, 0xA5)); }, "code 1004",
       "Botanie.idx: geen gegevensbestand van dit systeem"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string dir = Copy("refused" + std::to_string(i++));
    const std::string path = dir + "/" + c.file;
    c.damage(path);
    // Read after the damage, so the comparison below shows that neither the refused opening nor
    // the shutdown wrote to the file.
    const std::vector<uint8_t> before = ReadBytes(path);
    EXPECT_NE(open_and_shut_down(dir).find(c.engine_says), std::string::npos);
    EXPECT_EQ(ReadBytes(path), before);
    const std::vector<std::string> problems = Problems(dir);
    // Exactly one line, because the other files of the copy are untouched.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(c.check_says, 0), 0u) << problems[0];

    std::ostringstream out, err;
    EXPECT_EQ(RunTool({"rebuild", dir}, out, err), 0) << err.str();
    EXPECT_TRUE(Problems(dir).empty());
    EXPECT_EQ(open_and_shut_down(dir), "");
  }
}

// Runs a command as a user who does not own the database. Root passes every
// permission check, so as root the command runs in a child process that has
// given root up; otherwise here, where the owner's missing write bits bind.
int as_another_user(const std::function<int()>& command) {
  if (::geteuid() != 0) return command();
  // What the command writes to string streams stays in the child's memory; run as root, the parent
  // gets back the exit code alone.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, since after setuid the process no longer has the right to change it.
    // Code 99 means that root could not be given up, and 98 below that the child did not exit
    // normally. _exit keeps the child from running the parent's exit handlers.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    ::_exit(command());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(Tool, ReadingCommandsWorkOnADatabaseTheyMayNotChange) {
  const std::string dir = Copy("readonly");
  const fs::path dest = dir_ / "export";
  fs::create_directory(dest);
  // The other user must be able to create the exported files here, and to pass through the
  // directory above it, which the next call allows.
  fs::permissions(dest, fs::perms::all);
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), read_only);
  // The directory loses its write bits but keeps execute, without which the files in it could not
  // be opened by name.
  fs::permissions(dir, read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  // Removing the files afterwards needs write permission on their directory. The checks below are
  // EXPECTs, which do not leave the test, so a failed one does not skip the restore.
  auto restore = [&] { fs::permissions(dir, fs::perms::owner_all); };

  std::ostringstream out, err;
  EXPECT_EQ(as_another_user([&] { return CheckDatabase(dir, out, err); }), 0) << out.str() << err.str();
  EXPECT_EQ(as_another_user([&] { return DumpFile(dir + "/houtnaam.dta", out, err); }), 0) << err.str();
  EXPECT_EQ(as_another_user([&] { return DumpFile(dir + "/houtnr.idx", out, err); }), 0) << err.str();
  EXPECT_EQ(as_another_user([&] { return ExportDatabase(dir, dest.string()); }), 0);
  EXPECT_TRUE(fs::exists(dest / "soorten.txt"));
  restore();
}

TEST_F(Tool, DumpSaysWhatIsWrongWithAFileItCannotShow) {
  const std::string dir = Copy("odd");
  WriteBytes(dir + "/leeg.dta", {});
  WriteBytes(dir + "/rommel.dta", std::vector<uint8_t>(100, 0xA5));
  // A genuine file of another format, beside the made-up bytes of rommel.dta.
  WriteBytes(dir + "/Kleuren.Def", ReadBytes(std::string(TARVELO_SOURCE_DIR) + "/data/KLEUR.DEF"));
  fs::create_directory(dir + "/map.dta");
  const std::pair<const char*, const char*> cases[] = {
      {"leeg.dta", "bestand is leeg"},
      {"rommel.dta", "geen gegevensbestand van dit systeem"},
      {"Kleuren.Def", "geen gegevensbestand van dit systeem"},
      {"map.dta", "is een map"},
      {"none.dta", "Bestand niet gevonden"},
  };
  for (const auto& [file, says] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(DumpFile(dir + "/" + file, out, err), 1) << file;
    EXPECT_NE(err.str().find(says), std::string::npos) << file << ": " << err.str();
    // Each file must get its own reason and not the general disk read error.
    EXPECT_EQ(err.str().find("Disk leesfout"), std::string::npos) << err.str();
  }
}

TEST_F(Tool, NamesAreShownAsUtf8) {
  const std::string dir = Copy("names");
  {
    WorkIn here(dir);
    OpenAllTables([] {});
    // Byte 82 hex is é in code page 437; in UTF-8 it is the two bytes C3 A9 expected below. The
    // species follows the 100 existing ones and becomes record 101.
    Add(houtnaam, Species, MakeSpecies(101, "Azob\x82"));
    CloseAllTables();
  }
  std::ostringstream out, err;
  ASSERT_EQ(DumpFile(dir + "/houtnaam.dta", out, err), 0);
  EXPECT_NE(out.str().find("TradeName='Azob\xc3\xa9'"), std::string::npos);
  EXPECT_EQ(out.str().find("\x82"), std::string::npos);
  const std::string key = SpeciesNameKey(MakeSpecies(101, "Azob\x82"));
  ASSERT_NE(key.find('\x82'), std::string::npos) << "the key holds the code page byte";
  // Removing the entry makes check print the key itself, which shows that keys are converted in
  // its messages as names are in the dump.
  with_index(dir + "/houtnaam.idx", 5, [key](IndexFile& x) {
    int32_t r = 101;
    std::string k = key;
    DeleteKey(x, r, k);
  });
  const std::vector<std::string> problems = Problems(dir);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "houtnaam.idx: record 101: sleutel '" + Cp437_To_Utf8(key) + "' ontbreekt");
  EXPECT_EQ(problems[0].find('\x82'), std::string::npos);
}

TEST_F(Tool, CommandLineUsageErrorsGiveTwo) {
  std::ostringstream out, err;
  // In turn: no command, a command without its directory, one argument too many, and an unknown
  // command.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"check"}, {"check", "a", "b"}, {"frobnicate", "x"}})
    EXPECT_EQ(RunTool(args, out, err), 2);
  EXPECT_NE(err.str().find("gebruik:"), std::string::npos);
}

}  // namespace

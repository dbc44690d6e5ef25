// The handbook commands on a small database: near misses with the kinds they
// fail, substitutes, the side-by-side comparison, the exit codes and the
// messages for texts that are not known, and that nothing in the database
// directory changes.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "cli_fixture.h"
#include "db/tables.h"
#include "platform/dblock.h"
#include "platform/workdir.h"
#include "text/textutil.h"
#include "support/temp_dir.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// Class 2 leaves Azobé, Okan and Angélique, Kameroen drops Angélique, and only Azobé has a
// botanical name in the Ochnaceae.
TEST_F(CliTest, QueryListsTheSpeciesMeetingEveryKind) {
  const CliResult r = RunCli({"query", db_, "--eigenschap", "Duurzaamheidsklasse=2", "--groeigebied", "Kameroen",
                              "--familie", "Ochnaceae", "--csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Nummer,Handelsnaam\r\n1,Azobé\r\n");
}

TEST_F(CliTest, NearListsTheFailedKindsFewestFirst) {
  const std::vector<std::string> criteria = {"query", db_, "--eigenschap", "Duurzaamheidsklasse=2",
                                             "--groeigebied", "Kameroen", "--familie", "Ochnaceae", "--csv"};
  // Adds the option to a copy, so both calls run with the same criteria.
  auto with_near = [&](const std::string& n) {
    std::vector<std::string> args = criteria;
    args.insert(args.end(), {"--near", n});
    return RunCli(args);
  };
  const CliResult one = with_near("1");
  EXPECT_EQ(one.code, 0) << one.err;
  EXPECT_EQ(one.out,
            "Nummer,Handelsnaam,Mist,Niet voldaan aan\r\n"
            "1,Azobé,0,\r\n"
            "2,Okan,1,familie\r\n");
  // Okan has no botanical name and so fails on family alone. Abachi also fails on its class 5, and
  // Angélique on its growth area. A failed property is listed by its own name, the other criteria
  // by their kind.
  const CliResult two = with_near("2");
  EXPECT_EQ(two.out,
            "Nummer,Handelsnaam,Mist,Niet voldaan aan\r\n"
            "1,Azobé,0,\r\n"
            "2,Okan,1,familie\r\n"
            "3,Abachi,2,Duurzaamheidsklasse; familie\r\n"
            "4,Angélique,2,groeigebied; familie\r\n");
}

// Class 5 or 1 leaves only Abachi, which also grows in Gabon. In the second query both Azobé and
// Okan have one of the two applications, but only Azobé has a name used in Frankrijk. Capitals and
// accents in the criteria make no difference.
TEST_F(CliTest, CriteriaOfOneKindAreAlternatives) {
  const CliResult r = RunCli({"query", db_, "--eigenschap", "duurzaamheidsklasse=5", "--eigenschap",
                              "Duurzaamheidsklasse=1", "--groeigebied", "brazilie", "--groeigebied", "GABON", "--csv"});
  EXPECT_EQ(r.out, "Nummer,Handelsnaam\r\n3,Abachi\r\n");
  const CliResult names = RunCli({"query", db_, "--naamland", "Frankrijk", "--toepassing", "WATERBOUW:Palen",
                                  "--toepassing", "Bruggen", "--csv"});
  EXPECT_EQ(names.out, "Nummer,Handelsnaam\r\n1,Azobé\r\n");
}

TEST_F(CliTest, LikeRanksTheObviousSubstituteFirst) {
  const CliResult r = RunCli({"like", db_, "azobe", "--csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Okan shares 1 of 2 heartwood colours (50), all of the class, density and bending strength (100
  // each) and 2 of 3 applications (67), which averages 83 over 5 aspects. Angélique has 100 for
  // its class and 50 for WATERBOUW; 150 over 6 aspects is 25. An aspect shared in part is not
  // listed as a difference.
  EXPECT_EQ(r.out,
            "Nummer,Handelsnaam,Score,Aspecten,Verschilt in\r\n"
            "2,Okan,83,5,\r\n"
            "4,Angélique,25,6,Kleur kernhout: Bruin; Volumieke massa 12% vocht: 700 - 800; Buigsterkte: 100 - 120\r\n"
            "3,Abachi,0,4,Kleur kernhout: Lichtgeel; Duurzaamheidsklasse: 5; Volumieke massa 12% vocht: 300 - 400; "
            "Buigsterkte: 60 - 80\r\n");
  const CliResult top = RunCli({"like", db_, "1", "--top", "1", "--json"});
  EXPECT_EQ(top.out, "[\n {\"nummer\":2,\"handelsnaam\":\"Okan\",\"score\":83,\"aspecten\":5,\"verschilt\":[]}\n]\n");
}

TEST_F(CliTest, CompareShowsTheSpeciesSideBySideWithDifferingRowsMarked) {
  const CliResult r = RunCli({"compare", db_, "Azobé", "okan"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The whole text is compared with a stored one, so a change of layout alone fails here as well.
  ExpectGoldenText("compare_azobe_okan.txt", r.out);
}

struct Refusal {
  std::vector<std::string> args;  // after the command and the database
  int code;
  // When empty, only the exit code and the output are tested, since an empty text is found in
  // every other.
  std::string message;  // a part of what is said on stderr
};

TEST_F(CliTest, ExitCodesAndMessagesNameTheNearestKnownText) {
  // A criterion or option that is not understood gives 2, and so does a species name that fits
  // several species. An unknown species, or a query that nothing meets, gives 1. After "--" a text
  // that starts with dashes is taken as a species, so "--okan" is looked up and not refused as an
  // option.
  const std::vector<std::pair<std::string, Refusal>> cases = {
      {"query", {{"--groeigebied", "Kamerun"}, 2, "land \"Kamerun\" is onbekend; bedoeld is misschien \"Kameroen\""}},
      {"query", {{"--eigenschap", "Duurzaamheidsklasse=2,zes"}, 2, "\"zes\" is onbekend"}},
      {"query", {{"--eigenschap", "Hardhied=1"}, 2, "bedoeld is misschien \"Hardheid langsvlak\""}},
      {"query", {{"--eigenschap", "Krimp=1.0% - 1.5%"}, 2, "niet eenduidig: \"Krimp nat-12% radiaal\", \"Krimp nat-12% tangentiaal\""}},
      {"query", {{"--eigenschap", "Duurzaamheidsklasse"}, 2, "NAAM=WAARDE"}},
      {"query", {{"--familie", "Fabacae"}, 2, "bedoeld is misschien \"Fabaceae\""}},
      {"query", {{"--toepassing", "Brugen"}, 2, "bedoeld is misschien \"Bruggen\""}},
      {"query", {{"--toepassing", "Brug"}, 2, "niet eenduidig: \"WATERBOUW:Bruggen\", \"WATERBOUW:Brugdekken\""}},
      {"query", {{"--groeigebied", "Kongo"}, 2, "land \"Kongo\" is onbekend"}},
      {"query", {{"--toepassing", "Diversen"}, 2, "\"BINNEN:Diversen\", \"BUITEN:Diversen\""}},
      {"query", {{"--eigenschap", "Duurzaamheidsklasse=1"}, 1, ""}},
      {"query", {{"--kleur", "rood"}, 2, "onbekende optie --kleur"}},
      {"query", {{"extra"}, 2, "query neemt alleen de map"}},
      {"query", {{"--near", "veel"}, 2, "geen aantal"}},
      {"like", {{"azobee"}, 1, "houtsoort \"azobee\" is onbekend; bedoeld is misschien \"Azobé\" (nummer 1)"}},
      {"like", {{"Bongosi"}, 1, "bedoeld is misschien \"Bongossi\" (Azobé, nummer 1)"}},
      {"like", {{"Lophira alta"}, 1, "bedoeld is misschien \"Lophira alata\" (Azobé, nummer 1)"}},
      {"like", {{"a"}, 2, "niet eenduidig: 3 Abachi; 4 Angélique; 1 Azobé"}},
      {"like", {{"99"}, 1, "geen houtsoort met nummer 99"}},
      {"like", {{}, 2, "like vraagt de map en een houtsoort"}},
      {"compare", {{"1"}, 2, "minstens twee houtsoorten"}},
      {"compare", {{"1", "2", "--near", "1"}, 2, "horen bij query"}},
      {"query", {{"--top", "10"}, 2, "--top hoort bij like"}},
      {"compare", {{"--", "1", "--okan"}, 1, "houtsoort \"--okan\" is onbekend"}},
  };
  for (const auto& [command, c] : cases) {
    std::vector<std::string> args = {command, db_};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args);
    std::string shown = command;
    for (const std::string& a : c.args) shown += " " + a;
    EXPECT_EQ(r.code, c.code) << shown << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
    // With code 2 nothing may reach the standard output, so a caller that redirects it never
    // mistakes a part for a result. For code 1 the output is not tested.
    if (c.code == 2) {
      EXPECT_EQ(r.out, "") << shown;
    }
  }
}

TEST_F(CliTest, ADirectoryWithoutADatabaseIsRefused) {
  const fs::path empty = temp_->Path() / "leeg";
  fs::create_directories(empty);
  const CliResult r = RunCli({"query", empty.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("geen database (houtnaam.dta ontbreekt)"), std::string::npos) << r.err;
  // The refusal must come before anything is written: a failed command may not leave the
  // beginnings of a database behind.
  EXPECT_TRUE(fs::is_empty(empty));
  EXPECT_EQ(RunCli({"query", (temp_->Path() / "nergens").string()}).code, 2);
}

// The commands work on a copy: the directory keeps exactly its files and
// bytes, even a missing index is not made there, and the family marks of a
// running program's selection neither change nor count.
TEST_F(CliTest, TheDatabaseDirectoryIsLeftAsItWas) {
  {
    // The block ends before the commands run, so the tables are closed and the mark is on disk by
    // then.
    WorkIn there(db_);
    OpenAllTables([] {});
    TableSearch(Familie, 1, NumStr(1, 4));  // Fabaceae, as a running selection marks it
    // The update below writes the current record, so the search must have found the family first;
    // otherwise the mark would go to another record.
    ASSERT_TRUE(Found);
    Family.Selected = 1;
    TableUpdate(Familie);
    CloseAllTables();
  }
  // Removed before the directory is recorded, so an index made there by a command would show up as
  // a difference.
  fs::remove(fs::path(db_) / "houtnr.idx");
  const std::map<std::string, std::string> before = DirContents(db_);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"query", db_, "--familie", "Ochnaceae"}, {"like", db_, "Okan"},
        {"compare", db_, "1", "4"}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.code, 0) << args[0] << ": " << r.err;
  }
  // Without criteria all four species are listed, by trade name. Were the stored mark on Fabaceae
  // counted as a criterion, only Angélique would remain.
  EXPECT_EQ(RunCli({"query", db_, "--csv"}).out,
            "Nummer,Handelsnaam\r\n3,Abachi\r\n4,Angélique\r\n1,Azobé\r\n2,Okan\r\n");
  EXPECT_EQ(DirContents(db_), before);
}

// Beside a running program: its lock keeps the writing commands out, not these.
TEST_F(CliTest, WorksWhileAProgramHoldsTheDatabase) {
  DatabaseLock program(db_);
  ASSERT_EQ(program.Status(), DatabaseLock::Held);
  // The built tool is run as a process of its own, as it would be beside a running program, while
  // this test holds the lock.
  const std::string tool = std::string(TARVELO_BINARY_DIR) + "/tarvelomindax-db";
  const fs::path out = temp_->Path() / "out.csv";
  EXPECT_EQ(std::system((tool + " query " + db_ + " --groeigebied Brazilië --csv > " + out.string()).c_str()), 0);
  EXPECT_EQ(FileText(out), "Nummer,Handelsnaam\r\n4,Angélique\r\n");
  // A writing command is the counterpart: its failure shows that the lock was really in force
  // during the query above.
  EXPECT_NE(std::system((tool + " rebuild " + db_ + " > /dev/null 2>&1").c_str()), 0) << "the lock is held";
}

}  // namespace

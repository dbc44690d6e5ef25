// The tool on the shipped handbook as a timber buyer asks it: species by any
// of their names, criteria by a beginning of their texts, regions for their
// countries. The answers are worked out from the source files in data/.
#include <algorithm>
#include <set>

#include "cli_fixture.h"
#include "handbook_source.h"
#include "text/textutil.h"

namespace fs = std::filesystem;

namespace {

// Imports the handbook sources into a database, runs the tool on it, and compares exit codes, rows
// and messages with answers worked out from the same sources. Source is parsed once for the whole
// suite and shared, which works because the tests only read it. The database is imported again in
// SetUp for each test, into a temporary directory that TearDown gives up. Expected answers come
// from Source and actual ones from RunCli, so the two meet only in the assertions.
class Handbook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Source = new HandbookSource; }
  static void TearDownTestSuite() {
    delete Source;
    Source = nullptr;
  }
  void SetUp() override {
    temp_.emplace("cli_names");
    InitEngine();
    Reset_Errors();
    db_ = (temp_->Path() / "db").string();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test queries a database
    // that was not imported.
    ASSERT_TRUE(ImportFixture(db_, HandbookSource::Dir()));
  }
  void TearDown() override { temp_.reset(); }

  // The numbers of a CSV answer, in its order.
  static std::vector<int> Numbers(const std::string& csv) {
    std::vector<int> numbers;
    std::istringstream in(csv);
    std::string line;
    // The heading has to go first: std::stoi throws on a line that does not begin with a number.
    std::getline(in, line);
    while (std::getline(in, line)) numbers.push_back(std::stoi(line));
    return numbers;
  }

  static HandbookSource* Source;
  std::optional<TempDir> temp_;
  std::string db_;
};
HandbookSource* Handbook::Source = nullptr;

// Species numbers 32 and 79 are written out in later tests too; if the data are renumbered, this
// test shows the cause.
TEST_F(Handbook, TheNamesAnchoringTheLookupsAreInTheData) {
  EXPECT_EQ(Source->NamedExactly("Ekki"), std::set<int>{32});
  EXPECT_EQ(Source->TradeName(32), "Azobé");
  EXPECT_EQ(Source->NamedExactly("Pericopsis elata"), std::set<int>{79});
  EXPECT_EQ(Source->TradeName(79), "Afrormosia");
  EXPECT_GT(Source->NamedExactly("Whitewood").size(), 1u);
}

// Each typed name against the species the data give it: a trade name is
// found (exit 0; other species also called so are named on stderr), else one
// species of that name is found, several are listed (exit 2), none gives the
// nearest name (exit 1).
TEST_F(Handbook, SpeciesAreFoundByEveryKindOfName) {
  // The second text is the name the tool should suggest; it is read only when no species has the
  // typed name, as with "Azobee", which should bring up "Azobé".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ekki", ""},  {"Opepe", ""}, {"Sapele", ""}, {"Doussie", ""}, {"pericopsis ELATA", ""},
      {"Whitewood", ""}, {"Red pine", ""}, {"Shorea spp.", ""}, {"Azobee", "Azobé"}, {"Afromosia", "Afrormosia"},
  };
  for (const auto& [typed, nearest] : cases) {
    const std::set<int> named = Source->NamedExactly(typed), trade = Source->TradeNamed(typed);
    // A trade name wins over other names. If a typed name is the trade name of one species and
    // another name of two more, only the first is expected, with exit code 0.
    const std::set<int> expected = trade.empty() ? named : trade;
    const CliResult r = RunCli({"sheet", db_, typed});
    const int code = expected.size() == 1 ? 0 : expected.empty() ? 1 : 2;
    EXPECT_EQ(r.code, code) << typed << "\n" << r.err;
    if (expected.size() == 1) {
      const int n = *expected.begin();
      const std::string first = r.out.substr(0, r.out.find('\n'));
      EXPECT_NE(first.find(std::to_string(n) + " " + Source->TradeName(n)), std::string::npos) << typed << ": " << first;
      // NamedExactly also includes trade name matches, so the species found is itself in this set
      // and is skipped.
      for (const int other : named) {
        if (other == n) continue;
        EXPECT_NE(r.err.find(std::to_string(other) + " " + Source->TradeName(other)), std::string::npos)
            << typed << ": " << r.err;
      }
      // With no other species of that name there is nothing to point out, so stderr must stay
      // empty.
      if (named.size() == 1) {
        EXPECT_EQ(r.err, "") << typed;
      }
    }
    if (expected.size() > 1) {
      EXPECT_NE(r.err.find("niet eenduidig"), std::string::npos) << typed << ": " << r.err;
      for (const int n : expected)
        EXPECT_NE(r.err.find(std::to_string(n) + " " + Source->TradeName(n)), std::string::npos) << typed << ": " << r.err;
    }
    if (expected.empty()) {
      EXPECT_NE(r.err.find("bedoeld is misschien \"" + nearest + "\""), std::string::npos) << typed << ": " << r.err;
    }
  }
}

TEST_F(Handbook, CriteriaTakeABeginningAndRegionsTheirCountries) {
  const HandbookSource& s = *Source;
  auto has = [](const std::vector<std::string>& values, const std::string& v) {
    return std::find(values.begin(), values.end(), v) != values.end();
  };
  // at() throws for a country without a region, so a gap in regios.csv fails the test instead of
  // passing as "does not grow there".
  auto grows_in_region = [&](int n, const std::string& region) {
    for (const std::string& c : s.Values(n, "groeigebieden"))
      if (s.region_of.at(c) == region) return true;
    return false;
  };
  // Looks at where a name is used, not where the tree grows; the countries of botanical links do
  // not count.
  auto named_in_region = [&](int n, const std::string& region) {
    for (const SourceLink& l : s.links)
      if (l.species == n && l.kind == "naam")
        for (const std::string& c : l.countries)
          if (s.region_of.at(c) == region) return true;
    return false;
  };
  // Goes from species to family through the botanical name. This relies on HandbookSource having
  // already replaced "#" references in the links by the names themselves.
  auto of_family = [&](int n, const std::string& family) {
    for (const SourceLink& l : s.links)
      if (l.species == n && l.kind == "botanisch" && s.family_of.at(l.name) == family) return true;
    return false;
  };
  struct Case {
    std::vector<std::string> options;
    std::set<int> expected;
  };
  // Options are typed shortened, in lower case or without accents, while the expected sets use the
  // full stored text: "kamer" against "Kameroen". A repeated --regio widens the answer, so its
  // expected set is a union.
  const std::vector<Case> cases = {
      {{"--toepassing", "Kozijnen"},
       s.SpeciesWhere([&](int n) { return has(s.Values(n, "BUITEN"), "Kozijnen, ramen, puien, enz."); })},
      {{"--groeigebied", "kamer"}, s.SpeciesWhere([&](int n) { return has(s.Values(n, "groeigebieden"), "Kameroen"); })},
      {{"--familie", "faba"}, s.SpeciesWhere([&](int n) { return of_family(n, "Fabaceae"); })},
      {{"--eigenschap", "duurzaam=1"}, s.SpeciesWhere([&](int n) { return has(s.Values(n, "Duurzaamheidsklasse"), "1"); })},
      {{"--regio", "Afrika"}, s.SpeciesWhere([&](int n) { return grows_in_region(n, "Afrika"); })},
      {{"--regio", "zuid-am"}, s.SpeciesWhere([&](int n) { return grows_in_region(n, "Zuid-Amerika"); })},
      {{"--regio", "Oceanie", "--regio", "Azië"},
       s.SpeciesWhere([&](int n) { return grows_in_region(n, "Oceanië") || grows_in_region(n, "Azië"); })},
      {{"--naamregio", "Europa"}, s.SpeciesWhere([&](int n) { return named_in_region(n, "Europa"); })},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"query", db_, "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult r = RunCli(args);
    const std::vector<int> numbers = Numbers(r.out);
    EXPECT_EQ(r.code, 0) << c.options[1] << "\n" << r.err;
    // Guards against an empty comparison: if the data no longer held a match, an empty answer
    // would equal an empty set.
    EXPECT_FALSE(c.expected.empty()) << c.options[1];
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), c.expected) << c.options[1];
    // The set above hides repeats: an answer of 1, 1, 2 would equal {1, 2}, but its size 3 differs
    // from 2.
    EXPECT_EQ(numbers.size(), c.expected.size()) << c.options[1];
  }
  EXPECT_EQ(RunCli({"query", db_, "--regio", "Amerika"}).code, 2);  // Noord-, Midden- or Zuid-
}

TEST_F(Handbook, QueryListsByWholeTradeNameWithTheFieldsAsked) {
  const CliResult r = RunCli({"query", db_, "--velden", "Duurzaamheidsklasse,cites", "--csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  std::string line;
  std::getline(in, line);
  // std::getline removes only the line feed, so the carriage return of each CSV line stays and
  // belongs in the expected text.
  EXPECT_EQ(line, "Nummer,Handelsnaam,Duurzaamheidsklasse,CITES\r");
  std::vector<std::string> folded;
  std::map<int, std::string> lines;
  while (std::getline(in, line)) {
    const int n = std::stoi(line);
    // The name is looked up by number in the sources and folded, so the order is checked without
    // regard to how the tool writes the name.
    folded.push_back(Fold(Source->TradeName(n)));
    lines[n] = line;
  }
  EXPECT_EQ(folded.size(), Source->fields.size());
  EXPECT_TRUE(std::is_sorted(folded.begin(), folded.end()));
  EXPECT_EQ(lines[79], "79,Afrormosia,1,II\r");
  // rfind with position 0 can match only at the start, which makes this a prefix test; the
  // durability value after it is left open.
  EXPECT_EQ(lines[32].rfind("32,Azobé,", 0), 0u) << lines[32];
  // The last six bytes are the comma, the four letters of "geen" and the carriage return.
  EXPECT_EQ(lines[32].substr(lines[32].size() - 6), ",geen\r");
}

TEST_F(Handbook, TheSheetAndTheComparisonSayTheCitesStatus) {
  const CliResult sheet = RunCli({"sheet", db_, "Afrormosia"});
  EXPECT_NE(sheet.out.find("\nCITES: bijlage II (Pericopsis elata), "), std::string::npos) << sheet.out;
  const CliResult azobe = RunCli({"sheet", db_, "Azobé"});
  EXPECT_NE(azobe.out.find("\nCITES: niet vermeld\n"), std::string::npos) << azobe.out;
  const CliResult compare = RunCli({"compare", db_, "79", "32", "--csv"});
  // The cell contains a comma, so the CSV has to quote it; the match stops inside the cell and
  // leaves the rest of the text open.
  EXPECT_NE(compare.out.find("\r\n*,CITES,\"bijlage II (Pericopsis elata), "), std::string::npos) << compare.out;
  // Species 32 is named second, so its cell closes the row and is followed directly by the line
  // end.
  EXPECT_NE(compare.out.find(",niet vermeld\r\n"), std::string::npos) << compare.out;
}

}  // namespace

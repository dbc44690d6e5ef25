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

class Handbook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { source_ = new HandbookSource; }
  static void TearDownTestSuite() {
    delete source_;
    source_ = nullptr;
  }
  void SetUp() override {
    temp_.emplace("cli_names");
    InitEngine();
    Reset_Errors();
    db_ = (temp_->Path() / "db").string();
    fs::create_directories(db_);
    ASSERT_EQ(Import_Database(db_, HandbookSource::Dir().string()), 0);
    fs::remove(fs::path(db_) / "tarvelomindax.lck");
  }
  void TearDown() override { temp_.reset(); }

  // The numbers of a CSV answer, in its order.
  static std::vector<int> Numbers(const std::string& csv) {
    std::vector<int> numbers;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) numbers.push_back(std::stoi(line));
    return numbers;
  }

  static HandbookSource* source_;
  std::optional<TempDir> temp_;
  std::string db_;
};
HandbookSource* Handbook::source_ = nullptr;

TEST_F(Handbook, TheNamesAnchoringTheLookupsAreInTheData) {
  EXPECT_EQ(source_->NamedExactly("Ekki"), std::set<int>{32});
  EXPECT_EQ(source_->TradeName(32), "Azobé");
  EXPECT_EQ(source_->NamedExactly("Pericopsis elata"), std::set<int>{79});
  EXPECT_EQ(source_->TradeName(79), "Afrormosia");
  EXPECT_GT(source_->NamedExactly("Whitewood").size(), 1u);
}

// Each typed name against the species the data give it: a trade name is
// found (exit 0; other species also called so are named on stderr), else one
// species of that name is found, several are listed (exit 2), none gives the
// nearest name (exit 1).
TEST_F(Handbook, SpeciesAreFoundByEveryKindOfName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ekki", ""},  {"Opepe", ""}, {"Sapele", ""}, {"Doussie", ""}, {"pericopsis ELATA", ""},
      {"Whitewood", ""}, {"Red pine", ""}, {"Shorea spp.", ""}, {"Azobee", "Azobé"}, {"Afromosia", "Afrormosia"},
  };
  for (const auto& [typed, nearest] : cases) {
    const std::set<int> named = source_->NamedExactly(typed), trade = source_->TradeNamed(typed);
    const std::set<int> expected = trade.empty() ? named : trade;
    const CliResult r = RunCli({"sheet", db_, typed});
    const int code = expected.size() == 1 ? 0 : expected.empty() ? 1 : 2;
    EXPECT_EQ(r.Code, code) << typed << "\n" << r.Err;
    if (expected.size() == 1) {
      const int n = *expected.begin();
      const std::string first = r.Out.substr(0, r.Out.find('\n'));
      EXPECT_NE(first.find(std::to_string(n) + " " + source_->TradeName(n)), std::string::npos) << typed << ": " << first;
      for (const int other : named) {
        if (other == n) continue;
        EXPECT_NE(r.Err.find(std::to_string(other) + " " + source_->TradeName(other)), std::string::npos)
            << typed << ": " << r.Err;
      }
      if (named.size() == 1) {
        EXPECT_EQ(r.Err, "") << typed;
      }
    }
    if (expected.size() > 1) {
      EXPECT_NE(r.Err.find("niet eenduidig"), std::string::npos) << typed << ": " << r.Err;
      for (const int n : expected)
        EXPECT_NE(r.Err.find(std::to_string(n) + " " + source_->TradeName(n)), std::string::npos) << typed << ": " << r.Err;
    }
    if (expected.empty()) {
      EXPECT_NE(r.Err.find("bedoeld is misschien \"" + nearest + "\""), std::string::npos) << typed << ": " << r.Err;
    }
  }
}

TEST_F(Handbook, CriteriaTakeABeginningAndRegionsTheirCountries) {
  const HandbookSource& s = *source_;
  auto has = [](const std::vector<std::string>& values, const std::string& v) {
    return std::find(values.begin(), values.end(), v) != values.end();
  };
  auto grows_in_region = [&](int n, const std::string& region) {
    for (const std::string& c : s.Values(n, "groeigebieden"))
      if (s.RegionOf.at(c) == region) return true;
    return false;
  };
  auto named_in_region = [&](int n, const std::string& region) {
    for (const SourceLink& l : s.Links)
      if (l.Species == n && l.Kind == "naam")
        for (const std::string& c : l.Countries)
          if (s.RegionOf.at(c) == region) return true;
    return false;
  };
  auto of_family = [&](int n, const std::string& family) {
    for (const SourceLink& l : s.Links)
      if (l.Species == n && l.Kind == "botanisch" && s.FamilyOf.at(l.Name) == family) return true;
    return false;
  };
  struct Case {
    std::vector<std::string> Options;
    std::set<int> Expected;
  };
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
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const CliResult r = RunCli(args);
    const std::vector<int> numbers = Numbers(r.Out);
    EXPECT_EQ(r.Code, 0) << c.Options[1] << "\n" << r.Err;
    EXPECT_FALSE(c.Expected.empty()) << c.Options[1];
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), c.Expected) << c.Options[1];
    EXPECT_EQ(numbers.size(), c.Expected.size()) << c.Options[1];
  }
  EXPECT_EQ(RunCli({"query", db_, "--regio", "Amerika"}).Code, 2);  // Noord-, Midden- or Zuid-
}

TEST_F(Handbook, QueryListsByWholeTradeNameWithTheFieldsAsked) {
  const CliResult r = RunCli({"query", db_, "--velden", "Duurzaamheidsklasse,cites", "--csv"});
  EXPECT_EQ(r.Code, 0) << r.Err;
  std::istringstream in(r.Out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Nummer,Handelsnaam,Duurzaamheidsklasse,CITES\r");
  std::vector<std::string> folded;
  std::map<int, std::string> lines;
  while (std::getline(in, line)) {
    const int n = std::stoi(line);
    folded.push_back(Fold(source_->TradeName(n)));
    lines[n] = line;
  }
  EXPECT_EQ(folded.size(), source_->Fields.size());
  EXPECT_TRUE(std::is_sorted(folded.begin(), folded.end()));
  EXPECT_EQ(lines[79], "79,Afrormosia,1,II\r");
  EXPECT_EQ(lines[32].rfind("32,Azobé,", 0), 0u) << lines[32];
  EXPECT_EQ(lines[32].substr(lines[32].size() - 6), ",geen\r");
}

TEST_F(Handbook, TheSheetAndTheComparisonSayTheCitesStatus) {
  const CliResult sheet = RunCli({"sheet", db_, "Afrormosia"});
  EXPECT_NE(sheet.Out.find("\nCITES: bijlage II (Pericopsis elata), "), std::string::npos) << sheet.Out;
  const CliResult azobe = RunCli({"sheet", db_, "Azobé"});
  EXPECT_NE(azobe.Out.find("\nCITES: niet vermeld\n"), std::string::npos) << azobe.Out;
  const CliResult compare = RunCli({"compare", db_, "79", "32", "--csv"});
  EXPECT_NE(compare.Out.find("\r\n*,CITES,\"bijlage II (Pericopsis elata), "), std::string::npos) << compare.Out;
  EXPECT_NE(compare.Out.find(",niet vermeld\r\n"), std::string::npos) << compare.Out;
}

}  // namespace

// query against the program's own matching on the shipped handbook: for each
// set of criteria, the species that MatchSpecies selects are exactly the
// species that query lists, in the scan's trade-name order.
#include <filesystem>
#include <optional>
#include <sstream>

#include "cli_fixture.h"
#include "db/tables.h"
#include "platform/workdir.h"
#include "cli/query.h"
#include "cli/text.h"
#include "platform/cp437.h"
#include "select/match.h"
#include "support/toolkit_fixture.h"
#include "text/textutil.h"

namespace fs = std::filesystem;

namespace {

// The numbers of a query's CSV answer, in its order.
std::vector<int32_t> numbers(const std::string& csv) {
  std::vector<int32_t> numbers;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) numbers.push_back(std::stoi(line));
  return numbers;
}

class QueryOnTheHandbook : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    temp_.emplace("cli_handbook");
    db_ = (temp_->Path() / "db").string();
    fs::create_directories(db_);
    InitEngine();
    ASSERT_EQ(ImportDatabase(db_, (fs::path(TARVELO_SOURCE_DIR) / "data").string()), 0);
  }
  void TearDown() override {
    temp_.reset();
    ToolkitTest::TearDown();
  }

  // What MatchSpecies selects in the database itself, by whole trade name (case and accents ignored).
  std::vector<int32_t> Matched(const CriteriaOptions& options) {
    WorkIn there(db_);
    Error_Exit = [] {};
    OpenAllTables([] {});
    const QueryCriteria q = ResolveCriteria(options);
    for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
      Family.Selected = std::find(q.Families.begin(), q.Families.end(), Family.Number) != q.Families.end();
      TableUpdate(Familie);
    }
    MatchSpecies(true, q.Set);
    std::vector<std::pair<std::string, int32_t>> selected;
    for (TableFirst(houtnaam, 1); Found; TableNext(houtnaam, 1))
      if (Species.Selected) selected.emplace_back(Fold(Cp437_To_Utf8(TrimRight(Species.TradeName.Str()))), Species.Number);
    CloseAllTables();
    std::sort(selected.begin(), selected.end());
    std::vector<int32_t> numbers;
    for (const auto& s : selected) numbers.push_back(s.second);
    return numbers;
  }

  std::optional<TempDir> temp_;
  std::string db_;
};

TEST_F(QueryOnTheHandbook, ListsExactlyWhatMatchSpeciesSelects) {
  const std::vector<CriteriaOptions> sets = {
      {},
      {{"eigenschap", "Duurzaamheidsklasse=1,2"}},
      {{"eigenschap", "Duurzaamheidsklasse=1"}, {"eigenschap", "Kleur kernhout=Roodbruin,Bruin"}},
      {{"toepassing", "Kozijnen, ramen, puien, enz."}, {"toepassing", "WATERBOUW:Palen"}},
      {{"toepassing", "Kozijnen, ramen, puien, enz."}, {"groeigebied", "Kameroen"}},
      {{"groeigebied", "Brazilië"}, {"groeigebied", "Indonesië"}, {"groeigebied", "Suriname"}},
      {{"naamland", "Frankrijk"}},
      {{"naamland", "Nederland"}, {"naamland", "Maleisië"}, {"eigenschap", "Duurzaamheidsklasse=1,2,3"}},
      {{"familie", "Fabaceae"}},
      {{"familie", "Fabaceae"}, {"familie", "Meliaceae"}, {"naamland", "Nederland"}, {"groeigebied", "Kameroen"}},
      {{"eigenschap", "Duurzaamheidsklasse=5"}, {"eigenschap", "Hardheid langsvlak=10000 ->"}},
  };
  for (const CriteriaOptions& options : sets) {
    std::vector<std::string> args = {"query", db_, "--csv"};
    std::string shown;
    for (const auto& [name, value] : options) {
      args.insert(args.end(), {"--" + name, value});
      shown += " --" + name + " \"" + value + "\"";
    }
    const CliResult r = RunCli(args);
    const std::vector<int32_t> matched = Matched(options);
    EXPECT_EQ(r.code, matched.empty() ? 1 : 0) << shown << "\n" << r.err;
    EXPECT_EQ(numbers(r.out), matched) << shown;
  }
}

}  // namespace

// query on the shipped handbook against answers worked out from its source
// files (data/, read by HandbookSource) rather than from MatchSpecies: the
// program and the tool share that predicate, so a fault in it would pass a
// comparison of the two.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "cli_fixture.h"
#include "cli/query.h"
#include "cli/text.h"
#include "handbook_source.h"
#include "support/toolkit_fixture.h"

namespace fs = std::filesystem;

namespace {

// The numbers of a query's CSV answer, in its order.
std::vector<int32_t> numbers(const std::string& csv) {
  // Each row must begin with the species number. std::stoi stops at the first character after it,
  // so the other columns need no CSV parsing, but a row that begins with other text makes it
  // throw.
  std::vector<int32_t> numbers;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) numbers.push_back(std::stoi(line));
  return numbers;
}

// One shared text is enough. The comparison is exact, case and accents included, and an empty
// wanted list gives false.
bool any_wanted(const std::vector<std::string>& have, const std::vector<std::string>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(),
                     [&have](const std::string& w) { return std::find(have.begin(), have.end(), w) != have.end(); });
}

// There is no way to escape a comma. That suits property values, but an application item such as
// "Kozijnen, ramen, puien, enz." holds commas itself and so is never passed through here.
std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> parts;
  std::istringstream in(s);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// The species that meet the criteria by the source files, in the order of
// their trade names with case and accents ignored: alternatives within a kind,
// every kind met; each property a kind, all application items together one.
std::vector<int32_t> worked_out(const HandbookSource& source, const CriteriaOptions& options) {
  std::map<std::string, std::vector<std::string>> properties, places;  // name -> alternatives
  std::vector<std::pair<std::string, std::string>> items;                 // (group or "", item)
  for (const auto& [name, value] : options) {
    const size_t eq = value.find('='), colon = value.find(':');
    if (name == "eigenschap") {
      // "Duurzaamheidsklasse=1,2" gives that property the alternatives 1 and 2. The same property
      // given again adds to its alternatives, while another property becomes a further condition.
      for (const std::string& v : split_commas(value.substr(eq + 1))) properties[value.substr(0, eq)].push_back(v);
    } else if (name == "toepassing") {
      // "WATERBOUW:Palen" counts only in the field WATERBOUW; without a colon the group stays
      // empty and the item may stand in whichever field.
      items.emplace_back(colon == std::string::npos ? "" : value.substr(0, colon),
                         colon == std::string::npos ? value : value.substr(colon + 1));
    } else {
      // These values are kept whole, so three groeigebied options become three alternatives of one
      // condition.
      places[name].push_back(value);
    }
  }
  std::vector<std::pair<std::string, int32_t>> found;
  for (const auto& [number, fields] : source.fields) {
    std::vector<std::string> name_countries, families;
    // A link of another kind than naam is looked up in family_of. at() throws for an unknown name,
    // so a gap in the source data stops the test instead of shortening the expected answer.
    for (const SourceLink& l : source.links) {
      if (l.species != number) continue;
      if (l.kind == "naam") name_countries.insert(name_countries.end(), l.countries.begin(), l.countries.end());
      else families.push_back(source.family_of.at(l.name));
    }
    // Starting from true makes an empty set of criteria list every species.
    bool meets = true;
    for (const auto& [property, wanted] : properties) meets = meets && any_wanted(source.Values(number, property), wanted);
    for (const auto& [kind, wanted] : places) {
      if (kind == "groeigebied") meets = meets && any_wanted(source.Values(number, "groeigebieden"), wanted);
      if (kind == "naamland") meets = meets && any_wanted(name_countries, wanted);
      if (kind == "familie") meets = meets && any_wanted(families, wanted);
    }
    // Without this check any_item would stay false when no application is asked for, and every
    // species would be rejected.
    if (!items.empty()) {
      bool any_item = false;
      for (const auto& [group, item] : items)
        for (const auto& [field, values] : fields)
          if ((group.empty() || group == field) && std::find(values.begin(), values.end(), item) != values.end())
            any_item = true;
      meets = meets && any_item;
    }
    // The pair sorts by folded trade name first and by number second, so species with equal folded
    // names come in ascending number. The test compares order as well as content.
    if (meets) found.emplace_back(Fold(source.TradeName(number)), number);
  }
  std::sort(found.begin(), found.end());
  std::vector<int32_t> numbers;
  for (const auto& f : found) numbers.push_back(f.second);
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
    // Resetting the optional ends the directory's life here, before the base fixture is torn down,
    // in the reverse order of SetUp.
    temp_.reset();
    ToolkitTest::TearDown();
  }

  std::optional<TempDir> temp_;
  std::string db_;
};

TEST_F(QueryOnTheHandbook, ListsWhatTheSourceFilesSay) {
  const HandbookSource source;
  ASSERT_FALSE(source.fields.empty());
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
  int narrowed = 0;
  for (const CriteriaOptions& options : sets) {
    std::vector<std::string> args = {"query", db_, "--csv"};
    std::string shown;
    for (const auto& [name, value] : options) {
      args.insert(args.end(), {"--" + name, value});
      shown += " --" + name + " \"" + value + "\"";
    }
    const CliResult r = RunCli(args);
    const std::vector<int32_t> expected = worked_out(source, options);
    // A query that finds nothing exits with 1, so the expected code follows from the worked-out
    // list.
    EXPECT_EQ(r.code, expected.empty() ? 1 : 0) << shown << "\n" << r.err;
    EXPECT_EQ(numbers(r.out), expected) << shown;
    // The bool counts as 0 or 1. The first of the eleven sets has no criteria and lists
    // everything, so at most ten can count; the 8 below keeps the comparison from passing on
    // trivial answers.
    narrowed += !expected.empty() && expected.size() < source.fields.size();
  }
  EXPECT_GE(narrowed, 8) << "criteria that neither list everything nor nothing";
}

}  // namespace

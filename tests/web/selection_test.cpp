// The selection page answers as query answers: for a table of criteria, the
// species that meet them and the near misses with the kinds they fail, in
// query's order, on the page and from `query --near 1 --csv`.
#include <regex>
#include <sstream>

#include "cli/query.h"
#include "db/catalogue.h"
#include "web_fixture.h"

namespace {

// One row of a result, in the form both sources are brought to. An empty failed means that the
// species meets the criteria. Vectors of these are compared, so the order of the rows counts too.
struct Listed {
  int number;
  std::string failed;  // the kinds, ", " between them
  bool operator==(const Listed&) const = default;
};

// GoogleTest prints values through this when a comparison fails, for instance "4 [groeigebied]".
std::ostream& operator<<(std::ostream& os, const Listed& l) { return os << l.number << " [" << l.failed << "]"; }

// The rows of query's CSV: matches (nothing failed) and near misses.
std::pair<std::vector<Listed>, std::vector<Listed>> from_csv(const std::string& csv) {
  std::vector<Listed> meet, almost;
  std::istringstream in(csv);
  std::string line;
  // The first line holds the column names and is dropped.
  std::getline(in, line);
  // The groups are the number, the count of failed kinds and their names; the species name is
  // matched but not kept. "4,Angélique,1,groeigebied" gives 4, 1 and groeigebied. A quoted name
  // may contain commas.
  const std::regex row(R"re((\d+),(?:"[^"]*"|[^,]*),(\d+),"?([^"]*)"?)re");
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a CRLF ending. It would land in the last group, and an
    // empty failed would no longer equal the page's.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, row)) {
      ADD_FAILURE() << "unexpected line " << line;
      continue;
    }
    std::string failed = m[3];
    // Query separates kinds with "; ", the page with ", ". The replacement holds no semicolon, so
    // the loop ends.
    for (size_t i; (i = failed.find("; ")) != std::string::npos;) failed.replace(i, 2, ", ");
    (m[2] == "0" ? meet : almost).push_back({std::stoi(m[1]), failed});
  }
  return {meet, almost};
}

// The rows of one result table of the page.
std::vector<Listed> from_page(const std::string& page, const std::string& id) {
  std::vector<Listed> rows;
  const size_t start = page.find("<table id=\"" + id + "\">");
  // A table that is not on the page counts as one without rows, which equals an empty list from
  // the CSV.
  if (start == std::string::npos) return rows;
  // Cutting at the first closing tag keeps the rows of the next table out.
  const std::string table = page.substr(start, page.find("</table>", start) - start);
  // The last cell is optional: only near misses have one. Where it is absent the second group is
  // unmatched and yields an empty string.
  const std::regex row(R"re(<tr><td><a href="/soort/(\d+)">\d+</a></td><td>.*?</td>(?:<td>(.*?)</td>)?</tr>)re");
  for (auto i = std::sregex_iterator(table.begin(), table.end(), row); i != std::sregex_iterator(); ++i)
    rows.push_back({std::stoi((*i)[1]), (*i)[2]});
  return rows;
}

// Builds the page's parameter from names, so the cases stay readable: a property numbered 3 with
// value number 2 gives "e=3.2".
std::string e(const std::string& property, const std::string& value) {
  const int p = PropertyNumber(property);
  return "e=" + std::to_string(p) + "." + std::to_string(PropertyValueNumber(p, value));
}

// Query takes an application by its item alone, but the page's number needs the group as well.
std::string t(const std::string& group, const std::string& item) {
  const int g = ApplicationGroupNumber(group);
  return "t=" + std::to_string(g) + "." + std::to_string(ApplicationItemNumber(g, item));
}

// The same criteria twice: as option names and values for query, and as address parameters for the
// page. One option may need several parameters, as with the two colours joined by a comma.
struct SelectionCase {
  CriteriaOptions query;
  std::vector<std::string> page;
};

TEST_F(ServedHandbook, SelectionPageAnswersAsQuery) {
  const std::vector<SelectionCase> cases = {
      {{}, {"toon=1"}},
      {{{"eigenschap", "Duurzaamheidsklasse=2"}}, {e("Duurzaamheidsklasse", "2")}},
      {{{"eigenschap", "Duurzaamheidsklasse=2"}, {"eigenschap", "Kleur kernhout=Donkerbruin,Bruin"}},
       {e("Duurzaamheidsklasse", "2"), e("Kleur kernhout", "Donkerbruin"), e("Kleur kernhout", "Bruin")}},
      {{{"toepassing", "Palen"}, {"toepassing", "Kisten"}},
       {t("WATERBOUW", "Palen"), t("VERPAKKINGSMATERIAAL", "Kisten")}},
      {{{"groeigebied", "Gabon"}, {"naamland", "Frankrijk"}}, {"g=2", "n=3"}},
      {{{"familie", "Fabaceae"}}, {"f=1"}},
      {{{"familie", "Fabaceae"}, {"familie", "Ochnaceae"}, {"groeigebied", "Kameroen"}}, {"f=1", "f=2", "g=1"}},
      {{{"eigenschap", "Duurzaamheidsklasse=5"}, {"groeigebied", "Brazilië"}}, {e("Duurzaamheidsklasse", "5"), "g=4"}},
      {{{"regio", "Afrika"}}, {"r=Afrika"}},
      {{{"regio", "Zuid-Amerika"}, {"groeigebied", "Frankrijk"}, {"naamregio", "Europa"}},
       {"r=Zuid-Amerika", "g=3", "nr=Europa"}},
      {{{"cites", "II"}}, {"c=II"}},
      {{{"cites", "geen"}, {"eigenschap", "Duurzaamheidsklasse=2"}}, {"c=geen", e("Duurzaamheidsklasse", "2")}},
  };
  for (const SelectionCase& c : cases) {
    std::vector<std::string> args = {"query", db_.string(), "--near", "1", "--csv"};
    // bijna=1 is the page's counterpart of --near 1; the two must agree or the near misses cannot
    // match.
    std::string target = "/selectie?bijna=1";
    for (const auto& [name, value] : c.query) args.insert(args.end(), {"--" + name, value});
    for (const std::string& p : c.page) target += "&" + p;
    SCOPED_TRACE(target);
    const CliResult q = RunCli(args);
    // Codes 0 and 1 both count as an answer; a higher one ends the test with the command's error
    // text.
    ASSERT_LE(q.code, 1) << q.err;
    const auto [meet, almost] = from_csv(q.out);
    EXPECT_FALSE(meet.empty() && almost.empty()) << "a case that shows nothing proves little";
    const httplib::Result r = Get(target);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(from_page(r->body, "voldoen"), meet);
    EXPECT_EQ(from_page(r->body, "bijna"), almost);
    // The "<" closes the number, so an expected 1 does not match a 12.
    EXPECT_NE(r->body.find("Voldoen aan de criteria: " + std::to_string(meet.size()) + "<"), std::string::npos);
    // The form shows the criteria of the address ticked.
    for (const std::string& p : c.page) {
      // toon=1 is not a criterion, so no ticked box is expected for it.
      if (p == "toon=1") continue;
      const size_t eq = p.find('=');
      EXPECT_NE(r->body.find("name=\"" + p.substr(0, eq) + "\" value=\"" + p.substr(eq + 1) + "\" checked"),
                std::string::npos)
          << p;
    }
  }
}

TEST_F(ServedHandbook, SelectionWithoutNearMisses) {
  const httplib::Result r = Get("/selectie?bijna=0&" + e("Duurzaamheidsklasse", "5"));
  ASSERT_TRUE(r);
  // Only species 3 has class 5, and its row has no failed kinds.
  EXPECT_EQ(from_page(r->body, "voldoen"), (std::vector<Listed>{{3, ""}}));
  // With bijna=0 the second table is left out altogether, not shown empty.
  EXPECT_EQ(r->body.find("id=\"bijna\""), std::string::npos);
  // A bijna of 4, an unknown country number and an item that is not a number are each refused, not
  // ignored.
  EXPECT_EQ(Get("/selectie?bijna=4")->status, 400);
  EXPECT_EQ(Get("/selectie?g=99")->status, 400);
  EXPECT_EQ(Get("/selectie?t=1.x")->status, 400);
}

}  // namespace

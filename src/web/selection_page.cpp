/*
 * Reads the criteria from the request, runs the query and writes the matches above a form in which
 * the same criteria are ticked again. The parameter names tie the two halves together: the form's
 * boxes send what criteria_of and add_named read back. A value that cannot be used ends the work
 * through bad, whose CliFailure Handbook::Answer turns into a page. The tables are read through
 * the engine's global records, so all of this must run inside that call.
 */
#include "web/selection_page.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>
#include <variant>

#include "cli/query.h"
#include "cli/species.h"
#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "text/textutil.h"
#include "web/html.h"
#include "web/lookup.h"

namespace {

constexpr int kDefaultNear = 1;
constexpr int kMaxNear = 3;
// Limits the rows of each table only; the headings still count every match.
constexpr size_t kRowsShown = 500;

[[noreturn]] void bad(const std::string& why) { throw CliFailure{ExitUsage, why}; }

// The whole text must be a number: "", "12a", " 12" and a value too large for int are all refused.
// A minus sign is accepted, so callers check the range themselves.
int number_of(const std::string& text, const std::string& what) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) bad(what + " \"" + text + "\" is geen nummer");
  return n;
}

std::pair<int, int> pair_of(const std::string& text, const std::string& what) {
  // Splits at the first point: "3.2" gives 3 and 2, while "3.2.1" is refused because "2.1" is not
  // a whole number.
  const size_t dot = text.find('.');
  if (dot == std::string::npos) bad(what + " \"" + text + "\": schrijf twee nummers met een punt");
  return {number_of(text.substr(0, dot), what), number_of(text.substr(dot + 1), what)};
}

void add_country(CountrySet& set, const std::string& text, const std::set<int>& known) {
  const int c = number_of(text, "land");
  // Must come before the cast to 16 bits, which would turn 65537 into 1 and so select another
  // country.
  if (!known.count(c)) bad("land " + text + " is onbekend");
  AddToCountrySet(set, static_cast<int16_t>(c));
}

std::set<int> country_numbers() {
  std::set<int> numbers;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) numbers.insert(int{Country.Number});
  return numbers;
}

// The union of both sets, as each country is a bit in the masks.
void add_all(CountrySet& set, const CountrySet& more) {
  for (size_t i = 0; i < std::size(set.Masks); ++i) set.Masks[i] |= more.Masks[i];
}

// Regions and CITES appendices by their names, resolved as query resolves them.
void add_named(QueryCriteria& q, const WebParams& params, const HandbookExtras& extras) {
  CriteriaOptions named;
  // Pairs each request parameter with the option name that ResolveCriteria knows.
  for (const auto& [param, option] : {std::pair{"r", "regio"}, {"nr", "naamregio"}, {"c", "cites"}})
    for (const std::string& value : ParamValues(params, param)) named.emplace_back(option, value);
  if (named.empty()) return;
  const QueryCriteria resolved = ResolveCriteria(named, extras);
  // The countries of the named regions are added to those ticked one by one, so a region and a
  // single country outside it can be chosen together. Cites is simply taken over, since
  // criteria_of does not set it elsewhere.
  CountrySet growth = q.Set.Pattern.GrowthAreas, names = q.Set.NameCountries;
  add_all(growth, resolved.Set.Pattern.GrowthAreas);
  add_all(names, resolved.Set.NameCountries);
  q.Set.Pattern.GrowthAreas = growth;
  q.Set.NameCountries = names;
  q.Cites = resolved.Cites;
}

// The one place where the request's criteria are read.
QueryCriteria criteria_of(const WebParams& params, const HandbookExtras& extras) {
  QueryCriteria q;
  // The masks must start at zero, because everything below only adds bits to them.
  std::memset(&q.Set, 0, sizeof q.Set);
  for (const std::string& e : ParamValues(params, "e")) {
    const auto [p, v] = pair_of(e, "eigenschap");
    // The order matters: p is checked before Property(p) is called with it, and v before it is
    // used as a shift.
    if (p < 1 || p > PropertyCount || v < 1 || v > static_cast<int>(Property(p).Values.size()))
      bad("eigenschap " + e + " is onbekend");
    // Numbers in the request count from 1, indexes and bits from 0: e=3.2 sets bit 1 of
    // Properties[2]. The 1 has the type of the mask, so the shift is not done in a narrower int.
    q.Set.Pattern.Properties[p - 1] |= PropertyMask{1} << (v - 1);
  }
  for (const std::string& t : ParamValues(params, "t")) {
    const auto [g, i] = pair_of(t, "toepassing");
    // The same order of checks as for the properties; t=2.5 then sets bit 4 of Applications[1].
    if (g < 1 || g > ApplicationGroupCount || i < 1 || i > static_cast<int>(ApplicationGroup(g).Items.size()))
      bad("toepassing " + t + " is onbekend");
    q.Set.Pattern.Applications[g - 1] |= PropertyMask{1} << (i - 1);
  }
  // Read once, so that the country table is not walked again for each g and n.
  const std::set<int> countries = country_numbers();
  CountrySet growth = q.Set.Pattern.GrowthAreas, names = q.Set.NameCountries;
  for (const std::string& g : ParamValues(params, "g")) add_country(growth, g, countries);
  for (const std::string& n : ParamValues(params, "n")) add_country(names, n, countries);
  q.Set.Pattern.GrowthAreas = growth;
  q.Set.NameCountries = names;
  for (const std::string& f : ParamValues(params, "f")) {
    const int n = number_of(f, "familie");
    TableSearch(Familie, 1, NumStr(n, 4));
    // The comparison also makes the cast below lossless: a number that does not fit in 16 bits
    // cannot equal a family's number.
    if (!Found || Family.Number != n) bad("familie " + f + " is onbekend");
    q.Families.push_back(static_cast<int16_t>(n));
  }
  add_named(q, params, extras);
  return q;
}

// A missing and an empty value both give the default. A value out of range, such as 4, is refused
// and not brought back to the limit.
int near_of(const WebParams& params) {
  const std::string text = ParamValue(params, "bijna");
  if (text.empty()) return kDefaultNear;
  const int n = number_of(text, "bijna");
  if (n < 0 || n > kMaxNear) bad("bijna gaat van 0 tot " + std::to_string(kMaxNear));
  return n;
}

// A check box, ticked when the request has it.
std::string box(const WebParams& params, const std::string& name, const std::string& value, const std::string& label) {
  // A parameter may occur many times, once for each ticked box, so all its values are compared.
  // The name goes into the markup unescaped and must be a fixed text, as it is in the calls below;
  // value and label are escaped here.
  const auto [first, last] = params.equal_range(name);
  const bool ticked = std::any_of(first, last, [&](const auto& p) { return p.second == value; });
  return "<label><input type=\"checkbox\" name=\"" + name + "\" value=\"" + Html(value) + "\"" + (ticked ? " checked" : "") +
         "> " + Html(label) + "</label>";
}

// A closed section only hides its boxes. They remain part of the form, so their ticks are sent
// along.
std::string section(const std::string& title, bool open, const std::string& content) {
  return std::string("<details") + (open ? " open" : "") + "><summary><b>" + Html(title) + "</b></summary>" + content +
         "</details>";
}

std::string property_boxes(const WebParams& params) {
  std::string s;
  for (int p = 1; p <= PropertyCount; ++p) {
    s += "<fieldset><legend>" + Html(PropertyName(p)) + "</legend>";
    // The value is the pair that criteria_of takes apart, both numbers from 1. The label is
    // converted to UTF-8 but not escaped, because box does that; HtmlOfCp437 here would escape it
    // twice.
    for (int v = 1; v <= static_cast<int>(Property(p).Values.size()); ++v)
      s += box(params, "e", std::to_string(p) + "." + std::to_string(v), Utf8OfCp437(PropertyValueText(p, v)));
    s += "</fieldset>";
  }
  return s;
}

std::string application_boxes(const WebParams& params) {
  std::string s;
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    const ApplicationGroupDef& group = ApplicationGroup(g);
    s += "<fieldset><legend>" + Html(group.Heading) + "</legend>";
    for (int i = 1; i <= static_cast<int>(group.Items.size()); ++i)
      s += box(params, "t", std::to_string(g) + "." + std::to_string(i), ItemText(g, i));
    s += "</fieldset>";
  }
  return s;
}

// The countries by region, each region with a box of its own (regionParam)
// that stands for all its countries.
std::string country_boxes(const WebParams& params, const std::string& name, const std::string& region_param,
                          const HandbookExtras& extras) {
  // Used twice, with g and r for the growth areas and with n and nr for the name countries. A
  // ticked region sends only its own name under region_param; the boxes of its countries stay as
  // they were, and add_named brings the countries in.
  std::string s;
  for (const CountryGroup& group : CountryGroups(extras)) {
    // The group without a region has no name to send, so it gets a plain legend: "Overige landen"
    // beside the regions, "Landen" when it is the only list.
    s += "<fieldset><legend>" +
         (group.Region.empty() ? Html(extras.Regions ? "Overige landen" : "Landen")
                               : box(params, region_param, group.Region, group.Region + " (alle landen)")) +
         "</legend><div class=\"kolommen\">";
    for (const CountryChoice& c : group.Countries) s += box(params, name, std::to_string(c.Number), c.Name);
    s += "</div></fieldset>";
  }
  return s;
}

std::string cites_boxes(const WebParams& params) {
  std::string s;
  for (const char* appendix : {"I", "II", "III"})
    s += box(params, "c", appendix, std::string("bijlage ") + appendix);
  // "geen" travels under the same parameter as the appendices and can be combined with them.
  return s + box(params, "c", "geen", "niet vermeld");
}

std::string family_boxes(const WebParams& params) {
  std::vector<std::pair<std::string, int16_t>> families;
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1))
    families.emplace_back(Utf8OfCp437(Family.Name.Str()), int16_t{Family.Number});
  // Collected first because the table is walked on the key that criteria_of searches by number,
  // and the list should be in name order. Names compare by their UTF-8 bytes, equal names by
  // number.
  std::sort(families.begin(), families.end());
  std::string s = "<div class=\"kolommen\">";
  for (const auto& [name, number] : families) s += box(params, "f", std::to_string(number), name);
  return s + "</div>";
}

std::string criteria_form(const WebParams& params, int near, const HandbookExtras& extras) {
  // Without parameters the properties are open as a place to start; otherwise only the sections
  // with a choice in them are open.
  const bool none = params.empty();
  std::string s =
      "<form id=\"kenmerken\" action=\"/selectie\" method=\"get\"><h2>Criteria</h2>"
      "<p>Waarden van &#233;&#233;n soort criterium zijn alternatieven; elke eigenschap, de toepassingen, "
      "de groeigebieden, de naamlanden en de families moeten elk voldaan zijn.</p>";
  s += section("Eigenschappen", none || params.count("e"), property_boxes(params));
  s += section("Toepassingen", params.count("t") > 0, application_boxes(params));
  s += section("Groeigebieden", params.count("g") || params.count("r"), country_boxes(params, "g", "r", extras));
  s += section("Landen waar andere namen gebruikt worden", params.count("n") || params.count("nr"),
               country_boxes(params, "n", "nr", extras));
  s += section("Families", params.count("f") > 0, family_boxes(params));
  // Left out when the database has no listings.
  if (extras.Cites) s += section("CITES", params.count("c") > 0, cites_boxes(params));
  s += "<p><label>Bijna-treffers die aan ten hoogste <select name=\"bijna\">";
  // Offers exactly the range that near_of accepts.
  for (int n = 0; n <= kMaxNear; ++n)
    s += "<option value=\"" + std::to_string(n) + "\"" + (n == near ? " selected" : "") + ">" + std::to_string(n) +
         "</option>";
  return s +
         "</select> soort(en) criteria niet voldoen</label> <button type=\"submit\" name=\"toon\" value=\"1\">"
         "Selecteren</button> <a href=\"/selectie\">Alles leegmaken</a></p></form>";
}

struct Row {
  int64_t Number;
  std::string TradeName;
  std::vector<std::string> Failed;
};

// The failures flag governs both the third header and the third cell, which must stay in step. The
// id and the markup are fixed text; the names and criteria are escaped.
std::string rows_table(const std::string& id, const std::vector<Row>& rows, bool failures) {
  std::string s = "<table id=\"" + id + "\"><thead><tr><th>Nummer</th><th>Handelsnaam</th>" +
                  (failures ? "<th>Niet voldaan aan</th>" : "") + "</tr></thead><tbody>\n";
  for (size_t i = 0; i < rows.size() && i < kRowsShown; ++i) {
    const std::string n = std::to_string(rows[i].Number);
    s += "<tr><td><a href=\"/soort/" + n + "\">" + n + "</a></td><td><a href=\"/soort/" + n + "\">" +
         Html(rows[i].TradeName) + "</a></td>";
    if (failures) {
      std::string failed;
      for (const std::string& f : rows[i].Failed) failed += (failed.empty() ? "" : ", ") + Html(f);
      s += "<td>" + failed + "</td>";
    }
    s += "</tr>\n";
  }
  s += "</tbody></table>";
  // With 620 rows the table shows 500 and this line says "De eerste 500 van 620".
  if (rows.size() > kRowsShown)
    s += "<p>De eerste " + std::to_string(kRowsShown) + " van " + std::to_string(rows.size()) + " staan hier.</p>";
  return s;
}

std::string results(const QueryCriteria& q, int near, const HandbookExtras& extras) {
  const OutputTable answer = RunQuery(q, near, {}, extras);
  std::vector<Row> meet, almost;
  // Columns are taken by position: number, trade name, count of criteria not met, and their names.
  // A change in the order or types of RunQuery's columns must be followed here, as std::get throws
  // on another type. A count of 0 puts the row in meet, any other in almost.
  for (const std::vector<OutputCell>& r : answer.Rows) {
    Row row{std::get<int64_t>(r[0]), std::get<std::string>(r[1]), std::get<std::vector<std::string>>(r[3])};
    (std::get<int64_t>(r[2]) == 0 ? meet : almost).push_back(std::move(row));
  }
  std::string s = "<h2>Voldoen aan de criteria: " + std::to_string(meet.size()) + "</h2>";
  if (meet.empty())
    s += "<p class=\"leeg\">Geen houtsoort voldoet aan alle criteria.</p>";
  else
    s += rows_table("voldoen", meet, false);
  // A comparison needs two species, and the link carries five at most, the page's
  // MaxComparedSpecies. For species 12 and 40 it becomes /vergelijk?soort=12&amp;soort=40, with
  // the & escaped because it stands in an attribute.
  if (meet.size() >= 2) {
    std::string link = "/vergelijk?";
    for (size_t i = 0; i < meet.size() && i < 5; ++i)
      link += (i ? "&amp;" : "") + std::string("soort=") + std::to_string(meet[i].Number);
    s += "<p><a href=\"" + link + "\">De eerste " + std::to_string(std::min<size_t>(meet.size(), 5)) +
         " vergelijken</a></p>";
  }
  // With 0 no near misses were asked for, so the heading is left out too instead of showing a
  // zero.
  if (near > 0) {
    s += "<h2>Bijna: " + std::to_string(almost.size()) + "</h2>";
    if (almost.empty())
      s += "<p class=\"leeg\">Geen houtsoort mist ten hoogste " + std::to_string(near) + " soort(en) criteria.</p>";
    else
      s += rows_table("bijna", almost, true);
  }
  return s;
}

}  // namespace

WebAnswer SelectionPage(const WebParams& params, const HandbookExtras& extras) {
  // Criteria and near are both read before anything is written, so a wrong value is refused before
  // the query runs.
  const QueryCriteria q = criteria_of(params, extras);
  const int near = near_of(params);
  std::string body = "<h1>Selecteren op kenmerken</h1>";
  // The plain address shows only the form. A submitted form always sends bijna, so it gets results
  // even when no box is ticked.
  if (!params.empty()) body += results(q, near, extras);
  return PageAnswer(200, "Kenmerken", body + criteria_form(params, near, extras));
}

#include "cli/query.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/cp437.h"
#include "cli/resolve.h"
#include "cli/species.h"
#include "cli/text.h"
#include "select/match.h"
#include "text/textutil.h"

namespace {

// One kind of criterion: a property (1..30) or one of the other kinds.
enum class Kind { Property, Applications, GrowthAreas, NameCountries, Families, Cites };
struct Criterion {
  Kind Of;
  int Number = 0;  // the property
};

std::string name_of(const Criterion& c) {
  switch (c.Of) {
    case Kind::Property: return PropertyName(c.Number);
    case Kind::Applications: return "toepassing";
    case Kind::GrowthAreas: return "groeigebied";
    case Kind::NameCountries: return "naamland";
    case Kind::Families: return "familie";
    case Kind::Cites: return "cites";
  }
  return "";
}

std::vector<Criterion> stated(const QueryCriteria& q) {
  std::vector<Criterion> kinds;
  const SpeciesRec& p = q.Set.Pattern;
  for (int i = 1; i <= PropertyCount; ++i)
    if (p.Properties[i - 1] != 0) kinds.push_back({Kind::Property, i});
  bool applications = false;
  for (int g = 0; g < ApplicationGroupCount; ++g) applications = applications || p.Applications[g] != 0;
  if (applications) kinds.push_back({Kind::Applications});
  const CountrySet growth = p.GrowthAreas, names = q.Set.NameCountries;
  if (!CountrySetEmpty(growth)) kinds.push_back({Kind::GrowthAreas});
  if (!CountrySetEmpty(names)) kinds.push_back({Kind::NameCountries});
  if (!q.Families.empty()) kinds.push_back({Kind::Families});
  if (!q.Cites.empty()) kinds.push_back({Kind::Cites});
  return kinds;
}

// The criteria set stating only the one kind.
CriteriaSet only(const CriteriaSet& all, const Criterion& c) {
  CriteriaSet one;
  std::memset(&one, 0, sizeof one);
  switch (c.Of) {
    case Kind::Property: one.Pattern.Properties[c.Number - 1] = all.Pattern.Properties[c.Number - 1]; break;
    case Kind::Applications:
      for (int g = 0; g < ApplicationGroupCount; ++g) one.Pattern.Applications[g] = all.Pattern.Applications[g];
      break;
    case Kind::GrowthAreas: one.Pattern.GrowthAreas = all.Pattern.GrowthAreas; break;
    case Kind::NameCountries: one.NameCountries = all.NameCountries; break;
    case Kind::Families:
    case Kind::Cites: break;
  }
  return one;
}

// Kept small: a query may meet most of 99,999 species.
struct Hit {
  int32_t Number;
  std::string TradeName;
  std::vector<std::string> Failed;
  std::vector<PropertyMask> Fields;  // the masks of the properties asked for, in their order
  std::string Cites;  // the appendix, when asked for
  std::string SortKey;
  // Where the trade-name index has the species: its key, then its record.
  uint64_t IndexKey = 0;  // the key's first 8 bytes, big-endian: integer order is text order
  int32_t IndexRecord = 0;
};

uint64_t index_key(const SpeciesRec& s) {
  const std::string k = SpeciesNameKey(s);
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < k.size() ? static_cast<uint8_t>(k[i]) : 0);
  return key;
}

// Fewest failed kinds first, then by name; equal names in trade-name index order.
bool before(const Hit& a, const Hit& b) {
  if (a.Failed.size() != b.Failed.size()) return a.Failed.size() < b.Failed.size();
  if (a.SortKey != b.SortKey) return a.SortKey < b.SortKey;
  if (a.IndexKey != b.IndexKey) return a.IndexKey < b.IndexKey;
  return a.IndexRecord < b.IndexRecord;
}

void add_property(QueryCriteria& q, const std::string& value) {
  const size_t equals = value.find('=');
  if (equals == std::string::npos)
    throw CliFailure{ExitUsage, "--eigenschap \"" + value + "\": schrijf NAAM=WAARDE[,WAARDE...]"};
  const int i = FindProperty(value.substr(0, equals));
  q.Set.Pattern.Properties[i - 1] |= FindValues(i, value.substr(equals + 1));
}

void add_application(QueryCriteria& q, const std::string& value) {
  const GroupItem item = FindApplication(value);
  q.Set.Pattern.Applications[item.Group - 1] |= PropertyMask{1} << (item.Item - 1);
}

void add_country(CountrySet& set, const std::string& value) { AddToCountrySet(set, FindCountry(value)); }

// Every country of the table that the map puts in the region.
void add_region(CountrySet& set, const std::string& value, const HandbookExtras& extras) {
  if (!extras.Regions) throw CliFailure{ExitUsage, "deze database heeft geen regio's (" + std::string(RegionsFile) + ")"};
  const std::string region = FindRegion(value);
  if (region.empty()) {
    std::string all;
    for (const std::string& r : WorldRegions()) all += (all.empty() ? "" : ", ") + r;
    throw CliFailure{ExitUsage, "regio \"" + value + "\" is onbekend; de regio's zijn " + all};
  }
  bool any = false;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1))
    if (extras.Regions->RegionOf(Cp437_To_Utf8(TrimRight(Country.Name.Str()))) == region) {
      AddToCountrySet(set, Country.Number);
      any = true;
    }
  // An empty set would state no criterion at all and let every species through.
  if (!any) throw CliFailure{ExitNothingFound, "geen land van deze database ligt in " + region};
}

void add_cites(QueryCriteria& q, const std::string& list, const HandbookExtras& extras) {
  if (!extras.Cites) throw CliFailure{ExitUsage, "deze database heeft geen CITES-lijsten (" + std::string(CitesFile) + ")"};
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    std::string value = Fold(list.substr(start, comma - start));
    for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (value != "I" && value != "II" && value != "III" && value != "GEEN")
      throw CliFailure{ExitUsage, "--cites: \"" + list.substr(start, comma - start) + "\" is geen I, II, III of geen"};
    q.Cites.push_back(value == "GEEN" ? "geen" : value);
    start = comma + 1;
  }
}

// The JSON member name of a column of values: "Kleur kernhout" -> "kleur_kernhout".
std::string field_key(const std::string& name) {
  std::string key = Fold(name);
  for (char& c : key)
    if (c == ' ') c = '_';
  return key;
}

}  // namespace

bool IsCriterionOption(const std::string& name) {
  return name == "eigenschap" || name == "toepassing" || name == "groeigebied" || name == "naamland" ||
         name == "regio" || name == "naamregio" || name == "familie" || name == "cites";
}

QueryCriteria ResolveCriteria(const CriteriaOptions& options, const HandbookExtras& extras) {
  QueryCriteria q;
  std::memset(&q.Set, 0, sizeof q.Set);
  for (const auto& [name, value] : options) {
    if (name == "eigenschap") {
      add_property(q, value);
    } else if (name == "toepassing") {
      add_application(q, value);
    } else if (name == "groeigebied") {
      CountrySet set = q.Set.Pattern.GrowthAreas;
      add_country(set, value);
      q.Set.Pattern.GrowthAreas = set;
    } else if (name == "naamland") {
      CountrySet set = q.Set.NameCountries;
      add_country(set, value);
      q.Set.NameCountries = set;
    } else if (name == "regio" || name == "naamregio") {
      CountrySet set = name == "regio" ? q.Set.Pattern.GrowthAreas : q.Set.NameCountries;
      add_region(set, value, extras);
      if (name == "regio") q.Set.Pattern.GrowthAreas = set;
      else q.Set.NameCountries = set;
    } else if (name == "familie") {
      q.Families.push_back(FindFamily(value));
    } else if (name == "cites") {
      add_cites(q, value, extras);
    }
  }
  return q;
}

std::vector<int> ResolveFields(const std::string& list) {
  std::vector<int> fields;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    fields.push_back(Fold(name) == "cites" ? CitesField : FindProperty(name));
    start = comma + 1;
  }
  return fields;
}

OutputTable RunQuery(const QueryCriteria& criteria, int near, const std::vector<int>& fields,
                     const HandbookExtras& extras) {
  // The families asked for are the family criterion, held here rather than
  // as marks in the family table: the database is only read.
  const bool family_criterion = !criteria.Families.empty();
  MarkedBotanicals botanicals;
  if (family_criterion) botanicals.Find(criteria.Families);
  const std::vector<Criterion> kinds = stated(criteria);
  const bool cites_wanted = !criteria.Cites.empty() ||
                           std::find(fields.begin(), fields.end(), CitesField) != fields.end();
  if (cites_wanted && !extras.Cites)
    throw CliFailure{ExitUsage, "deze database heeft geen CITES-lijsten (" + std::string(CitesFile) + ")"};
  std::vector<Hit> hits;
  // Room for every species at once: the hits are never copied as they grow,
  // and only the pages they fill are ever touched.
  hits.reserve(static_cast<size_t>(std::max(0, LiveRecords(houtnaam))));
  // The file order reads the records in long runs where the index order
  // would jump through the whole file; the hits are put in order after.
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0)) {
    Hit hit{Species.Number, {}, {}, {}, "", "", 0, houtnaam.CurrentRecord};
    // Reading the names moves only the link, name, country and family tables, not houtnaam.
    if (cites_wanted) hit.Cites = CitesAppendix(*CitesOf(ReadSpeciesView(), extras));
    const bool cites_fits = criteria.Cites.empty() ||
                           std::find(criteria.Cites.begin(), criteria.Cites.end(), hit.Cites) != criteria.Cites.end();
    if (!MeetsCriteria(criteria.Set, family_criterion, botanicals) || !cites_fits) {
      if (near < 1) continue;
      // Each kind on its own: the kinds are combined with "and", so these are the kinds that fail.
      for (const Criterion& c : kinds) {
        const bool meets = c.Of == Kind::Cites
                               ? cites_fits
                               : MeetsCriteria(only(criteria.Set, c), c.Of == Kind::Families && family_criterion, botanicals);
        if (!meets) hit.Failed.push_back(name_of(c));
      }
      if (hit.Failed.empty() || static_cast<int>(hit.Failed.size()) > near) continue;
    }
    hit.TradeName = Cp437_To_Utf8(TrimRight(Species.TradeName.Str()));
    hit.SortKey = Fold(hit.TradeName);
    hit.IndexKey = index_key(Species);
    for (const int f : fields) hit.Fields.push_back(f == CitesField ? 0 : PropertyMask{Species.Properties[f - 1]});
    hits.push_back(std::move(hit));
  }
  // The order is sorted rather than the hits, which are large to move.
  std::vector<uint32_t> order(hits.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&hits](uint32_t a, uint32_t b) { return before(hits[a], hits[b]); });

  OutputTable t;
  t.Columns = {{"Nummer", "nummer"}, {"Handelsnaam", "handelsnaam"}};
  for (const int f : fields)
    t.Columns.push_back(f == CitesField ? OutputColumn{"CITES", "cites"}
                                        : OutputColumn{PropertyName(f), field_key(PropertyName(f)), 30});
  if (near >= 0) t.Columns.insert(t.Columns.end(), {{"Mist", "mist"}, {"Niet voldaan aan", "niet_voldaan"}});
  t.Rows.reserve(hits.size());
  for (const uint32_t i : order) {
    Hit& h = hits[i];
    std::vector<OutputCell> row{int64_t{h.Number}, std::move(h.TradeName)};
    for (size_t i = 0; i < fields.size(); ++i)
      row.emplace_back(fields[i] == CitesField ? OutputCell{h.Cites} : OutputCell{ValueTexts(fields[i], h.Fields[i])});
    if (near >= 0) {
      row.emplace_back(static_cast<int64_t>(h.Failed.size()));
      row.emplace_back(std::move(h.Failed));
    }
    t.Rows.push_back(std::move(row));
  }
  return t;
}

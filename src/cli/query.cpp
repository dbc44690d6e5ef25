#include "cli/query.h"

#include <algorithm>
#include <cstring>

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/cp437.h"
#include "cli/resolve.h"
#include "cli/species.h"
#include "select/match.h"
#include "text/textutil.h"

namespace {

// One kind of criterion: a property (1..30) or one of the other kinds.
enum class Kind { Property, Applications, GrowthAreas, NameCountries, Families };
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
    case Kind::Families: break;
  }
  return one;
}

// Kept small: a query may meet most of 99,999 species.
struct Hit {
  int32_t Number;
  // Where the trade-name index has the species: its key, then its record.
  int32_t Record;
  uint64_t Key;  // the key's first 8 bytes, big-endian: integer order is text order
  std::string TradeName;
  std::vector<std::string> Failed;
};

uint64_t index_key(const SpeciesRec& s) {
  const std::string k = SpeciesNameKey(s);
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < k.size() ? static_cast<uint8_t>(k[i]) : 0);
  return key;
}

// Fewest failed kinds first, each group in trade-name index order.
bool before(const Hit& a, const Hit& b) {
  if (a.Failed.size() != b.Failed.size()) return a.Failed.size() < b.Failed.size();
  if (a.Key != b.Key) return a.Key < b.Key;
  return a.Record < b.Record;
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

}  // namespace

bool IsCriterionOption(const std::string& name) {
  return name == "eigenschap" || name == "toepassing" || name == "groeigebied" || name == "naamland" ||
         name == "familie";
}

QueryCriteria ResolveCriteria(const CriteriaOptions& options) {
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
    } else if (name == "familie") {
      q.Families.push_back(FindFamily(value));
    }
  }
  return q;
}

OutputTable RunQuery(const QueryCriteria& criteria, int near) {
  // The families asked for are the family criterion, held here rather than
  // as marks in the family table: the database is only read.
  const bool familyCriterion = !criteria.Families.empty();
  MarkedBotanicals botanicals;
  if (familyCriterion) botanicals.Find(criteria.Families);
  const std::vector<Criterion> kinds = stated(criteria);
  std::vector<Hit> hits;
  // The file order reads the records in long runs where the index order
  // would jump through the whole file; the hits are put in index order after.
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0)) {
    Hit hit{Species.Number, houtnaam.CurrentRecord, {}, {}, {}};
    if (!MeetsCriteria(criteria.Set, familyCriterion, botanicals)) {
      if (near < 1) continue;
      // Each kind on its own: the kinds are combined with "and", so these are the kinds that fail.
      for (const Criterion& c : kinds)
        if (!MeetsCriteria(only(criteria.Set, c), c.Of == Kind::Families && familyCriterion, botanicals))
          hit.Failed.push_back(name_of(c));
      if (hit.Failed.empty() || static_cast<int>(hit.Failed.size()) > near) continue;
    }
    hit.TradeName = Cp437_To_Utf8(TrimRight(Species.TradeName.Str()));
    hit.Key = index_key(Species);
    hits.push_back(std::move(hit));
  }
  std::sort(hits.begin(), hits.end(), before);

  OutputTable t;
  t.Columns = {{"Nummer", "nummer"}, {"Handelsnaam", "handelsnaam"}};
  if (near >= 0) t.Columns.insert(t.Columns.end(), {{"Mist", "mist"}, {"Niet voldaan aan", "niet_voldaan"}});
  t.Rows.reserve(hits.size());
  for (Hit& h : hits) {
    std::vector<OutputCell> row{int64_t{h.Number}, std::move(h.TradeName)};
    if (near >= 0) {
      row.emplace_back(static_cast<int64_t>(h.Failed.size()));
      row.emplace_back(std::move(h.Failed));
    }
    t.Rows.push_back(std::move(row));
  }
  return t;
}

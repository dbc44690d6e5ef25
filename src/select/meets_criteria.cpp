#include "select/meets_criteria.h"

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "ui/textutil.h"

namespace {

bool common(uint32_t a, uint32_t b) { return (a & b) != 0; }

// Every property with a criterion must share a value with the species.
bool matches_properties(const SpeciesRec& s, const SpeciesRec& p) {
  for (int k = 0; k < PropertyCount; ++k) {
    const uint32_t wanted = p.Properties[k];
    if (wanted != 0 && !common(s.Properties[k], wanted)) return false;
  }
  return true;
}

// One group with a criterion that the species matches is enough.
bool matches_applications(const SpeciesRec& s, const SpeciesRec& p) {
  bool any = false;
  for (int g = 0; g < ApplicationGroupCount; ++g) {
    const uint32_t wanted = p.Applications[g];
    if (wanted == 0) continue;
    if (common(s.Applications[g], wanted)) return true;
    any = true;
  }
  return !any;
}

bool shares_country(const CountrySet& set, const CountrySet& wanted) {
  for (int m = 0; m < 5; ++m)
    if (wanted.Masks[m] != 0 && common(set.Masks[m], wanted.Masks[m])) return true;
  return false;
}

// One of the species' names, of either kind, is in use in a wanted country.
bool name_used_in(int32_t number, const CountrySet& wanted) {
  for (TableSearch(houtland, 1, NumStr(number, 5)); Found && NameLink.SpeciesNumber == number;
       TableNext(houtland, 1)) {
    const CountrySet countries = NameLink.Countries;
    if (shares_country(countries, wanted)) return true;
  }
  return false;
}

// One of the species' botanical names belongs to a marked family; links to
// missing names or families are skipped.
bool in_marked_family(int32_t number) {
  for (TableSearch(houtland, 1, NumStr(number, 5) + "2");
       Found && NameLink.SpeciesNumber == number && NameLink.Kind == LinkBotanical; TableNext(houtland, 1)) {
    TableSearch(Botanie, 2, NumStr(NameLink.NameNumber, 5));
    if (!Found) continue;
    TableSearch(Familie, 1, NumStr(Botanical.FamilyNumber, 4));
    if (Found && Family.Selected != 0) return true;
  }
  return false;
}

}  // namespace

bool MeetsCriteria(const SpeciesRec& species, const CriteriaSet& criteria, bool familyCriterion) {
  const SpeciesRec& p = criteria.Pattern;
  if (!matches_properties(species, p) || !matches_applications(species, p)) return false;
  const CountrySet growth = p.GrowthAreas, areas = species.GrowthAreas;
  if (!CountrySetEmpty(growth) && !shares_country(areas, growth)) return false;
  const int32_t number = species.Number;
  const CountrySet names = criteria.NameCountries;
  if (!CountrySetEmpty(names) && !name_used_in(number, names)) return false;
  return !familyCriterion || in_marked_family(number);
}

bool AnyFamilyMarked() {
  TableFirst(Familie, 1);
  while (Found && Family.Selected == 0) TableNext(Familie, 1);
  return Found;
}

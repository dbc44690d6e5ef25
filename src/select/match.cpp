#include "select/match.h"

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "select/progress.h"
#include "ui/textutil.h"

namespace {

bool Common(uint32_t a, uint32_t b) { return (a & b) != 0; }

// Every property with a criterion must share a value with the species.
bool MatchesProperties(const SpeciesRec& s, const SpeciesRec& p) {
  for (int k = 0; k < PropertyCount; ++k) {
    const uint32_t wanted = p.Properties[k];
    if (wanted != 0 && !Common(s.Properties[k], wanted)) return false;
  }
  return true;
}

// One group with a criterion that the species matches is enough.
bool MatchesApplications(const SpeciesRec& s, const SpeciesRec& p) {
  bool any = false;
  for (int g = 0; g < ApplicationGroupCount; ++g) {
    const uint32_t wanted = p.Applications[g];
    if (wanted == 0) continue;
    if (Common(s.Applications[g], wanted)) return true;
    any = true;
  }
  return !any;
}

// Whether the set shares a country with the wanted set; an empty wanted set
// states no criterion and is not asked here.
bool SharesCountry(const CountrySet& set, const CountrySet& wanted) {
  for (int m = 0; m < 5; ++m)
    if (wanted.Masks[m] != 0 && Common(set.Masks[m], wanted.Masks[m])) return true;
  return false;
}

// One of the species' names, of either kind, is in use in a wanted country.
bool NameUsedIn(int32_t number, const CountrySet& wanted) {
  for (TableSearch(houtland, 1, NumStr(number, 5)); Found && NameLink.SpeciesNumber == number;
       TableNext(houtland, 1)) {
    const CountrySet countries = NameLink.Countries;
    if (SharesCountry(countries, wanted)) return true;
  }
  return false;
}

// One of the species' botanical names belongs to a marked family; links to
// missing names or families are skipped.
bool InMarkedFamily(int32_t number) {
  for (TableSearch(houtland, 1, NumStr(number, 5) + "2");
       Found && NameLink.SpeciesNumber == number && NameLink.Kind == LinkBotanical; TableNext(houtland, 1)) {
    TableSearch(Botanie, 2, NumStr(NameLink.NameNumber, 5));
    bool marked = false;
    if (Found) {
      TableSearch(Familie, 1, NumStr(Botanical.FamilyNumber, 4));
      marked = Found && Family.Selected != 0;
    }
    if (marked) return true;
  }
  return false;
}

bool Passes(const CriteriaSet& c, bool familyCriterion) {
  const int32_t number = Species.Number;
  if (!MatchesMasks(Species, c)) return false;
  const CountrySet nameCountries = c.NameCountries;
  if (!CountrySetEmpty(nameCountries) && !NameUsedIn(number, nameCountries)) return false;
  if (familyCriterion && !InMarkedFamily(number)) return false;
  return true;
}

}  // namespace

bool MatchesMasks(const SpeciesRec& species, const CriteriaSet& criteria) {
  const SpeciesRec& p = criteria.Pattern;
  if (!MatchesProperties(species, p) || !MatchesApplications(species, p)) return false;
  const CountrySet wanted = p.GrowthAreas;
  return CountrySetEmpty(wanted) || SharesCountry(species.GrowthAreas, wanted);
}

bool AnyFamilyMarked() {
  TableFirst(Familie, 1);
  while (Found && Family.Selected == 0) TableNext(Familie, 1);
  return Found;
}

void MatchSpecies(bool newSelection, const CriteriaSet& criteria) {
  const int32_t n = LiveRecords(houtnaam);
  ProgressWindow progress(25, "Selecteren.   Moment A.U.B.....", n);
  const bool familyCriterion = AnyFamilyMarked();
  int32_t i = 1, matches = 0;
  for (TableFirst(houtnaam, 1); Found; TableNext(houtnaam, 1), ++i) {
    progress.Step(i, Colours.TextFg, Colours.TextBg);
    if (matches >= 1) progress.Hits(matches);
    const bool selected = (newSelection || Species.Selected != 0) && Passes(criteria, familyCriterion);
    Species.Selected = selected ? 1 : 0;
    if (selected) ++matches;
    TableUpdate(houtnaam);
  }
}

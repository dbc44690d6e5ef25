#include "select/match.h"

#include <algorithm>
#include <vector>

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "select/progress.h"
#include "text/textutil.h"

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

// The name criteria, on one walk along the species' links: one of its names
// (of either kind) is in use in a wanted country, when name countries are
// given; one of its botanical names belongs to a marked family, when a family
// is marked. Links to missing names or families count as not marked.
bool PassesLinks(int32_t number, const CountrySet& nameCountries, bool familyCriterion,
                 const MarkedBotanicals& botanicals) {
  bool nameOk = CountrySetEmpty(nameCountries), familyOk = !familyCriterion;
  for (TableSearch(houtland, 1, NumStr(number, 5)); Found && NameLink.SpeciesNumber == number && !(nameOk && familyOk);
       TableNext(houtland, 1)) {
    const CountrySet countries = NameLink.Countries;
    if (!nameOk) nameOk = SharesCountry(countries, nameCountries);
    if (!familyOk) familyOk = NameLink.Kind == LinkBotanical && botanicals.Marked(NameLink.NameNumber);
  }
  return nameOk && familyOk;
}

}  // namespace

// A number is looked up as a search would find it: the first record with
// that number in index order; names or families that cannot be found count
// as not marked.
void MarkedBotanicals::Find() {
  std::vector<bool> familyMarked(kNumbers, false), familySeen(kNumbers, false);
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
    const size_t f = Slot(Family.Number);
    if (familySeen[f]) continue;
    familySeen[f] = true;
    familyMarked[f] = Family.Selected != 0;
  }
  std::vector<bool> seen(kNumbers, false);
  marked_.assign(kNumbers, false);
  for (TableFirst(Botanie, 2); Found; TableNext(Botanie, 2)) {
    const size_t b = Slot(Botanical.Number);
    if (seen[b]) continue;
    seen[b] = true;
    marked_[b] = familyMarked[Slot(Botanical.FamilyNumber)];
  }
}

void MarkedBotanicals::Find(const std::vector<int16_t>& families) {
  std::vector<bool> seen(kNumbers, false);
  marked_.assign(kNumbers, false);
  for (TableFirst(Botanie, 2); Found; TableNext(Botanie, 2)) {
    const size_t b = Slot(Botanical.Number);
    if (seen[b]) continue;
    seen[b] = true;
    const int16_t family = Botanical.FamilyNumber;  // packed: not to be bound to a reference
    marked_[b] = std::find(families.begin(), families.end(), family) != families.end();
  }
}

bool MeetsCriteria(const CriteriaSet& c, bool familyCriterion, const MarkedBotanicals& botanicals) {
  if (!MatchesMasks(Species, c)) return false;
  const CountrySet nameCountries = c.NameCountries;
  if (CountrySetEmpty(nameCountries) && !familyCriterion) return true;
  return PassesLinks(Species.Number, nameCountries, familyCriterion, botanicals);
}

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
  MarkedBotanicals botanicals;
  if (familyCriterion) botanicals.Find();
  int32_t i = 1, matches = 0;
  // Each species is tested on its own, so the order of the scan changes no
  // result; the file order reads the records in long runs where an index
  // order would jump through the file for every species.
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0), ++i) {
    progress.Step(i, Colours.TextFg, Colours.TextBg);
    if (matches >= 1) progress.Hits(matches);
    const bool selected =
        (newSelection || Species.Selected != 0) && MeetsCriteria(criteria, familyCriterion, botanicals);
    if (selected) ++matches;
    // A record whose flag stays as stored is already what the scan would write.
    const uint8_t flag = selected ? 1 : 0;
    if (Species.Selected == flag) continue;
    Species.Selected = flag;
    TableUpdate(houtnaam);
  }
}

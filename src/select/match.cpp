#include "select/match.h"

#include <vector>

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "select/progress.h"
#include "text/textutil.h"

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

// Whether the set shares a country with the wanted set; an empty wanted set
// states no criterion and is not asked here.
bool shares_country(const CountrySet& set, const CountrySet& wanted) {
  for (int m = 0; m < 5; ++m)
    if (wanted.Masks[m] != 0 && common(set.Masks[m], wanted.Masks[m])) return true;
  return false;
}

// The name criteria, on one walk along the species' links: one of its names
// (of either kind) is in use in a wanted country, when name countries are
// given; one of its botanical names belongs to a marked family, when a family
// is marked. Links to missing names or families count as not marked.
bool passes_links(int32_t number, const CountrySet& name_countries, bool family_criterion,
                 const MarkedBotanicals& botanicals) {
  bool name_ok = CountrySetEmpty(name_countries), family_ok = !family_criterion;
  for (TableSearch(houtland, 1, NumStr(number, 5)); Found && NameLink.SpeciesNumber == number && !(name_ok && family_ok);
       TableNext(houtland, 1)) {
    const CountrySet countries = NameLink.Countries;
    if (!name_ok) name_ok = shares_country(countries, name_countries);
    if (!family_ok) family_ok = NameLink.Kind == LinkBotanical && botanicals.Marked(NameLink.NameNumber);
  }
  return name_ok && family_ok;
}

}  // namespace

// A number is looked up as a search would find it: the first record with
// that number in index order; names or families that cannot be found count
// as not marked.
void MarkedBotanicals::Find() {
  std::vector<bool> family_marked(kNumbers, false), family_seen(kNumbers, false);
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1)) {
    const size_t f = Slot(Family.Number);
    if (family_seen[f]) continue;
    family_seen[f] = true;
    family_marked[f] = Family.Selected != 0;
  }
  MarkFrom(family_marked);
}

void MarkedBotanicals::Find(const std::vector<int16_t>& families) {
  std::vector<bool> family_marked(kNumbers, false);
  for (const int16_t f : families) family_marked[Slot(f)] = true;
  MarkFrom(family_marked);
}

void MarkedBotanicals::MarkFrom(const std::vector<bool>& family_marked) {
  std::vector<bool> seen(kNumbers, false);
  marked_.assign(kNumbers, false);
  for (TableFirst(Botanie, 2); Found; TableNext(Botanie, 2)) {
    const size_t b = Slot(Botanical.Number);
    if (seen[b]) continue;
    seen[b] = true;
    marked_[b] = family_marked[Slot(Botanical.FamilyNumber)];
  }
}

bool MeetsCriteria(const CriteriaSet& c, bool family_criterion, const MarkedBotanicals& botanicals) {
  if (!MatchesMasks(Species, c)) return false;
  const CountrySet name_countries = c.NameCountries;
  if (CountrySetEmpty(name_countries) && !family_criterion) return true;
  return passes_links(Species.Number, name_countries, family_criterion, botanicals);
}

bool MatchesMasks(const SpeciesRec& species, const CriteriaSet& criteria) {
  const SpeciesRec& p = criteria.Pattern;
  if (!matches_properties(species, p) || !matches_applications(species, p)) return false;
  const CountrySet wanted = p.GrowthAreas;
  return CountrySetEmpty(wanted) || shares_country(species.GrowthAreas, wanted);
}

bool AnyFamilyMarked() {
  TableFirst(Familie, 1);
  while (Found && Family.Selected == 0) TableNext(Familie, 1);
  return Found;
}

void MatchSpecies(bool new_selection, const CriteriaSet& criteria) {
  const int32_t n = LiveRecords(houtnaam);
  ProgressWindow progress(25, "Selecteren.   Moment A.U.B.....", n);
  const bool family_criterion = AnyFamilyMarked();
  MarkedBotanicals botanicals;
  if (family_criterion) botanicals.Find();
  int32_t i = 1, matches = 0;
  // Each species is tested on its own, so the order of the scan changes no
  // result; the file order reads the records in long runs where an index
  // order would jump through the file for every species.
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0), ++i) {
    progress.Step(i, Colours.TextFg, Colours.TextBg);
    if (matches >= 1) progress.Hits(matches);
    const bool selected =
        (new_selection || Species.Selected != 0) && MeetsCriteria(criteria, family_criterion, botanicals);
    if (selected) ++matches;
    // A record whose flag stays as stored is already what the scan would write.
    const uint8_t flag = selected ? 1 : 0;
    if (Species.Selected == flag) continue;
    Species.Selected = flag;
    TableUpdate(houtnaam);
  }
}

/*
 * Reads and edits the links between a species and its names, and the country sets of both.
 * Everything goes through shared state: table calls fill the current records, such as Species,
 * NameLink and Country, and set Found, so one call can overwrite what another left. Most functions
 * expect the right Species to be current, and stepping also needs NameLink on a link of the kind
 * asked for.
 */
#include "db/name_links.h"

#include "db/tables.h"
#include "engine/datafile.h"
#include "text/textutil.h"

std::vector<CountryEntry> CountryNames;

namespace {
constexpr int kMaxCountry = 155;

bool is_link_of(int kind) { return NameLink.Kind == kind && NameLink.SpeciesNumber == Species.Number; }

// A step that left the species' links of this kind goes back to the link it
// started from.
void step_link(int kind, void (*step)(DbTable&, int)) {
  // Built before the step, which overwrites NameLink.
  const std::string from = SpeciesLinkKey(Species.Number, kind, NameLink.NameNumber);
  step(houtland, 1);
  // Going back by search sets Found again, so it is cleared by hand: the caller's loop ends while
  // NameLink is once more the last link of this kind.
  if (Found && !is_link_of(kind)) {
    TableSearch(houtland, 1, from);
    Found = false;
  }
}

// The names of the countries of a set, in name order.
std::vector<std::string> countries_in_name_order(CountrySet set) {
  std::vector<std::string> names;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1))
    if (InCountrySet(set, Country.Number)) names.push_back(Country.Name.Str());
  return names;
}
}  // namespace

// A number without a country record is left out of the list, so a StoreCountryList after this
// drops it from the species as well.
void BuildCountryList() {
  CountryNames.clear();
  const CountrySet areas = Species.GrowthAreas;
  for (int n = 1; n <= kMaxCountry; ++n) {
    if (!InCountrySet(areas, n)) continue;
    TableSearch(Landen, 2, NumStr(n, 3));
    if (Found) CountryNames.push_back({Country.Number, Country.Name.Str()});
  }
  TableFirst(Landen, 1);
}

// Changes only the Species record in memory; writing it to the table is left to the caller.
void StoreCountryList() {
  CountrySet areas{};
  for (const CountryEntry& e : CountryNames) AddToCountrySet(areas, e.Number);
  Species.GrowthAreas = areas;
}

// The parts have widths 5, 1 and 5. Without a name number the key is a prefix, with which a search
// lands on the first link of that kind.
std::string SpeciesLinkKey(int32_t species, int kind, int name_number) {
  std::string k = NumStr(species, 5) + NumStr(kind, 1);
  if (name_number >= 0) k += NumStr(name_number, 5);
  return k;
}

void FirstNameLink(int kind) { TableSearch(houtland, 1, SpeciesLinkKey(Species.Number, kind)); }
void NextNameLink(int kind) { step_link(kind, TableNext); }
void PrevNameLink(int kind) { step_link(kind, TablePrev); }

// The name is taken from the current OtherName or Botanical record. A link that exists already is
// left as it is, countries included; a new one starts without countries.
void AddNameLink(int kind) {
  const int16_t name = kind == LinkOtherName ? OtherName.Number : Botanical.Number;
  TableExists(houtland, 1, SpeciesLinkKey(Species.Number, kind, name));
  if (Found) return;
  NameLink = NameLinkRec{};
  NameLink.SpeciesNumber = Species.Number;
  NameLink.NameNumber = name;
  NameLink.Kind = static_cast<uint8_t>(kind);
  TableAdd(houtland);
}

void FindLinkedName(int kind) {
  DbTable& names = kind == LinkOtherName ? Synoniem : Botanie;
  TableSearch(names, 2, NumStr(NameLink.NameNumber, 5));
}

void FindFamilyOfBotanical() { TableSearch(Familie, 1, NumStr(Botanical.FamilyNumber, 4)); }

// Only sets marks and removes none. CollectMarkedCountries clears each mark it reads, so the next
// link starts from an unmarked table.
void MarkLinkCountries() {
  const CountrySet set = NameLink.Countries;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) {
    if (!InCountrySet(set, Country.Number)) continue;
    Country.Selected = 1;
    TableUpdate(Landen);
  }
  TableFirst(Landen, 1);
}

CountrySet CollectMarkedCountries() {
  CountrySet set{};
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) {
    if (!Country.Selected) continue;
    AddToCountrySet(set, Country.Number);
    Country.Selected = 0;
    TableUpdate(Landen);
  }
  TableFirst(Landen, 1);
  return set;
}

void DeleteSpeciesLinks(int32_t species) {
  // Each deletion takes a link out of the species' prefix, so searching anew gives the next one,
  // of either kind, until none is left.
  for (TableSearch(houtland, 1, NumStr(species, 5)); Found; TableSearch(houtland, 1, NumStr(species, 5)))
    TableDelete(houtland);
}

// A link the target already has (left behind by an older fault) is not doubled.
void MoveSpeciesLinks(int32_t from, int32_t to) {
  // With equal numbers the update would leave the link under the same prefix, and the loop would
  // not end.
  if (from == to) return;
  for (TableSearch(houtland, 1, NumStr(from, 5)); Found; TableSearch(houtland, 1, NumStr(from, 5))) {
    // The delete or update below works on the current record, so this test must leave the link of
    // from current.
    TableExists(houtland, 1, SpeciesLinkKey(to, NameLink.Kind, NameLink.NameNumber));
    if (Found) {
      TableDelete(houtland);
      continue;
    }
    NameLink.SpeciesNumber = to;
    TableUpdate(houtland);
  }
}

std::vector<std::string> GrowthAreaNames() {
  std::vector<std::string> names;
  const CountrySet areas = Species.GrowthAreas;
  for (int n = 1; n <= kMaxCountry; ++n) {
    if (!InCountrySet(areas, n)) continue;
    TableSearch(Landen, 2, NumStr(n, 3));
    if (Found) names.push_back(Country.Name.Str());
  }
  return names;
}

std::vector<OtherNameEntry> SpeciesOtherNames() {
  std::vector<OtherNameEntry> entries;
  for (FirstNameLink(LinkOtherName); Found; NextNameLink(LinkOtherName)) {
    FindLinkedName(LinkOtherName);
    if (!Found) continue;
    entries.push_back({OtherName.Name.Str(), countries_in_name_order(NameLink.Countries)});
  }
  return entries;
}

std::vector<BotanicalEntry> SpeciesBotanicalNames() {
  std::vector<BotanicalEntry> entries;
  for (FirstNameLink(LinkBotanical); Found; NextNameLink(LinkBotanical)) {
    FindLinkedName(LinkBotanical);
    if (!Found) continue;
    // A name whose family record is missing is still listed, with an empty family and false.
    BotanicalEntry e{Botanical.Name.Str(), "", false};
    FindFamilyOfBotanical();
    if (Found) e = {e.Name, Family.Name.Str(), true};
    entries.push_back(e);
  }
  return entries;
}

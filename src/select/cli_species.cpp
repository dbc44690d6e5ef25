/*
 * Turns the species in the record buffer into texts for the command line. ReadSpeciesView copies
 * the record, then follows its country set and its name links through the tables, replacing
 * numbers by names; this leaves those tables on other records. The remaining functions translate
 * property and application masks, in which bit k - 1 stands for entry k, and give single names.
 */
#include "select/cli_species.h"

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "ui/textutil.h"

namespace {

// Tries the numbers 1 to 155 in turn, so the names come out in number order; a number without a
// country record is left out.
std::vector<std::string> countries_by_number(const CountrySet& set) {
  std::vector<std::string> names;
  for (int n = 1; n <= 155; ++n) {
    if (!InCountrySet(set, n)) continue;
    TableSearch(Landen, 2, NumStr(n, 3));
    if (Found) names.push_back(TrimRight(Country.Name.Str()));
  }
  return names;
}

// Walks the country table along index 1 and keeps the members of the set, so the names come out in
// name order without sorting.
std::vector<std::string> countries_by_name(const CountrySet& set) {
  std::vector<std::string> names;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1))
    if (InCountrySet(set, Country.Number)) names.push_back(TrimRight(Country.Name.Str()));
  return names;
}

// The links of one kind of the species in key order, copied out first: the
// look-ups of the names they point to must not step the link table.
std::vector<NameLinkRec> links_of(int32_t number, uint8_t kind) {
  std::vector<NameLinkRec> links;
  // The key holds the species in five places and the kind in one. No KeyPrefix is set here, so the
  // two field tests end the loop when a step reaches another species or kind.
  for (TableSearch(houtland, 1, NumStr(number, 5) + NumStr(kind, 1));
       Found && NameLink.SpeciesNumber == number && NameLink.Kind == kind; TableNext(houtland, 1))
    links.push_back(NameLink);
  return links;
}

}  // namespace

SpeciesView ReadSpeciesView() {
  SpeciesView v;
  v.Record = Species;
  v.Number = Species.Number;
  v.TradeName = TrimRight(Species.TradeName.Str());
  const CountrySet areas = Species.GrowthAreas;
  v.GrowthAreas = countries_by_number(areas);
  for (const NameLinkRec& link : links_of(v.Number, LinkOtherName)) {
    TableSearch(Synoniem, 2, NumStr(link.NameNumber, 5));
    // A link to a missing name is dropped, but a botanical name whose family is missing is kept
    // below with an empty Family.
    if (!Found) continue;
    const CountrySet used = link.Countries;
    v.OtherNames.push_back({TrimRight(OtherName.Name.Str()), countries_by_name(used)});
  }
  for (const NameLinkRec& link : links_of(v.Number, LinkBotanical)) {
    TableSearch(Botanie, 2, NumStr(link.NameNumber, 5));
    if (!Found) continue;
    SpeciesView::Botanical b{TrimRight(Botanical.Name.Str()), ""};
    TableSearch(Familie, 1, NumStr(Botanical.FamilyNumber, 4));
    if (Found) b.Family = TrimRight(Family.Name.Str());
    v.Botanicals.push_back(b);
  }
  return v;
}

// Gives the texts in catalogue order: mask 5 has bits 0 and 2 set and yields values 1 and 3. Bits
// beyond the last value are ignored.
std::vector<std::string> ValueTexts(int property, PropertyMask mask) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(Property(property).Values.size());
  for (int k = 1; k <= count; ++k)
    if (mask & (PropertyMask{1} << (k - 1))) texts.push_back(TrimRight(PropertyValueText(property, k)));
  return texts;
}

std::vector<std::string> ItemTexts(int group, PropertyMask mask) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(ApplicationGroup(group).Items.size());
  for (int k = 1; k <= count; ++k)
    if (mask & (PropertyMask{1} << (k - 1))) texts.push_back(ItemText(group, k));
  return texts;
}

// Item counts from 1 and must not exceed the group's number of items. A text of two lines is
// joined with a space.
std::string ItemText(int group, int item) {
  const ApplicationItemDef& def = ApplicationGroup(group).Items[static_cast<size_t>(item - 1)];
  return def.SecondLine.empty() ? std::string(def.Text) : std::string(def.Text) + " " + std::string(def.SecondLine);
}

std::string PropertyName(int property) { return std::string(Property(property).Name); }

/*
 * Gathers what is known about the species in the global Species buffer and turns numbers and bit
 * masks into texts for the command-line handbook. ReadSpeciesView makes the SpeciesView that the
 * later functions take. Its names stay in code page 437 until BotanicalNamesUtf8 and
 * GrowthAreasUtf8 convert them, which CitesOf does before matching them against the extras that
 * LoadHandbookExtras read.
 */
#include "cli/species.h"

#include "db/catalogue.h"
#include "db/tables.h"
#include "platform/cp437.h"
#include "text/textutil.h"

SpeciesView ReadSpeciesView() {
  SpeciesView v;
  v.Record = Species;
  v.Number = Species.Number;
  v.TradeName = TrimRight(Species.TradeName.Str());
  v.GrowthAreas = GrowthAreaNames();
  v.OtherNames = SpeciesOtherNames();
  v.Botanicals = SpeciesBotanicalNames();
  return v;
}

std::vector<std::string> ValueTexts(int property, PropertyMask mask) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(Property(property).Values.size());
  // Value k is bit k - 1, so mask 5 (bits 0 and 2) gives the texts of values 1 and 3.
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

std::string ItemText(int group, int item) {
  // Items count from 1; item must lie in 1..Items.size(), as item - 1 is used as the index
  // unchecked here.
  const ApplicationItemDef& def = ApplicationGroup(group).Items[static_cast<size_t>(item - 1)];
  return def.SecondLine.empty() ? std::string(def.Text) : std::string(def.Text) + " " + std::string(def.SecondLine);
}

std::string PropertyName(int property) { return std::string(Property(property).Name); }

std::vector<std::string> BotanicalNamesUtf8(const SpeciesView& v) {
  std::vector<std::string> names;
  for (const BotanicalEntry& b : v.Botanicals) names.push_back(Cp437_To_Utf8(TrimRight(b.Name)));
  return names;
}

std::vector<std::string> GrowthAreasUtf8(const SpeciesView& v) {
  std::vector<std::string> names;
  for (const std::string& c : v.GrowthAreas) names.push_back(Cp437_To_Utf8(TrimRight(c)));
  return names;
}

bool LoadHandbookExtras(const std::filesystem::path& dir, HandbookExtras& extras, std::string& error) {
  extras = {};
  // Stops at the first failure, so error describes the regions when both texts are malformed.
  return LoadRegions(dir, extras.Regions, error) && LoadCites(dir, extras.Cites, error);
}

std::optional<CitesStatus> CitesOf(const SpeciesView& v, const HandbookExtras& extras) {
  if (!extras.Cites) return std::nullopt;
  return FindCitesStatus(*extras.Cites, extras.Regions ? &*extras.Regions : nullptr, BotanicalNamesUtf8(v),
                         GrowthAreasUtf8(v));
}

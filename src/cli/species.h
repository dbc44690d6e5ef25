#pragma once
// A species of the database with everything that is said about it, for the
// command-line handbook: its record, its growth areas, its other names with
// the countries where they are used, and its botanical names with their
// families (read with the name-link readers). Texts are code page 437.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/cites.h"
#include "cli/regions.h"

#include "db/records.h"
#include "db/name_links.h"

struct SpeciesView {
  SpeciesRec Record;
  int32_t Number = 0;
  std::string TradeName;
  std::vector<std::string> GrowthAreas;  // country-number order
  std::vector<OtherNameEntry> OtherNames;
  std::vector<BotanicalEntry> Botanicals;
};

// The texts a database keeps beside its tables, when it has them.
struct HandbookExtras {
  std::optional<RegionMap> Regions;
  std::optional<CitesTable> Cites;
};
// Reads both from the database in `dir`, before its tables are opened; false
// with "FILE:line: message" in `error` when one is malformed.
bool LoadHandbookExtras(const std::filesystem::path& dir, HandbookExtras& extras, std::string& error);

// The species in the buffer of houtnaam (Species). Moves the positions of the
// link, name, country and family tables.
SpeciesView ReadSpeciesView();

// The value texts (without their trailing space) of the set bits of a
// property's mask, in value order; bits beyond the property's values are left out.
std::vector<std::string> ValueTexts(int property, PropertyMask mask);
// The item texts of the set bits of an application group's mask, in item order.
std::vector<std::string> ItemTexts(int group, PropertyMask mask);
// Item k of group g as one line ("Huishoudelijke artikel en speelgoed").
std::string ItemText(int group, int item);
// The plain name of a property ("Duurzaamheidsklasse", "Volumieke massa vers hout").
std::string PropertyName(int property);

// The botanical names and the growth areas of a view as UTF-8 texts, as the
// CITES matching takes them.
std::vector<std::string> BotanicalNamesUtf8(const SpeciesView& v);
std::vector<std::string> GrowthAreasUtf8(const SpeciesView& v);
// The CITES status of a species; nullopt when the database has no listings.
std::optional<CitesStatus> CitesOf(const SpeciesView& v, const HandbookExtras& extras);

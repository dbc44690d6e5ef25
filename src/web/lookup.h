#pragma once
// The places where the pages learn about names, regions and CITES, one
// function each; regions and CITES come from the files beside the tables
// (cli/regions.h, cli/cites.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/species.h"

// A species found through one of its names.
struct NameHit {
  int32_t Number = 0;
  std::string TradeName;  // UTF-8
  std::string Name;       // the name that matched, UTF-8
  std::string Kind;       // "handelsnaam", "andere naam" or "botanische naam"
};

// The species with a trade, other or botanical name that contains the typed
// text (case and accents ignored): names equal to it first, then names that
// begin with it, then the others, each in name order; one entry per species
// and name, at most `limit`.
std::vector<NameHit> FindByName(const std::string& typed, size_t limit);

struct CountryChoice {
  int16_t Number = 0;
  std::string Name;  // UTF-8
};
struct CountryGroup {
  std::string Region;                    // UTF-8, one of WorldRegions(); empty for the countries of none
  std::vector<CountryChoice> Countries;  // in name order
};
// The countries of the database as the selection page offers them: by
// region when the database has its regions, in one list otherwise.
std::vector<CountryGroup> CountryGroups(const HandbookExtras& extras);

// The CITES status of the species in words ("bijlage II (...)", "niet
// vermeld"); nothing when the database has no listings.
std::optional<std::string> CitesLine(const SpeciesView& species, const HandbookExtras& extras);

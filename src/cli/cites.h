#pragma once
// The CITES listings of timber species and the status of a species under
// them. The listings are a text file beside the tables of a database
// (cites.csv: taxon;bijlage;populaties;regios;annotatie;sinds;bron), copied
// by import and written back by export. A taxon is a genus (one word: every
// species of the genus) or a species (genus and epithet). A listing limited
// to populations names the regions (regions.h) they stand for.
//
// Species are matched through their botanical names as UTF-8 texts and their
// growth areas as UTF-8 country names; nothing here touches a table.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/regions.h"

struct CitesListing {
  std::string Taxon;        // "Afzelia", "Pericopsis elata"
  std::string Appendix;     // "I", "II" or "III"
  std::string Populations;  // as listed ("Afrikaanse populaties"); empty: all
  std::vector<std::string> Regions;  // where those populations grow; empty: everywhere
  std::string Annotation;   // the parts and derivatives covered
  std::string Since;        // the year in force, as a text
  std::string Source;
};

class CitesTable {
 public:
  // False with "line: message" in `error` for a malformed row: no taxon, an
  // appendix other than I, II or III, a region that is not one of the seven.
  bool Parse(std::string_view text, std::string& error);
  const std::vector<CitesListing>& Listings() const { return listings_; }

 private:
  std::vector<CitesListing> listings_;
};

struct CitesStatus {
  const CitesListing* Listing = nullptr;  // null: not listed
  std::string Name;                       // the botanical name it was found through
};

// The listing that covers a species: per botanical name a listing of its
// species before one of its genus (Dalbergia nigra is in appendix I, the
// other Dalbergia species in II); of several names the strictest appendix.
// A listing limited to populations covers the species when it grows in a
// country of one of its regions, and also when that cannot be told (no
// growth areas, no region map): a buyer is better warned than not.
// "Shorea spp." stands for a genus and is covered by genus listings only.
CitesStatus FindCitesStatus(const CitesTable& table, const RegionMap* regions,
                            const std::vector<std::string>& botanical_names,
                            const std::vector<std::string>& growth_areas);

// "II", "I", "III", or "geen" for a species not listed.
std::string CitesAppendix(const CitesStatus& status);
// One line for a person: "bijlage II (Afzelia, Afrikaanse populaties), #17:
// ..., sinds 2023" or "niet vermeld".
std::string CitesText(const CitesStatus& status);

// The listings of the database in `dir`: nullopt when it has none (an older
// database); false with "FILE:line: message" in `error` when malformed.
bool LoadCites(const std::filesystem::path& dir, std::optional<CitesTable>& table, std::string& error);

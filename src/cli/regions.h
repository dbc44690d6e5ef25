#pragma once
// The world's regions and the countries of each, as a timber buyer groups
// them ("grows in Africa"). The mapping is a text file of its own beside the
// tables of a database (regios.csv: "land;regio", one line per country, the
// country by its name as the country table has it); import copies it from
// the source files and export writes it back. Nothing here touches a table:
// countries are plain UTF-8 names, compared in their folded forms (text.h).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/side_files.h"

// The seven regions, in the order they are listed.
const std::vector<std::string>& WorldRegions();

class RegionMap {
 public:
  // The mapping from the file's text; false with "line: message" in `error`
  // for a row that is not a country and one of the seven regions, or a
  // country named twice.
  bool Parse(std::string_view text, std::string& error);
  // The region of a country; empty when the map does not name it.
  std::string RegionOf(std::string_view country) const;
  // The countries of a region (one of WorldRegions()), in the file's order.
  std::vector<std::string> CountriesOf(std::string_view region) const;
  bool Empty() const { return countries_.empty(); }

 private:
  struct Entry {
    std::string Country, Folded, Region;
  };
  std::vector<Entry> countries_;
};

// The region of a typed name: case and accents ignored, a unique beginning
// enough ("afr" is Afrika). Empty when it fits none or more than one.
std::string FindRegion(std::string_view typed);

// The mapping of the database in `dir`: nullopt when it has none (an older
// database); false with "FILE:line: message" in `error` when it is malformed.
bool LoadRegions(const std::filesystem::path& dir, std::optional<RegionMap>& regions, std::string& error);

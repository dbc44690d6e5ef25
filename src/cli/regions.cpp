/*
 * Holds the fixed list of region names and a country-to-region map read from CSV text. Parse
 * checks each row against that list and against the rows taken before it, then stores it; RegionOf
 * and CountriesOf scan the stored rows in file order. After a failed Parse the map may hold the
 * rows before the bad one, so its contents count only after true.
 */
#include "cli/regions.h"

#include <algorithm>

#include "cli/text.h"
#include "exchange/csv.h"
#include "exchange/side_files.h"

const std::vector<std::string>& WorldRegions() {
  static const std::vector<std::string> regions = {
      "Afrika", "Azië", "Europa", "Noord-Amerika", "Midden-Amerika en Caraïben", "Zuid-Amerika", "Oceanië"};
  return regions;
}

// An equal name returns at once, while beginnings are gathered to see whether there is just one.
// "a" begins both Afrika and Azië, so it gives an empty result.
std::string FindRegion(std::string_view typed) {
  const std::string t = Fold(typed);
  if (t.empty()) return "";
  std::vector<std::string> begins;
  for (const std::string& r : WorldRegions()) {
    const std::string f = Fold(r);
    if (f == t) return r;
    if (f.compare(0, t.size(), t) == 0) begins.push_back(r);
  }
  return begins.size() == 1 ? begins[0] : "";
}

bool RegionMap::Parse(std::string_view text, std::string& error) {
  countries_.clear();
  const CsvFile csv = ParseCsv(text);
  if (csv.Error) {
    error = std::to_string(csv.Error->first) + ": " + csv.Error->second;
    return false;
  }
  if (csv.Header != std::vector<std::string>{"land", "regio"}) {
    error = std::to_string(csv.HeaderLine) + ": de kolommen moeten land;regio zijn";
    return false;
  }
  for (const CsvRow& row : csv.Rows) {
    const std::string line = std::to_string(row.Line) + ": ";
    if (row.Fields.size() != 2 || row.Fields[0].empty()) {
      error = line + "schrijf land;regio";
      return false;
    }
    const auto& regions = WorldRegions();
    // The spelling must be exact here, because CountriesOf compares regions without folding.
    if (std::find(regions.begin(), regions.end(), row.Fields[1]) == regions.end()) {
      error = line + "onbekende regio \"" + row.Fields[1] + "\"";
      return false;
    }
    // RegionOf sees the rows stored so far and compares folded names, so a repeat differing only
    // in case is refused too. A stored region is never empty, which makes an empty answer mean a
    // new country.
    if (!RegionOf(row.Fields[0]).empty()) {
      error = line + "land \"" + row.Fields[0] + "\" staat er al";
      return false;
    }
    countries_.push_back({row.Fields[0], Fold(row.Fields[0]), row.Fields[1]});
  }
  return true;
}

std::string RegionMap::RegionOf(std::string_view country) const {
  const std::string f = Fold(country);
  for (const Entry& e : countries_)
    if (e.Folded == f) return e.Region;
  return "";
}

std::vector<std::string> RegionMap::CountriesOf(std::string_view region) const {
  std::vector<std::string> countries;
  for (const Entry& e : countries_)
    if (e.Region == region) countries.push_back(e.Country);
  return countries;
}

bool LoadRegions(const std::filesystem::path& dir, std::optional<RegionMap>& regions, std::string& error) {
  return LoadSideTable(dir, RegionsFile, regions, error);
}

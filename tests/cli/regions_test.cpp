// The regions of the world's countries: every country of the shipped country
// table has exactly one, and the map refuses what it cannot mean.
#include "cli/regions.h"

#include <gtest/gtest.h>

#include "exchange/csv.h"
#include "support/files.h"

namespace {

// Checks the region map against the shipped country table and the lookup of region names against
// typed beginnings. The first test goes both ways, from each country to its region and from each
// region to its countries; the second gives Parse faulty texts and compares the exact messages.
TEST(Regions, EveryCountryOfTheShippedTableHasOneRegion) {
  const auto data = std::filesystem::path(TARVELO_SOURCE_DIR) / "data";
  RegionMap map;
  std::string error;
  ASSERT_TRUE(map.Parse(FileText(data / RegionsFile), error)) << error;  // a country named twice is refused
  const CsvFile countries = ParseCsv(FileText(data / "landen.csv"));
  ASSERT_FALSE(countries.Rows.empty());
  size_t mapped = 0;
  for (const CsvRow& row : countries.Rows) {
    EXPECT_NE(map.RegionOf(row.Fields[1]), "") << row.Fields[1];
    ++mapped;
  }
  size_t listed = 0;
  for (const std::string& region : WorldRegions()) {
    EXPECT_FALSE(map.CountriesOf(region).empty()) << region;
    // Every table row was found in the map above, so a total larger than the number of rows means
    // that the map holds extra names.
    listed += map.CountriesOf(region).size();
  }
  EXPECT_EQ(listed, mapped) << "regios.csv names a country the table does not have";
}

TEST(Regions, NamesAreFoundByABeginningAndTheMapRefusesNonsense) {
  EXPECT_EQ(FindRegion("afr"), "Afrika");
  EXPECT_EQ(FindRegion("OCEANIE"), "Oceanië");
  EXPECT_EQ(FindRegion("midden"), "Midden-Amerika en Caraïben");
  EXPECT_EQ(FindRegion("Noord"), "Noord-Amerika");
  EXPECT_EQ(FindRegion("A"), "");  // Afrika or Azië
  EXPECT_EQ(FindRegion("Antarctica"), "");
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"land;regio\nKameroen;Afrika\nkameroen;Azië\n", "3: land \"kameroen\" staat er al"},
      {"land;regio\nKameroen;Africa\n", "2: onbekende regio \"Africa\""},
      {"land;regio\nKameroen\n", "2: schrijf land;regio"},
      {"land;werelddeel\n", "1: de kolommen moeten land;regio zijn"},
  };
  for (const auto& [text, message] : bad) {
    // A new map for each text keeps countries of an earlier case from causing a duplicate here.
    RegionMap map;
    std::string error;
    EXPECT_FALSE(map.Parse(text, error)) << text;
    EXPECT_EQ(error, message);
  }
}

}  // namespace

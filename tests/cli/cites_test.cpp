// The CITES status of a species from its botanical names and growth areas:
// a genus listing covers its species unless a listing of the species says
// otherwise, a listing of populations only the species growing there.
#include "cli/cites.h"

#include <gtest/gtest.h>

#include "cli/regions.h"
#include "support/files.h"

namespace {

// One listing of each shape: a whole genus, a species within that genus with a stricter appendix,
// a genus limited to one region, and a species limited to two regions, separated by a bar.
const char* const kListings =
    "taxon;bijlage;populaties;regios;annotatie;sinds;bron\n"
    "Dalbergia;II;;;#15;2017;a\n"
    "Dalbergia nigra;I;;;;;b\n"
    "Afzelia;II;Afrikaanse populaties;Afrika;#17;2023;c\n"
    "Swietenia macrophylla;II;Neotropische populaties;Midden-Amerika en Caraïben|Zuid-Amerika;#6;2003;d\n";

// Indonesië and Fiji lie in regions that no listing names, which makes them the countries where a
// listing of populations does not apply.
const char* const kRegions = "land;regio\nKameroen;Afrika\nIndonesië;Azië\nBrazilië;Zuid-Amerika\nFiji;Oceanië\n";

struct Case {
  std::vector<std::string> botanicals, growth_areas;
  std::string appendix;
  std::string name;  // the botanical name it is found through
};

TEST(Cites, ByGenusBySpeciesAndByPopulation) {
  CitesTable table;
  RegionMap regions;
  std::string error;
  ASSERT_TRUE(table.Parse(kListings, error)) << error;
  ASSERT_TRUE(regions.Parse(kRegions, error)) << error;
  const std::vector<Case> cases = {
      {{"Dalbergia latifolia"}, {"Indonesië"}, "II", "Dalbergia latifolia"},
      {{"DALBERGIA NIGRA"}, {"Brazilië"}, "I", "DALBERGIA NIGRA"},
      {{"Dalbergia spp."}, {}, "II", "Dalbergia spp."},
      {{"Quercus robur", "Dalbergia sissoo", "Dalbergia nigra"}, {}, "I", "Dalbergia nigra"},
      {{"Dalbergiella welwitschii"}, {"Kameroen"}, "geen", ""},
      {{"Afzelia africana"}, {"Kameroen"}, "II", "Afzelia africana"},
      {{"Afzelia xylocarpa"}, {"Indonesië"}, "geen", ""},
      {{"Afzelia quanzensis"}, {"Indonesië", "kameroen"}, "II", "Afzelia quanzensis"},
      {{"Afzelia bella"}, {}, "II", "Afzelia bella"},  // where it grows is not known
      {{"Swietenia macrophylla"}, {"Fiji"}, "geen", ""},
      {{"Swietenia macrophylla"}, {"Brazilië"}, "II", "Swietenia macrophylla"},
      {{"Swietenia mahagoni"}, {"Brazilië"}, "geen", ""},
      {{"Tectona grandis"}, {"Indonesië"}, "geen", ""},
      {{}, {"Kameroen"}, "geen", ""},
  };
  for (const Case& c : cases) {
    const CitesStatus s = FindCitesStatus(table, &regions, c.botanicals, c.growth_areas);
    const std::string shown = c.botanicals.empty() ? "(geen naam)" : c.botanicals[0];
    EXPECT_EQ(CitesAppendix(s), c.appendix) << shown;
    // The name comes back as the species has it, so DALBERGIA NIGRA stays in capitals.
    EXPECT_EQ(s.Name, c.name) << shown;
  }
  // Without a region map a listing of populations is taken to apply.
  EXPECT_EQ(CitesAppendix(FindCitesStatus(table, nullptr, {"Afzelia xylocarpa"}, {"Indonesië"})), "II");
}

// A genus listing is shown with "spp."; the population, annotation and year appear only when the
// listing has them, so Dalbergia nigra gets nothing after its name.
TEST(Cites, TheLineForAPerson) {
  CitesTable table;
  std::string error;
  ASSERT_TRUE(table.Parse(kListings, error)) << error;
  EXPECT_EQ(CitesText(FindCitesStatus(table, nullptr, {"Afzelia bella"}, {})),
            "bijlage II (Afzelia spp., Afrikaanse populaties), #17, sinds 2023");
  EXPECT_EQ(CitesText(FindCitesStatus(table, nullptr, {"Dalbergia nigra"}, {})), "bijlage I (Dalbergia nigra)");
  EXPECT_EQ(CitesText(FindCitesStatus(table, nullptr, {"Tectona grandis"}, {})), "niet vermeld");
}

TEST(Cites, AMalformedListingIsRefusedWithItsLine) {
  const std::string header = "taxon;bijlage;populaties;regios;annotatie;sinds;bron\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {header + "Dalbergia;IV;;;;;\n", "2: bijlage moet I, II of III zijn"},
      {header + "Afzelia;II;x;Afrika |Azie;;;\n", "2: onbekende regio \"Azie\""},
      {header + "Dalbergia;II;;;\n", "2: verwacht 7 velden"},
      {header + ";II;;;;;\n", "2: geen taxon"},
      {"taxon;bijlage\nDalbergia;II\n", "1: de kolommen moeten"},
  };
  for (const auto& [text, message] : cases) {
    CitesTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(text, error)) << text;
    // Tests that the error begins with the message, so a case may give only its first words.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

TEST(Cites, TheShippedListingsAndRegionsAreWellFormed) {
  const auto data = std::filesystem::path(TARVELO_SOURCE_DIR) / "data";
  std::optional<CitesTable> table;
  std::optional<RegionMap> regions;
  std::string error;
  ASSERT_TRUE(LoadCites(data, table, error)) << error;
  ASSERT_TRUE(LoadRegions(data, regions, error)) << error;
  ASSERT_TRUE(table && regions);
  EXPECT_FALSE(table->Listings().empty());
  // A database without the files simply has none.
  EXPECT_TRUE(LoadCites(data / "nergens", table, error));
  // The table was filled by the first load, so this shows that loading from a directory without
  // the file empties it while still reporting success.
  EXPECT_FALSE(table);
}

}  // namespace

// The shipped handbook data (data/) against the gathered facts it was
// converted from: species numbers, spot checks of single values, and the
// uniqueness of the names a user looks species up by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "db/catalogue.h"
#include "exchange/cp437.h"
#include "exchange/source.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// A property of a species and the values it must hold (none: empty).
struct PropertyCase {
  const char* species;
  int property;
  std::vector<const char*> values;
  const char* why;
};

class HandbookData : public ::testing::Test {
 protected:
  SourceDatabase db_;

  void SetUp() override {
    SourceTexts files;
    for (const char* name : SourceFiles) files[name] = FileText(fs::path(TARVELO_SOURCE_DIR) / "data" / name);
    const auto errors = ReadSources(files, db_);
    ASSERT_TRUE(errors.empty()) << errors[0].File << ":" << errors[0].Line << " " << errors[0].Message;
  }

  const SpeciesRec* Find(const std::string& trade_name) const {
    for (const SpeciesRec& s : db_.Species)
      if (Cp437_To_Utf8(s.TradeName.Str()) == trade_name) return &s;
    return nullptr;
  }
  const SpeciesRec& Species(const std::string& trade_name) const {
    const SpeciesRec* s = Find(trade_name);
    if (!s) {
      ADD_FAILURE() << "no species " << trade_name;
      return db_.Species[0];
    }
    return *s;
  }
  int Country(const std::string& name) const {
    for (const CountryRec& c : db_.Countries)
      if (Cp437_To_Utf8(c.Name.Str()) == name) return c.Number;
    ADD_FAILURE() << "no country " << name;
    return 0;
  }
  bool GrowsIn(const std::string& trade_name, const std::string& country) const {
    alignas(4) const CountrySet where = Species(trade_name).GrowthAreas;
    return InCountrySet(where, Country(country));
  }
  // Property i (1..30) holds exactly the values named.
  PropertyMask Mask(int property, const std::vector<const char*>& values) const {
    PropertyMask m = 0;
    for (const char* v : values) {
      const int k = PropertyValueNumber(property, v);
      EXPECT_GT(k, 0) << v;
      if (k > 0) m |= 1u << (k - 1);
    }
    return m;
  }
  // Countries of the other name `name` of the species; nullopt when not linked.
  std::optional<std::set<std::string>> NameCountries(const std::string& trade_name, const std::string& name) const {
    int number = 0;
    for (const OtherNameRec& o : db_.OtherNames)
      if (Cp437_To_Utf8(o.Name.Str()) == name) number = o.Number;
    const int32_t species = Species(trade_name).Number;
    for (const NameLinkRec& l : db_.Links) {
      if (l.Kind != LinkOtherName || l.SpeciesNumber != species || l.NameNumber != number) continue;
      alignas(4) const CountrySet where = l.Countries;
      std::set<std::string> out;
      for (const CountryRec& c : db_.Countries)
        if (InCountrySet(where, c.Number)) out.insert(Cp437_To_Utf8(c.Name.Str()));
      return out;
    }
    return std::nullopt;
  }
  // The species has item `item` of application group `heading`.
  bool UsedFor(const std::string& trade_name, const char* heading, const char* item) const {
    const int g = ApplicationGroupNumber(heading);
    const int k = ApplicationItemNumber(g, item);
    EXPECT_GT(k, 0) << heading << ": " << item;
    return g > 0 && k > 0 && (PropertyMask(Species(trade_name).Applications[g - 1]) & (1u << (k - 1)));
  }
  // Every case's property holds exactly the values it names.
  template <size_t N>
  void ExpectProperties(const PropertyCase (&cases)[N]) const {
    for (const PropertyCase& c : cases) {
      SCOPED_TRACE(std::string(c.species) + ", property " + std::to_string(c.property) + ": " + c.why);
      EXPECT_EQ(PropertyMask(Species(c.species).Properties[c.property - 1]), Mask(c.property, c.values));
    }
  }
  std::set<std::string> BotanicalNames(const std::string& trade_name) const {
    std::map<int, std::string> names;
    for (const BotanicalRec& b : db_.Botanicals) names[int(b.Number)] = Cp437_To_Utf8(b.Name.Str());
    std::set<std::string> out;
    for (const NameLinkRec& l : db_.Links)
      if (l.Kind == LinkBotanical && l.SpeciesNumber == Species(trade_name).Number) out.insert(names[int(l.NameNumber)]);
    return out;
  }
};

// The first 65 keep their numbers; the further facts follow from 66 on, in
// the order of their rows; Pear, once left out, comes after them, and the
// third facts after Pear.
TEST_F(HandbookData, SpeciesAreNumberedOneToTheLastWithoutGaps) {
  ASSERT_EQ(db_.Species.size(), 294u);
  std::set<int32_t> numbers;
  for (const SpeciesRec& s : db_.Species) numbers.insert(int32_t(s.Number));
  EXPECT_EQ(numbers.size(), 294u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 294);
  EXPECT_EQ(int(Species("Eiken, Europees").Number), 1);
  EXPECT_EQ(int(Species("Keruing").Number), 65);
  EXPECT_EQ(int(Species("Tiama").Number), 66);
  EXPECT_EQ(int(Species("Niové").Number), 152);
  EXPECT_EQ(int(Species("Pear").Number), 153);
  EXPECT_EQ(int(Species("Aiélé").Number), 154);
  EXPECT_EQ(int(Species("Camphor").Number), 294);
  EXPECT_EQ(db_.Countries.size(), 155u);
}

// Spot checks of the first facts, kept from when the handbook held 65 species.
TEST_F(HandbookData, FirstSpeciesAgreeWithTheirFacts) {
  // EN 350: azobé class 2, afzelia 1, beech 5; European oak 710 kg/m3 at 12 %.
  EXPECT_EQ(PropertyMask(Species("Azobé").Properties[17]), 1u << 1);
  EXPECT_EQ(PropertyMask(Species("Afzelia").Properties[17]), 1u << 0);
  EXPECT_EQ(PropertyMask(Species("Beuken").Properties[17]), 1u << 4);
  EXPECT_TRUE(PropertyMask(Species("Eiken, Europees").Properties[19]) & Mask(20, {"700 - 800"}));
  EXPECT_EQ(PropertyMask(Species("Abachi").Properties[19]), 1u << 2);  // 385 kg/m3: 300 - 400
  // Oak 9.7 % tangential green to oven-dry: 5.82 % to 12 %.
  EXPECT_EQ(PropertyMask(Species("Eiken, Europees").Properties[22]), 1u << 10);  // 5.5% - 6.0%
  EXPECT_TRUE(GrowsIn("Teak", "Myanmar"));
  EXPECT_FALSE(GrowsIn("Teak", "Kameroen"));
  EXPECT_EQ(PropertyMask(Species("Hard maple").Properties[17]), 0u);  // no class in the facts: left empty
}

TEST_F(HandbookData, FurtherSpeciesAgreeWithTheirFacts) {
  const PropertyCase cases[] = {
      {"Tiama", 18, {"3"}, "EN 350 class 3"},
      {"Tiama", 20, {"500 - 600"}, "550 kg/m3"},
      {"Dabéma", 18, {"1", "2"}, "class 1-2"},
      {"Dabéma", 21, {"900 - 1000", "1000 - 1100"}, "green 900-1100 kg/m3 meets two classes"},
      {"Tauari", 18, {"2", "3", "4", "5"}, "class 2-5"},
      {"Jarrah", 18, {}, "only an Australian class: left empty"},
      {"Jarrah", 22, {"4.5% - 5.0%"}, "4.9 % green to 12 % taken as it is"},
      {"Agba", 23, {"3.0% - 3.5%"}, "3.0 % green to 12 %: a class holds its lower bound"},
      {"Tiama", 22, {"2.5% - 3.0%"}, "4.7 % green to oven-dry: 2.82 %"},
      {"Yellow birch", 22, {}, "shrinkage basis not stated"},
      {"Mersawa", 22, {}, "green to air-dry is not green to 12 %"},
      {"Mora", 25, {"20000 ->"}, "MOE 20130 N/mm2"},
      {"Sucupira", 30, {"10000 ->"}, "Janka 13610 N"},
      {"Tasmanian oak", 30, {"4000 - 5000"}, "Australian Janka 4.9 kN"},
      {"Rimu", 30, {}, "side hardness without its method"},
      {"Karri", 5, {}, "clear bole as a part of the tree height"},
      {"Zilverspar", 19, {"Redelijk", "Moeilijk"}, "EN 350 treatability class 2-3 in words"},
      {"Aniegré", 17, {}, "finishing: sources differ"},
  };
  ExpectProperties(cases);
  EXPECT_TRUE(GrowsIn("Tiama", "Ghana"));
  EXPECT_TRUE(GrowsIn("Hinoki", "Japan"));
  EXPECT_FALSE(GrowsIn("Tiama", "Brazilië"));
}

// Where Dutch has a standard name, it is the trade name, and the
// international one stays among the other names with its countries.
TEST_F(HandbookData, OtherNamesCarryTheirCountries) {
  using Names = std::set<std::string>;
  EXPECT_EQ(NameCountries("Tiama", "Edinam"), Names{"Ghana"});
  EXPECT_EQ(NameCountries("Tiama", "Gedu nohor"), (Names{"Nigeria", "Verenigd Koninkrijk"}));
  EXPECT_EQ(NameCountries("Tiama", "Tiama mahogany"), Names{});  // "(English)" names no country
  EXPECT_EQ(NameCountries("Kapur", "Keladan"), Names{"Maleisië"});  // "Malaysia (Sarawak)"
  EXPECT_EQ(Find("Bukundu"), nullptr);  // Dabéma is the ATIBT and trade name
  EXPECT_EQ(NameCountries("Dabéma", "Bukundu"), Names{"Nederland"});
  EXPECT_EQ(NameCountries("Dabéma", "Dabema"), (Names{"Frankrijk", "Ivoorkust"}));
  EXPECT_EQ(NameCountries("Tiama", "Dabema"), std::nullopt);
  EXPECT_EQ(NameCountries("Zilverspar", "Silver fir"), Names{});
  EXPECT_EQ(NameCountries("Populier, zwart", "Black poplar"), Names{"Verenigd Koninkrijk"});
  EXPECT_EQ(NameCountries("Plataan", "Gewone plataan"), Names{"Nederland"});
  // Sapeli's "Sapele" stands twice in its facts: one name with the countries of both.
  EXPECT_EQ(NameCountries("Sapeli", "Sapele"), Names{"Nigeria"});
}

TEST_F(HandbookData, BotanicalNamesFitTheirField) {
  // The accepted name is 31 letters: its genus is abbreviated; the synonym stays whole.
  EXPECT_EQ(BotanicalNames("Agba"), (std::set<std::string>{"G. balsamiferum", "Prioria balsamifera"}));
  EXPECT_EQ(BotanicalNames("Plataan"),
            (std::set<std::string>{"Platanus x acerifolia", "Platanus x hispanica", "Platanus x hybrida"}));
  EXPECT_EQ(BotanicalNames("Zwarte den"), std::set<std::string>{"Pinus nigra"});  // no "Corsican pine"
  EXPECT_EQ(BotanicalNames("Andoung").count("Bikinia letestui"), 1u);
}

// A trade name or a binomial names one species only; a genus ("Shorea spp.")
// may stand for several trade groups.
TEST_F(HandbookData, NoTwoSpeciesShareATradeNameOrABotanicalName) {
  std::map<std::string, int> trade;
  for (const SpeciesRec& s : db_.Species) trade[s.TradeName.Str()]++;
  for (const auto& [name, count] : trade) EXPECT_EQ(count, 1) << Cp437_To_Utf8(name);

  std::map<int, std::string> botanical;
  std::set<std::string> botanical_names;
  for (const BotanicalRec& b : db_.Botanicals) {
    botanical[int(b.Number)] = b.Name.Str();
    EXPECT_TRUE(botanical_names.insert(b.Name.Str()).second) << Cp437_To_Utf8(b.Name.Str()) << " twice";
  }
  std::map<std::string, std::set<int32_t>> species_of;
  for (const NameLinkRec& l : db_.Links)
    if (l.Kind == LinkBotanical) species_of[botanical[int(l.NameNumber)]].insert(int32_t(l.SpeciesNumber));
  for (const auto& [name, species] : species_of) {
    if (name.ends_with(" spp.")) continue;
    EXPECT_EQ(species.size(), 1u) << Cp437_To_Utf8(name);
  }
  EXPECT_EQ(species_of["Shorea spp."].size(), 6u);  // two groups of the first facts, four of the further

  std::set<std::string> other_names;
  for (const OtherNameRec& o : db_.OtherNames)
    EXPECT_TRUE(other_names.insert(o.Name.Str()).second) << Cp437_To_Utf8(o.Name.Str()) << " twice";
}

// The review's corrections, each with the source it names in the converter.
TEST_F(HandbookData, ReviewedFactsAreCorrected) {
  const PropertyCase cases[] = {
      {"Kastanje", 18, {"2"}, "EN 350-2:1994"},
      {"Zilverspar", 18, {"4"}, "EN 350-2:1994"},
      {"Taxus", 18, {"2"}, "EN 350-2:1994"},
      {"Tali", 18, {"1", "2"}, "DIN EN 350-2"},
      {"Bangkirai", 20, {"900 - 1000"}, "920 kg/m3"},
      {"Noten, Europees", 18, {"3"}, "empty in the facts: durability-cited"},
      {"Lariks, Japans", 18, {"4"}, "3 in the facts, EN 350 gives 4"},
      {"Eiken, Europees", 18, {"2"}, "the cited 2 and 2-4 hold the facts' 2"},
      {"Hemlock", 18, {}, "a word rating only: no EN 350 class"},
      {"Greenheart", 24, {"160 - 180"}, "186 N/mm2 within a tenth of the top bound"},
      {"Moabi", 5, {"20-30 m"}, "30-32 m within a tenth of the top bound"},
      {"Red cedar", 6, {}, "\"up to\" is a maximum, no typical size"},
      {"Zebrano", 13, {"Goed", "Slecht"}, "saws well; difficult to plane"},
      {"Taxus", 12, {"Matig snel"}, "dries fairly rapidly"},
      {"Karri", 11, {"Groot"}, "poor stability (large movement)"},
      {"Vuren", 8, {"Vlamtekening"}, "growth rings (striped) are no ribbon figure"},
  };
  ExpectProperties(cases);
  EXPECT_TRUE(GrowsIn("Robinia", "Hongarije"));
  EXPECT_FALSE(GrowsIn("Robinia", "Canada"));
  EXPECT_TRUE(GrowsIn("Populier, zwart", "Nederland"));
  EXPECT_EQ(NameCountries("Plataan", "English sycamore"), std::nullopt);
  EXPECT_NE(NameCountries("Beuken", "Hêtre"), std::nullopt);
  for (const char* timber : {"Okoumé", "Limba", "Abachi", "Rubberhout", "Soemaroepa", "Haagbeuken"})
    EXPECT_FALSE(UsedFor(timber, "WATERBOUW", "Sluisdeuren")) << timber;
  for (const char* timber : {"Dabéma", "Angelim vermelho", "Kotibé"})  // "truck and wagon building"
    EXPECT_FALSE(UsedFor(timber, "BINNEN", "Bedrijfsvloeren (kops e/o stroken)")) << timber;
  for (const char* item : {"Palen", "Beschoeiingen", "Damwand", "Gordingen", "Brugdekken"})
    EXPECT_TRUE(UsedFor("Azobé", "WATERBOUW", item)) << item;
  EXPECT_TRUE(UsedFor("Makoré", "BUITEN", "Kozijnen, ramen, puien, enz."));
}

// One new species of each region of the third facts against its row.
TEST_F(HandbookData, ThirdFactsAgreeWithTheirRows) {
  const PropertyCase cases[] = {
      {"Aiélé", 18, {"4", "5"}, "Africa: class 4-5"},
      {"Aiélé", 20, {"500 - 600"}, "505 kg/m3"},
      {"Pau ferro", 18, {"1"}, "South America"},
      {"Chengal", 20, {"900 - 1000"}, "Southeast Asia"},
      {"Populier", 18, {"5"}, "Europe"},
      {"Ironbark", 20, {"1100 - 1200"}, "Australia"},
      {"Kauri", 4, {"45-65 m"}, "New Zealand"},
      {"Keyaki", 18, {"1"}, "East Asia"},
      {"Eveuss", 24, {"160 - 180"}, "184 N/mm2 within a tenth of the top bound"},
      {"Appel", 4, {}, "4-9 m lies below the lowest class: left empty"},
  };
  ExpectProperties(cases);
  EXPECT_TRUE(GrowsIn("Keyaki", "Japan"));
  EXPECT_TRUE(GrowsIn("Ironbark", "Australië"));
  EXPECT_TRUE(GrowsIn("Caribbean pine", "Bahamas"));
}

}  // namespace

// A newcomer's round on the shipped handbook: the durable joinery timbers by
// their characteristics, one of them viewed on its four pages, the selection
// narrowed by a growth area, species added through one of their other names,
// and the selection cleared.
#include <algorithm>
#include <filesystem>

#include "cli/dispatch.h"
#include "select/selection_handbook.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t Class1 = 1u;           // Duurzaamheidsklasse 1
constexpr uint32_t Joinery = 1u << 1;      // BUITEN: Kozijnen, ramen, puien, enz.

struct Expected {
  std::vector<int32_t> durable_joinery;
  std::string country;  // a growth area of the first of them (the first without accents)
  std::vector<int32_t> narrowed;
  std::string other_name;  // the first other name in name order
  std::vector<int32_t> narrowed_and_carriers;
};

Expected from_data() {
  Expected e;
  WithDatabase([&e] {
    for (TableFirst(houtnaam, 2); Found; TableNext(houtnaam, 2))
      if ((Species.Properties[PDurability - 1] & Class1) && (Species.Applications[1] & Joinery))
        e.durable_joinery.push_back(+Species.Number);
    if (e.durable_joinery.empty()) return;
    ReadSpecies(e.durable_joinery[0]);
    const CountrySet areas = Species.GrowthAreas;
    // The screen dump shows letters past ASCII as '#': a country it can show.
    auto plain = [](const std::string& name) {
      return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    int country = 1;
    for (; country <= 155; ++country) {
      if (!InCountrySet(areas, country)) continue;
      TableSearch(Landen, 2, NumStr(country, 3));
      if (plain(Country.Name.Str())) break;
    }
    e.country = Country.Name.Str();
    for (int32_t n : e.durable_joinery) {
      ReadSpecies(n);
      if (InCountrySet(CountrySet(Species.GrowthAreas), country)) e.narrowed.push_back(n);
    }
    TableFirst(Synoniem, 1);
    e.other_name = OtherName.Name.Str();
    const int16_t name = OtherName.Number;
    e.narrowed_and_carriers = e.narrowed;
    for (TableFirst(houtland, 1); Found; TableNext(houtland, 1))
      if (NameLink.Kind == LinkOtherName && NameLink.NameNumber == name)
        e.narrowed_and_carriers.push_back(+NameLink.SpeciesNumber);
    std::sort(e.narrowed_and_carriers.begin(), e.narrowed_and_carriers.end());
    e.narrowed_and_carriers.erase(std::unique(e.narrowed_and_carriers.begin(), e.narrowed_and_carriers.end()),
                                e.narrowed_and_carriers.end());
  });
  return e;
}

TEST(ShippedHandbook, DurableJoineryTimbersFoundViewedNarrowedAndCleared) {
  Scenario s;
  std::ostringstream out, err;
  ASSERT_EQ(RunTool({"import", s.Dir().string(), (fs::path(TARVELO_SOURCE_DIR) / "data").string()}, out, err),
            0)
      << err.str();
  const Expected e = from_data();
  ASSERT_GE(e.durable_joinery.size(), 2u) << "the handbook has durable joinery timbers";
  ASSERT_FALSE(e.country.empty());

  s.Key(key::Enter).Type("K").Keys({key::Right, key::Enter});
  TickFirstValue(s, PDurability).Keys({key::Right, key::Enter});
  for (int i = 0; i < 8; ++i) s.Key(key::Down);
  s.Keys({key::Enter, key::Esc, key::F10})
      .Check([&e] {
        EXPECT_EQ(TextAt(27, 8, 6), NumStr(e.durable_joinery[0], 6)) << ScreenDump();
        EXPECT_EQ(TextAt(27, 9, 6), NumStr(e.durable_joinery[1], 6));
      })
      .Keys({key::F10, key::Enter})  // Bekijken: page 3, where the criteria were left
      .Check([&e] { EXPECT_EQ(TextAt(27, 3, 5), NumStr(e.durable_joinery[0], 5)) << ScreenDump(); })
      .Keys({key::Right, key::Right})
      .Check([] { EXPECT_TRUE(ScreenContains("Groeigebieden van nummer :")) << ScreenDump(); })
      .Key(key::Right)
      .Check([] { EXPECT_EQ(TextAt(1, 5, 20), "Aanvoervormen      :") << ScreenDump(); })
      .Keys({key::Esc, key::F10, key::Down, key::Down, key::Down, key::Enter})  // Extra selectie
      .Keys({key::Left, key::Enter, key::F4, key::F2})
      .Type(UpperStr(e.country.substr(0, 20)));
  if (e.country.size() < 20) s.Key(key::Enter);
  s.Check([&e] { EXPECT_NE(ScreenDump().find(e.country), std::string::npos) << ScreenDump(); })
      .Keys({key::Enter, key::F10, key::F10})
      .Check([&e] { EXPECT_EQ(TextAt(27, 8, 6), NumStr(e.narrowed[0], 6)) << ScreenDump(); })
      .Keys({key::F10, key::Down, key::Down, key::Enter})  // Alle printen
      .Wait(1)  // keys typed while printing are dropped
      .Check([&e, &s] { EXPECT_EQ(PrintedSheets(PrinterFile(s)), e.narrowed); })
      .Key(key::Esc);
  s.Check([&e] {
     EXPECT_EQ(SelectedNumbers(), e.narrowed);
     EXPECT_EQ(SelectionIndexDisagreement(), "");
   })
      .Type("N")
      .Keys({key::F10, key::Down, key::Enter})
      .Check([&e] { EXPECT_EQ(TextAt(37, 8, static_cast<int>(e.other_name.size())), e.other_name) << ScreenDump(); })
      .Key(key::Enter)
      .Key(key::Esc)
      .Check([&e] {
        EXPECT_EQ(SelectedNumbers(), e.narrowed_and_carriers);
        EXPECT_EQ(SelectionIndexDisagreement(), "");
      })
      .Type("N")
      .Keys({key::F10, key::Down, key::Down, key::Down, key::Enter, key::Esc})  // Selectie verwijderen
      .Check([] {
        EXPECT_TRUE(SelectedNumbers().empty());
        EXPECT_EQ(SelectionIndexDisagreement(), "");
      })
      .Type("S");
  ASSERT_EQ(s.Run(), 0);
  EXPECT_EQ(DatabaseProblems(s.Dir()), "");
}

// The name indexes key on five letters; the import writes records in order of
// the full name, so the lists show names that share those letters in order.
TEST(ShippedHandbook, NameListsAreInFullNameOrder) {
  Scenario s;
  std::ostringstream out, err;
  ASSERT_EQ(RunTool({"import", s.Dir().string(), (fs::path(TARVELO_SOURCE_DIR) / "data").string()}, out, err),
            0)
      << err.str();
  std::vector<std::string> species, others, botanicals;
  WithDatabase([&] {
    for (TableFirst(houtnaam, 1); Found; TableNext(houtnaam, 1)) species.push_back(UpperStr(Species.TradeName.Str()));
    for (TableFirst(Synoniem, 1); Found; TableNext(Synoniem, 1)) others.push_back(UpperStr(OtherName.Name.Str()));
    for (TableFirst(Botanie, 1); Found; TableNext(Botanie, 1)) botanicals.push_back(UpperStr(Botanical.Name.Str()));
  });
  ASSERT_EQ(species.size(), 294u);
  for (const auto* list : {&species, &others, &botanicals})
    EXPECT_TRUE(std::is_sorted(list->begin(), list->end())) << list->size() << " names";
  auto at = [&species](const char* name) { return std::find(species.begin(), species.end(), name) - species.begin(); };
  EXPECT_LT(at("MERANTI, DONKERROOD"), at("MERANTI, GEEL"));
  EXPECT_LT(at("MERANTI, GEEL"), at("MERANTI, LICHTROOD"));
  EXPECT_LT(at("MERANTI, LICHTROOD"), at("MERANTI, WIT"));
  EXPECT_LT(at("MERANTI, WIT"), std::ssize(species));
}

}  // namespace

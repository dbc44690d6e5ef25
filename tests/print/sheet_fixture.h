#pragma once
// A small wood database for data sheets: countries with long names, other
// names used in several countries, botanical names with and without a known
// family, and species with as much or as little as a sheet can show.
#include <cstring>
#include <string>
#include <vector>

#include "db/catalogue.h"
#include "db/tables.h"
#include "print/print_fixture.h"

class SheetTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    OpenAllTables([] {});
    const char* countries[] = {"Centraal-Afrikaanse Rep.", "Congo-Brazzaville", "Equatoriaal-Guinea",
                               "Ivoorkust", "Kameroen", "Gabon", "Nigeria", "Ghana", "Liberia",
                               "Sierra Leone", "Democratische Rep. Congo", "Angola"};
    for (int n = 1; n <= 12; ++n) AddCountry(n, countries[n - 1]);
    AddFamily(12, "Fabaceae");
    AddBotanical(3, "Lophira alata", 12);
    AddBotanical(4, "Lophira procera", 99);  // no such family
    AddBotanical(5, "Lophira lanceolata", 12);
    AddBotanical(6, "Lophira barteri", 12);
    const char* names[] = {"Ekki", "Bongossi", "Kaku", "Red ironwood", "Aba", "Akoga", "Eba", "Okoka", "Hendui",
                           "Bonkole"};
    for (int n = 1; n <= 10; ++n) AddOtherName(n, names[n - 1]);
  }

  static void AddCountry(int number, const std::string& name) {
    std::memset(&Country, 0, sizeof Country);
    Country.Number = static_cast<int16_t>(number);
    Country.Name = name;
    TableAdd(Landen);
  }
  static void AddFamily(int number, const std::string& name) {
    std::memset(&Family, 0, sizeof Family);
    Family.Number = static_cast<int16_t>(number);
    Family.Name = name;
    TableAdd(Familie);
  }
  static void AddBotanical(int number, const std::string& name, int family) {
    std::memset(&Botanical, 0, sizeof Botanical);
    Botanical.Number = static_cast<int16_t>(number);
    Botanical.Name = name;
    Botanical.FamilyNumber = static_cast<int16_t>(family);
    TableAdd(Botanie);
  }
  static void AddOtherName(int number, const std::string& name) {
    std::memset(&OtherName, 0, sizeof OtherName);
    OtherName.Number = static_cast<int16_t>(number);
    OtherName.Name = name;
    TableAdd(Synoniem);
  }
  static void AddLink(int32_t species, uint8_t kind, int name, const std::vector<int>& countries = {}) {
    std::memset(&NameLink, 0, sizeof NameLink);
    NameLink.SpeciesNumber = species;
    NameLink.Kind = kind;
    NameLink.NameNumber = static_cast<int16_t>(name);
    for (int c : countries) AddToCountrySet(NameLink.Countries, c);
    TableAdd(houtland);
  }

  static PropertyMask AllValues(int property) {
    const size_t n = Property(property).Values.size();
    return static_cast<PropertyMask>((uint64_t{1} << n) - 1);
  }

  // Species 32 with everything: its sheet wraps every kind of list, passes
  // line 60 in the properties and starts the applications on a page of their own.
  static SpeciesRec FullSpecies() {
    SpeciesRec s;
    std::memset(&s, 0, sizeof s);
    s.Number = 32;
    s.TradeName = "Azob\x82";
    for (int c = 1; c <= 11; ++c) AddToCountrySet(s.GrowthAreas, c);
    for (int p = 1; p <= PropertyCount; ++p) s.Properties[p - 1] = AllValues(p);
    for (int g = 1; g <= ApplicationGroupCount; ++g)
      s.Applications[g - 1] = static_cast<PropertyMask>((1u << ApplicationGroup(g).Items.size()) - 1);
    return s;
  }

  static void AddFullSpeciesLinks() {
    AddLink(32, LinkOtherName, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    AddLink(32, LinkOtherName, 2, {5, 6});
    AddLink(32, LinkOtherName, 3, {7});
    AddLink(32, LinkOtherName, 4, {});
    AddLink(32, LinkOtherName, 77, {1});  // a name that is gone prints nothing
    for (int name = 5; name <= 10; ++name) AddLink(32, LinkOtherName, name, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    AddLink(32, LinkBotanical, 3);
    AddLink(32, LinkBotanical, 4);
    AddLink(32, LinkBotanical, 5);
    AddLink(32, LinkBotanical, 6);
    AddLink(33, LinkOtherName, 1, {1});  // another species' name stays off the sheet
  }
};

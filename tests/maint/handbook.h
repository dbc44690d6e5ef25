#pragma once
// The maintenance scenarios: a small handbook in the scenario's directory,
// the keys that reach the three commands, and after every run the check of
// the database tool on the files the program left.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/check.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "support/scenario.h"
#include "platform/fatal_error.h"
#include "ui/keyboard.h"
#include "text/textutil.h"

// Opens the wood tables in the current directory for the duration of fn.
inline void With_Database(const std::function<void()>& fn) {
  InitEngine();
  Error_Exit = [] {};
  OpenAllTables([] {});
  fn();
  CloseAllTables();
}

inline void Add_Country(int16_t number, const std::string& name) {
  Country = CountryRec{};
  Country.Number = number;
  Country.Name = name;
  TableAdd(Landen);
}

inline void Add_Family(int16_t number, const std::string& name) {
  Family = FamilyRec{};
  Family.Number = number;
  Family.Name = name;
  TableAdd(Familie);
}

inline void Add_Botanical(int16_t number, const std::string& name, int16_t family) {
  Botanical = BotanicalRec{};
  Botanical.Number = number;
  Botanical.Name = name;
  Botanical.FamilyNumber = family;
  TableAdd(Botanie);
}

inline void Add_Other_Name(int16_t number, const std::string& name) {
  OtherName = OtherNameRec{};
  OtherName.Number = number;
  OtherName.Name = name;
  TableAdd(Synoniem);
}

// The buffer as species `number` with its growth areas, everything else zero.
inline void Fill_Species(int32_t number, const std::string& name, const std::vector<int>& areas) {
  std::memset(&Species, 0, sizeof Species);
  Species.Number = number;
  Species.TradeName = name;
  CountrySet set{};
  for (int n : areas) AddToCountrySet(set, n);
  Species.GrowthAreas = set;
}

inline void Add_Species(int32_t number, const std::string& name, const std::vector<int>& areas = {}) {
  Fill_Species(number, name, areas);
  TableAdd(houtnaam);
}

inline void Add_Link(int32_t species, int kind, int16_t name, std::initializer_list<int> countries = {}) {
  NameLink = NameLinkRec{};
  NameLink.SpeciesNumber = species;
  NameLink.Kind = static_cast<uint8_t>(kind);
  NameLink.NameNumber = name;
  CountrySet set{};
  for (int n : countries) AddToCountrySet(set, n);
  NameLink.Countries = set;
  TableAdd(houtland);
}

// The links of a species as "kind:name" texts, in key order.
inline std::vector<std::string> Links_Of(int32_t species) {
  std::vector<std::string> links;
  for (TableFirst(houtland, 1); Found; TableNext(houtland, 1))
    if (NameLink.SpeciesNumber == species)
      links.push_back(std::to_string(NameLink.Kind) + ":" + std::to_string(NameLink.NameNumber));
  return links;
}

// Reads species n into the buffer; false when there is none.
inline bool Read_Species(int32_t n) {
  TableSearch(houtnaam, 2, NumStr(n, 5));
  return Found;
}

// Countries 1..9, Albanie .. Italie: their name order is their number order.
inline void Add_Nine_Countries() {
  const char* countries[] = {"Albanie", "Belgie", "Canada", "Duitsland", "Engeland",
                             "Frankrijk", "Gabon", "Ghana", "Italie"};
  for (int i = 0; i < 9; ++i) Add_Country(static_cast<int16_t>(i + 1), countries[i]);
}

// The nine countries, families, botanical names, other names; species 1, 2 and 4.
inline void Make_Handbook() {
  With_Database([] {
    Add_Nine_Countries();
    Add_Family(1, "Fagaceae");
    Add_Family(2, "Meliaceae");
    Add_Botanical(1, "Quercus robur", 1);
    Add_Botanical(2, "Khaya ivorensis", 2);
    Add_Other_Name(1, "Chene");
    Add_Other_Name(2, "Eiche");
    Add_Other_Name(3, "Mahonie");
    Add_Species(1, "Eiken", {4, 6});
    Add_Species(2, "Mahonie");
    Add_Species(4, "Azobe");
  });
}

inline std::string Database_Problems(const std::filesystem::path& dir) {
  std::ostringstream out, err;
  if (Check_Database(dir.string(), out, err) == 0) return "";
  return out.str() + err.str();
}

// A scenario in maintenance mode on the small handbook.
class Maintenance : public ::testing::Test {
 protected:
  void SetUp() override { Make_Handbook(); }

  // From the title window to the chosen command.
  Scenario& NewSpecies() { return s.Key(key::Enter).Keys({key::End, key::Up, key::Up, key::Enter}); }
  Scenario& ModifySpecies() { return s.Key(key::Enter).Type("W"); }
  Scenario& DeleteSpecies() { return s.Key(key::Enter).Type("V"); }
  // The form of the species last in number order.
  Scenario& ModifyLastSpecies() { return ModifySpecies().Keys({key::End, key::Enter}); }

  // Ends the program from the main menu; the database is then checked.
  void Finish() {
    s.Type("S");
    ASSERT_EQ(s.Run({"INVOEREN"}), 0);
    EXPECT_EQ(Database_Problems(s.Dir()), "");
  }
  // F10 ends the form, J stores the species, Esc leaves the command; then as Finish.
  void StoreAndFinish() {
    s.Key(key::F10).Type("J").Key(key::Esc);
    Finish();
  }
  // Esc and J break the form off, Esc leaves the command, S the program:
  // the run's exit code, for scenarios whose database is damaged on purpose.
  int BreakOffAndRun() {
    s.Key(key::Esc).Type("J").Key(key::Esc).Type("S");
    return s.Run({"INVOEREN"});
  }

  // The last tone the program sounded was at hz (the refusal beeps differ).
  void ExpectLastTone(int hz) {
    ASSERT_FALSE(s.Backend().Tones().empty());
    EXPECT_EQ(s.Backend().Tones().back().frequencyHz, hz);
  }

  Scenario s;
};

// Colours of the built-in scheme.
constexpr uint8_t Edit_Attr = 0x70;
constexpr uint8_t Field_Attr = 0x0F;
constexpr char Fill = '\xFA';

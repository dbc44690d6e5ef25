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
inline void WithDatabase(const std::function<void()>& fn) {
  InitEngine();
  Error_Exit = [] {};
  OpenAllTables([] {});
  fn();
  CloseAllTables();
}

inline void AddCountry(int16_t number, const std::string& name) {
  Country = CountryRec{};
  Country.Number = number;
  Country.Name = name;
  TableAdd(Landen);
}

inline void AddFamily(int16_t number, const std::string& name) {
  Family = FamilyRec{};
  Family.Number = number;
  Family.Name = name;
  TableAdd(Familie);
}

inline void AddBotanical(int16_t number, const std::string& name, int16_t family) {
  Botanical = BotanicalRec{};
  Botanical.Number = number;
  Botanical.Name = name;
  Botanical.FamilyNumber = family;
  TableAdd(Botanie);
}

inline void AddOtherName(int16_t number, const std::string& name) {
  OtherName = OtherNameRec{};
  OtherName.Number = number;
  OtherName.Name = name;
  TableAdd(Synoniem);
}

// The buffer as species `number` with its growth areas, everything else zero.
inline void FillSpecies(int32_t number, const std::string& name, const std::vector<int>& areas) {
  std::memset(&Species, 0, sizeof Species);
  Species.Number = number;
  Species.TradeName = name;
  CountrySet set{};
  for (int n : areas) AddToCountrySet(set, n);
  Species.GrowthAreas = set;
}

inline void AddSpecies(int32_t number, const std::string& name, const std::vector<int>& areas = {}) {
  FillSpecies(number, name, areas);
  TableAdd(houtnaam);
}

inline void AddLink(int32_t species, int kind, int16_t name, std::initializer_list<int> countries = {}) {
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
inline std::vector<std::string> LinksOf(int32_t species) {
  std::vector<std::string> links;
  for (TableFirst(houtland, 1); Found; TableNext(houtland, 1))
    if (NameLink.SpeciesNumber == species)
      links.push_back(std::to_string(NameLink.Kind) + ":" + std::to_string(NameLink.NameNumber));
  return links;
}

// Reads species n into the buffer; false when there is none.
inline bool ReadSpecies(int32_t n) {
  TableSearch(houtnaam, 2, NumStr(n, 5));
  return Found;
}

// Countries 1..9, Albanie .. Italie: their name order is their number order.
inline void AddNineCountries() {
  const char* countries[] = {"Albanie", "Belgie", "Canada", "Duitsland", "Engeland",
                             "Frankrijk", "Gabon", "Ghana", "Italie"};
  for (int i = 0; i < 9; ++i) AddCountry(static_cast<int16_t>(i + 1), countries[i]);
}

// The nine countries, families, botanical names, other names; species 1, 2 and 4.
inline void MakeHandbook() {
  WithDatabase([] {
    AddNineCountries();
    AddFamily(1, "Fagaceae");
    AddFamily(2, "Meliaceae");
    AddBotanical(1, "Quercus robur", 1);
    AddBotanical(2, "Khaya ivorensis", 2);
    AddOtherName(1, "Chene");
    AddOtherName(2, "Eiche");
    AddOtherName(3, "Mahonie");
    AddSpecies(1, "Eiken", {4, 6});
    AddSpecies(2, "Mahonie");
    AddSpecies(4, "Azobe");
  });
}

inline std::string DatabaseProblems(const std::filesystem::path& dir) {
  std::ostringstream out, err;
  if (CheckDatabase(dir.string(), out, err) == 0) return "";
  return out.str() + err.str();
}

// A scenario in maintenance mode on the small handbook.
class Maintenance : public ::testing::Test {
 protected:
  void SetUp() override { MakeHandbook(); }

  // From the title window to the chosen command.
  Scenario& NewSpecies() { return s_.Key(key::Enter).Keys({key::End, key::Up, key::Up, key::Enter}); }
  Scenario& ModifySpecies() { return s_.Key(key::Enter).Type("W"); }
  Scenario& DeleteSpecies() { return s_.Key(key::Enter).Type("V"); }
  // The form of the species last in number order.
  Scenario& ModifyLastSpecies() { return ModifySpecies().Keys({key::End, key::Enter}); }

  // Ends the program from the main menu; the database is then checked.
  void Finish() {
    s_.Type("S");
    ASSERT_EQ(s_.Run({"INVOEREN"}), 0);
    EXPECT_EQ(DatabaseProblems(s_.Dir()), "");
  }
  // F10 ends the form, J stores the species, Esc leaves the command; then as Finish.
  void StoreAndFinish() {
    s_.Key(key::F10).Type("J").Key(key::Esc);
    Finish();
  }
  // Esc and J break the form off, Esc leaves the command, S the program:
  // the run's exit code, for scenarios whose database is damaged on purpose.
  int BreakOffAndRun() {
    s_.Key(key::Esc).Type("J").Key(key::Esc).Type("S");
    return s_.Run({"INVOEREN"});
  }

  // The last tone the program sounded was at hz (the refusal beeps differ).
  void ExpectLastTone(int hz) {
    ASSERT_FALSE(s_.Backend().Tones().empty());
    EXPECT_EQ(s_.Backend().Tones().back().FrequencyHz, hz);
  }

  Scenario s_;
};

// Colours of the built-in scheme.
constexpr uint8_t EditAttr = 0x70;
constexpr uint8_t FieldAttr = 0x0F;
constexpr char Fill = '\xFA';

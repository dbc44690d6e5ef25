#pragma once
// The names of one species, without any screen: its growth areas (the
// CountrySet in its record) and its name links in houtland, each an other
// name (with the countries where it is used) or a botanical name (with its
// family). The species is always the one in the buffer of houtnaam
// (Species); its Number selects the links. The current link is the record in
// the buffer of houtland (NameLink), and Found tells each result.
//
// Everything here moves the positions of the tables it reads (houtland,
// Synoniem, Botanie, Landen, Familie); callers that keep a table position
// across these calls search it again.
#include <cstdint>
#include <string>
#include <vector>

#include "db/records.h"

// A country of a list, kept by its number: two countries whose names agree
// in their first 20 characters stay apart.
struct CountryEntry {
  int16_t Number = 0;
  std::string Name;
};

// At most this many countries may be added in the editor; a stored set with
// more is shown and stored again whole.
constexpr int MaxCountryEntries = 31;
constexpr int CountryLineWidth = 25;

// The growth areas as a list, in the order read (country-number order) or added.
extern std::vector<CountryEntry> CountryNames;

// CountryNames := the countries of Species.GrowthAreas found in Landen, in
// number order; afterwards Landen stands on its first country in name order.
void BuildCountryList();
// Species.GrowthAreas := the countries of CountryNames (numbers 1..155).
void StoreCountryList();

// The key of a link of the species: NumStr(Number, 5) + kind digit, followed
// by NumStr(name number, 5) when nameNumber is not negative.
std::string SpeciesLinkKey(int32_t species, int kind, int name_number = -1);

// The first link of the kind of the species in the buffer; Found.
void FirstNameLink(int kind);
// Step the current link to the next or previous link of the same species and
// kind; Found tells whether there was one; if not, the current link stays.
void NextNameLink(int kind);
void PrevNameLink(int kind);
// Links the name in the buffer of Synoniem (kind 1) or Botanie (kind 2) to
// the species, unless that link exists.
void AddNameLink(int kind);

// The other name (kind 1) or botanical name (kind 2) of the current link into
// its table's buffer; Found.
void FindLinkedName(int kind);
// The family of the botanical name in the buffer into Family's buffer; Found.
void FindFamilyOfBotanical();

// Sets the Selected mark of every country of the current link's Countries
// (and stores it); Landen then stands on its first country in name order.
void MarkLinkCountries();
// Countries := the marked countries; every mark is cleared and every country
// stored. The current link is not written.
CountrySet CollectMarkedCountries();

// Removes every link of the species number (both kinds).
void DeleteSpeciesLinks(int32_t species);
// Gives every link of species `from` to species `to`, keeping kind, name and
// countries. Nothing happens when the numbers are equal.
void MoveSpeciesLinks(int32_t from, int32_t to);

// Readers for screens and reports of other subsystems (the data sheet): the
// names of the species in the buffer, read only, nothing is written.
std::vector<std::string> GrowthAreaNames();  // country-number order
struct OtherNameEntry {
  std::string Name;
  std::vector<std::string> Countries;  // in name order
};
std::vector<OtherNameEntry> SpeciesOtherNames();  // in name-number order; missing names skipped
struct BotanicalEntry {
  std::string Name;
  std::string Family;  // empty when no family is found
  bool HasFamily = false;
};
std::vector<BotanicalEntry> SpeciesBotanicalNames();  // in name-number order; missing names skipped

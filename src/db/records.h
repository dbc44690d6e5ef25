#pragma once
// Record layouts of the wood database. These structs are the byte images of
// the records in the data files, so they are packed and every size and offset
// is checked below; integers are little-endian, as on the machines that made
// the files.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "record layouts are little-endian images of the data files");

#pragma pack(push, 1)

// A stored text of at most N characters: a length byte and N character bytes.
// Bytes after the length are not significant; a length above N (a damaged or
// foreign file) is read as N.
template <int N>
struct PString {
  uint8_t Length;
  char Chars[N];

  std::string Str() const { return std::string(Chars, std::min<int>(Length, N)); }
  // Cuts to N; the unused bytes are zeroed so that files stay reproducible.
  void Set(const std::string& s) {
    const size_t n = std::min<size_t>(s.size(), N);
    Length = static_cast<uint8_t>(n);
    std::fill(Chars, Chars + N, '\0');
    std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), Chars);
  }
  PString& operator=(const std::string& s) {
    Set(s);
    return *this;
  }
};

// Value k of a property, or item k of an application group, is bit k - 1.
using PropertyMask = uint32_t;

// Countries 1..155: country n is bit (n - 1) mod 31 of Masks[(n - 1) div 31];
// bit 31 of every mask stays unused.
struct CountrySet {
  uint32_t Masks[5];
};

struct SpeciesRec {
  int32_t DeletedLink;
  int32_t Number;
  uint8_t Selected;
  PString<30> TradeName;
  PropertyMask Properties[30];    // property i at Properties[i - 1]
  PropertyMask Applications[10];  // application group g at Applications[g - 1]
  CountrySet GrowthAreas;
};

enum : uint8_t { LinkOtherName = 1, LinkBotanical = 2 };

struct NameLinkRec {
  int32_t DeletedLink;
  uint8_t Kind;  // LinkOtherName or LinkBotanical
  int32_t SpeciesNumber;
  int16_t NameNumber;
  CountrySet Countries;  // kind 1 only; all zero for kind 2
};

struct OtherNameRec {
  int32_t DeletedLink;
  int16_t Number;
  PString<31> Name;
};

struct BotanicalRec {
  int32_t DeletedLink;
  int16_t Number;
  PString<30> Name;
  int16_t FamilyNumber;
};

// Selected and Number lie in the other order than in FamilyRec.
struct CountryRec {
  int32_t DeletedLink;
  uint8_t Selected;
  int16_t Number;
  PString<25> Name;
};

struct FamilyRec {
  int32_t DeletedLink;
  int16_t Number;
  uint8_t Selected;
  PString<20> Name;
};

// One set of selection criteria: a species pattern and the name countries.
struct CriteriaSet {
  SpeciesRec Pattern;
  CountrySet NameCountries;
};

#pragma pack(pop)

static_assert(sizeof(PString<30>) == 31 && sizeof(PString<25>) == 26);
static_assert(sizeof(CountrySet) == 20);

static_assert(sizeof(SpeciesRec) == 220);
static_assert(offsetof(SpeciesRec, DeletedLink) == 0);
static_assert(offsetof(SpeciesRec, Number) == 4);
static_assert(offsetof(SpeciesRec, Selected) == 8);
static_assert(offsetof(SpeciesRec, TradeName) == 9);
static_assert(offsetof(SpeciesRec, Properties) == 40);
static_assert(offsetof(SpeciesRec, Applications) == 160);
static_assert(offsetof(SpeciesRec, GrowthAreas) == 200);

static_assert(sizeof(NameLinkRec) == 31);
static_assert(offsetof(NameLinkRec, DeletedLink) == 0);
static_assert(offsetof(NameLinkRec, Kind) == 4);
static_assert(offsetof(NameLinkRec, SpeciesNumber) == 5);
static_assert(offsetof(NameLinkRec, NameNumber) == 9);
static_assert(offsetof(NameLinkRec, Countries) == 11);

static_assert(sizeof(OtherNameRec) == 38);
static_assert(offsetof(OtherNameRec, DeletedLink) == 0);
static_assert(offsetof(OtherNameRec, Number) == 4);
static_assert(offsetof(OtherNameRec, Name) == 6);

static_assert(sizeof(BotanicalRec) == 39);
static_assert(offsetof(BotanicalRec, DeletedLink) == 0);
static_assert(offsetof(BotanicalRec, Number) == 4);
static_assert(offsetof(BotanicalRec, Name) == 6);
static_assert(offsetof(BotanicalRec, FamilyNumber) == 37);

static_assert(sizeof(CountryRec) == 33);
static_assert(offsetof(CountryRec, DeletedLink) == 0);
static_assert(offsetof(CountryRec, Selected) == 4);
static_assert(offsetof(CountryRec, Number) == 5);
static_assert(offsetof(CountryRec, Name) == 7);

static_assert(sizeof(FamilyRec) == 28);
static_assert(offsetof(FamilyRec, DeletedLink) == 0);
static_assert(offsetof(FamilyRec, Number) == 4);
static_assert(offsetof(FamilyRec, Selected) == 6);
static_assert(offsetof(FamilyRec, Name) == 7);

static_assert(sizeof(CriteriaSet) == 240);
static_assert(offsetof(CriteriaSet, NameCountries) == 220);

// Countries outside 1..155 are never members and cannot be added.
bool InCountrySet(const CountrySet& set, int country);
void AddToCountrySet(CountrySet& set, int country);
void RemoveFromCountrySet(CountrySet& set, int country);
bool CountrySetEmpty(const CountrySet& set);

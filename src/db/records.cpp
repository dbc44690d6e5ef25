#include "db/records.h"

#include <cstring>

namespace {
constexpr int MaxCountry = 155;
constexpr int CountriesPerMask = 31;

bool holdable(int country) { return country >= 1 && country <= MaxCountry; }
uint32_t bit(int country) { return uint32_t{1} << ((country - 1) % CountriesPerMask); }
int mask_of(int country) { return (country - 1) / CountriesPerMask; }

// A set inside a packed record need not be aligned: its masks are read and
// written by copying, never through a reference to a 4-byte member.
uint32_t load(const CountrySet& set, int i) {
  uint32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&set) + 4 * i, sizeof v);
  return v;
}
void store(CountrySet& set, int i, uint32_t v) {
  std::memcpy(reinterpret_cast<char*>(&set) + 4 * i, &v, sizeof v);
}
}  // namespace

bool InCountrySet(const CountrySet& set, int country) {
  return holdable(country) && (load(set, mask_of(country)) & bit(country)) != 0;
}

void AddToCountrySet(CountrySet& set, int country) {
  if (holdable(country)) store(set, mask_of(country), load(set, mask_of(country)) | bit(country));
}

void RemoveFromCountrySet(CountrySet& set, int country) {
  if (holdable(country)) store(set, mask_of(country), load(set, mask_of(country)) & ~bit(country));
}

bool CountrySetEmpty(const CountrySet& set) {
  for (int i = 0; i < 5; ++i)
    if (load(set, i) != 0) return false;
  return true;
}

#include "db/records.h"

namespace {
constexpr int MaxCountry = 155;
constexpr int CountriesPerMask = 31;

bool Holdable(int country) { return country >= 1 && country <= MaxCountry; }
uint32_t Bit(int country) { return uint32_t{1} << ((country - 1) % CountriesPerMask); }
int MaskOf(int country) { return (country - 1) / CountriesPerMask; }
}  // namespace

bool InCountrySet(const CountrySet& set, int country) {
  return Holdable(country) && (set.Masks[MaskOf(country)] & Bit(country)) != 0;
}

void AddToCountrySet(CountrySet& set, int country) {
  if (Holdable(country)) set.Masks[MaskOf(country)] |= Bit(country);
}

void RemoveFromCountrySet(CountrySet& set, int country) {
  if (Holdable(country)) set.Masks[MaskOf(country)] &= ~Bit(country);
}

bool CountrySetEmpty(const CountrySet& set) {
  for (uint32_t m : set.Masks)
    if (m != 0) return false;
  return true;
}

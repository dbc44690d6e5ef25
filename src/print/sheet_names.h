#pragma once
// What the data sheet reads of a species' names, through the table layer:
// the growth areas, the countries of an other name, and the name links of
// one kind. Each procedure leaves the tables it reads on other records.
#include <cstdint>
#include <functional>
#include <string>

#include "db/records.h"

// The names of the countries of the set in country-number order (a number
// without a country record is passed over).
void ForEachCountryByNumber(const CountrySet& set, const std::function<void(const std::string&)>& each);
// The same in name order.
void ForEachCountryByName(const CountrySet& set, const std::function<void(const std::string&)>& each);
// Every name link of the species of this kind, in key order, with the link
// in the link table's buffer (NameLink) while `each` runs.
void ForEachNameLink(int32_t species, uint8_t kind, const std::function<void()>& each);

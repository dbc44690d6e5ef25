#include "print/sheet_names.h"

#include "db/tables.h"
#include "ui/textutil.h"

namespace {
constexpr int Max_Country = 155;
}

void ForEachCountryByNumber(const CountrySet& set, const std::function<void(const std::string&)>& each) {
  for (int n = 1; n <= Max_Country; ++n) {
    if (!InCountrySet(set, n)) continue;
    TableSearch(Landen, 2, NumStr(n, 3));
    if (Found) each(Country.Name.Str());
  }
}

void ForEachCountryByName(const CountrySet& set, const std::function<void(const std::string&)>& each) {
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1))
    if (InCountrySet(set, Country.Number)) each(Country.Name.Str());
}

// The prefix keeps the steps within the species and kind; it is cleared on
// every way out, as other users of the link table step without one.
void ForEachNameLink(int32_t species, uint8_t kind, const std::function<void()>& each) {
  struct PrefixGuard {
    ~PrefixGuard() { houtland.KeyPrefix.clear(); }
  } guard;
  houtland.KeyPrefix = NumStr(species, 5) + NumStr(kind, 1);
  for (TableSearch(houtland, 1, houtland.KeyPrefix); Found; TableNext(houtland, 1)) each();
}

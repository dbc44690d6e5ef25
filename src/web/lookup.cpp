/*
 * Answers the pages' questions by walking the engine's tables. TableFirst, TableNext and
 * TableSearch leave their result in the global Found and in the table's global record, so fields
 * are copied out before the next call on that table, and the database must be open. FindByName
 * ranks the trade names itself, has add_linked append the other and botanical names, and then
 * sorts, removes duplicates and cuts off.
 */
#include "web/lookup.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "cli/cites.h"
#include "cli/regions.h"
#include "cli/text.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/cp437.h"
#include "text/textutil.h"

namespace {

std::string utf8_of(const std::string& cp437) { return Cp437_To_Utf8(TrimRight(cp437)); }

// 0 equal, 1 begins with, 2 contains, -1 no match (both folded).
int fit_of(const std::string& folded, const std::string& typed) {
  // With "eik" typed, "eik" gives 0, "eiken" 1 and "moseik" 2. An empty text would begin every
  // name, which is why FindByName turns it away first.
  if (folded == typed) return 0;
  if (folded.compare(0, typed.size(), typed) == 0) return 1;
  return folded.find(typed) != std::string::npos ? 2 : -1;
}

// A hit with its sort keys, so that a name is not folded again at each comparison.
struct Ranked {
  int Fit;
  std::string Folded;
  NameHit Hit;
};

// Other names (kind 1) or botanical names (kind 2) that fit, by name number.
std::map<int16_t, std::pair<int, std::string>> fitting_names(int kind, const std::string& typed) {
  std::map<int16_t, std::pair<int, std::string>> fits;
  DbTable& table = kind == LinkOtherName ? Synoniem : Botanie;
  for (TableFirst(table, 1); Found; TableNext(table, 1)) {
    const std::string name = utf8_of(kind == LinkOtherName ? OtherName.Name.Str() : Botanical.Name.Str());
    const int16_t number = kind == LinkOtherName ? OtherName.Number : Botanical.Number;
    if (const int fit = fit_of(Fold(name), typed); fit >= 0) fits[number] = {fit, name};
  }
  return fits;
}

// One pass over the links serves all fitting names of both kinds, and a species is searched only
// for a link that hit. A name linked to three species gives three entries.
void add_linked(const std::string& typed, std::vector<Ranked>& ranked) {
  const auto others = fitting_names(LinkOtherName, typed), botanicals = fitting_names(LinkBotanical, typed);
  if (others.empty() && botanicals.empty()) return;
  std::vector<std::tuple<int32_t, int, std::string, int>> links;  // species, fit, name, kind
  for (TableFirst(houtland, 1); Found; TableNext(houtland, 1)) {
    // Copies: the packed record's fields may not be bound to references.
    const int kind = NameLink.Kind;
    const int16_t name = NameLink.NameNumber;
    const int32_t species = NameLink.SpeciesNumber;
    const auto& fits = kind == LinkOtherName ? others : botanicals;
    if (const auto f = fits.find(name); f != fits.end())
      links.emplace_back(species, f->second.first, f->second.second, kind);
  }
  for (const auto& [species, fit, name, kind] : links) {
    TableSearch(houtnaam, 2, NumStr(species, 5));
    // Found alone is not enough: the number is compared as well, so a link whose species is not in
    // the table is dropped.
    if (!Found || Species.Number != species) continue;
    ranked.push_back(
        {fit,
         Fold(name),
         {species, utf8_of(Species.TradeName.Str()), name, kind == LinkOtherName ? "andere naam" : "botanische naam"}});
  }
}

}  // namespace

std::vector<NameHit> FindByName(const std::string& typed, size_t limit) {
  const std::string t = Fold(typed);
  if (t.empty()) return {};
  std::vector<Ranked> ranked;
  for (TableFirst(houtnaam, 1); Found; TableNext(houtnaam, 1)) {
    const std::string name = utf8_of(Species.TradeName.Str());
    std::string folded = Fold(name);
    if (const int fit = fit_of(folded, t); fit >= 0)
      ranked.push_back({fit, std::move(folded), {Species.Number, name, name, "handelsnaam"}});
  }
  add_linked(t, ranked);
  // Stable, so that entries equal in all three keys keep their order of adding: the trade name
  // comes before the linked names, and the loop below keeps the first of two equal names.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return std::tie(a.Fit, a.Folded, a.Hit.Number) < std::tie(b.Fit, b.Folded, b.Hit.Number);
  });
  std::vector<NameHit> hits;
  std::set<std::pair<int32_t, std::string>> seen;
  for (const Ranked& r : ranked) {
    // Tested before adding, so a limit of 0 gives no hits. Duplicates are compared on the unfolded
    // name: spellings that differ only in case or accents both stay.
    if (hits.size() == limit) break;
    if (seen.insert({r.Hit.Number, r.Hit.Name}).second) hits.push_back(r.Hit);
  }
  return hits;
}

std::vector<CountryGroup> CountryGroups(const HandbookExtras& extras) {
  std::vector<CountryGroup> groups;
  if (extras.Regions)
    for (const std::string& region : WorldRegions()) groups.push_back({region, {}});
  // Takes the countries whose region matches no group. Without region data there are no groups at
  // all, so every country lands here and the result is one list.
  CountryGroup none;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1)) {
    const CountryChoice c{Country.Number, utf8_of(Country.Name.Str())};
    const std::string region = extras.Regions ? extras.Regions->RegionOf(c.Name) : "";
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const CountryGroup& g) { return g.Region == region; });
    (group == groups.end() ? none : *group).Countries.push_back(c);
  }
  // Only now is it known which regions have countries in this database; the countries without a
  // region are added after this, so they come last.
  std::erase_if(groups, [](const CountryGroup& g) { return g.Countries.empty(); });
  if (!none.Countries.empty()) groups.push_back(none);
  return groups;
}

std::optional<std::string> CitesLine(const SpeciesView& species, const HandbookExtras& extras) {
  const std::optional<CitesStatus> status = CitesOf(species, extras);
  if (!status) return std::nullopt;
  return CitesText(*status);
}

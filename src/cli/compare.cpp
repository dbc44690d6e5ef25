/*
 * Builds the side-by-side table of species. Each aspect is a row holding one list of texts per
 * species, in the same order as the species columns. RunCompare drops repeated species, has the
 * aspects gathered, and then leaves out the empty rows and marks the differing ones. Text from the
 * tables is turned from code page 437 into UTF-8 on the way.
 */
#include "cli/compare.h"

#include <algorithm>

#include "db/catalogue.h"
#include "platform/cp437.h"
#include "text/textutil.h"

namespace {

using Texts = std::vector<std::string>;

Texts utf8(const Texts& cp437) {
  Texts out;
  for (const std::string& s : cp437) out.push_back(Cp437_To_Utf8(TrimRight(s)));
  return out;
}

Texts other_names(const SpeciesView& v) {
  Texts out;
  for (const OtherNameEntry& n : v.OtherNames) {
    std::string s = TrimRight(n.Name);
    // The separator is chosen by position: two countries give "name (A, B)", and without countries
    // no bracket is opened or closed.
    for (size_t i = 0; i < n.Countries.size(); ++i) s += (i ? ", " : " (") + TrimRight(n.Countries[i]);
    out.push_back(n.Countries.empty() ? s : s + ")");
  }
  return utf8(out);
}

Texts botanical_names(const SpeciesView& v) {
  Texts out;
  for (const BotanicalEntry& b : v.Botanicals)
    out.push_back(b.HasFamily ? TrimRight(b.Name) + " (" + TrimRight(b.Family) + ")" : TrimRight(b.Name));
  return utf8(out);
}

// One row per aspect: what each species has there.
struct Aspect {
  std::string Name;
  std::vector<Texts> Values;
};

std::vector<Aspect> aspects(const std::vector<SpeciesView>& species, const HandbookExtras& extras) {
  std::vector<Aspect> rows;
  // Calls the function once per species, so Values[k] belongs to species k; the order of the add
  // calls is the order of the rows.
  auto add = [&](const std::string& name, auto values_of) {
    Aspect a{name, {}};
    for (const SpeciesView& v : species) a.Values.push_back(values_of(v));
    rows.push_back(std::move(a));
  };
  add("Handelsnaam", [](const SpeciesView& v) { return Texts{Cp437_To_Utf8(v.TradeName)}; });
  add("Groeigebieden", [](const SpeciesView& v) { return utf8(v.GrowthAreas); });
  add("Namenregister", other_names);
  add("Botanische namen", botanical_names);
  if (extras.Cites) add("CITES", [&extras](const SpeciesView& v) { return Texts{CitesText(*CitesOf(v, extras))}; });
  for (int i = 1; i <= PropertyCount; ++i)
    add(PropertyName(i), [i](const SpeciesView& v) { return ValueTexts(i, v.Record.Properties[i - 1]); });
  for (int g = 1; g <= ApplicationGroupCount; ++g)
    add(std::string(ApplicationGroup(g).Heading),
        [g](const SpeciesView& v) { return ItemTexts(g, v.Record.Applications[g - 1]); });
  return rows;
}

}  // namespace

OutputTable RunCompare(const std::vector<SpeciesView>& named, const HandbookExtras& extras) {
  std::vector<SpeciesView> species;
  // Keeps the first mention of each number: 12, 7, 12 becomes 12, 7.
  for (const SpeciesView& v : named)
    if (std::none_of(species.begin(), species.end(), [&v](const SpeciesView& s) { return s.Number == v.Number; }))
      species.push_back(v);
  OutputTable t;
  t.Columns = {{"", "verschilt", 0, true}, {"Kenmerk", "kenmerk"}};
  for (const SpeciesView& v : species)
    t.Columns.push_back({std::to_string(v.Number) + " " + Cp437_To_Utf8(v.TradeName), std::to_string(v.Number), 30});
  for (Aspect& a : aspects(species, extras)) {
    const bool anything = std::any_of(a.Values.begin(), a.Values.end(), [](const Texts& v) { return !v.empty(); });
    if (!anything) continue;
    // Comparing with the first species is enough, since lists that all equal it equal each other.
    // An empty list differs from a filled one, and so does another order of the same texts.
    const bool differs = std::any_of(a.Values.begin(), a.Values.end(), [&a](const Texts& v) { return v != a.Values[0]; });
    std::vector<OutputCell> row{differs, a.Name};
    // The texts are moved out, so this must come after both tests above. The cells follow the
    // columns: mark, aspect, then the species.
    for (Texts& v : a.Values) row.emplace_back(std::move(v));
    t.Rows.push_back(std::move(row));
  }
  return t;
}

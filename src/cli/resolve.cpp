#include "cli/resolve.h"

#include <algorithm>
#include <vector>

#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/cp437.h"
#include "cli/species.h"
#include "cli/text.h"
#include "text/textutil.h"

namespace {

struct Known {
  std::string Text;  // UTF-8, as it is shown
  int Number;
};

[[noreturn]] void fail(int code, const std::string& message) { throw CliFailure{code, message}; }

std::string quote_utf8(const std::string& s) { return "\"" + s + "\""; }

// The one known text whose folded form equals the typed one; else a failure
// naming the nearest.
int find_known(const std::string& typed, const std::vector<Known>& known, const std::string& what) {
  const std::string t = Fold(typed);
  for (const Known& k : known)
    if (Fold(k.Text) == t) return k.Number;
  std::vector<std::string> texts;
  for (const Known& k : known) texts.push_back(k.Text);
  std::string message = what + " " + quote_utf8(typed) + " is onbekend";
  if (const int n = Nearest(typed, texts); n >= 0) message += "; bedoeld is misschien " + quote_utf8(texts[n]);
  fail(ExitUsage, message);
}

bool all_digits(const std::string& s) {
  return !s.empty() && s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct SpeciesName {
  int32_t Number;
  std::string Name;  // UTF-8
  // Where the trade-name index has the species: its key, then its record.
  std::string Key;
  int32_t Record;
};

// In trade-name index order; read in file order, which takes the records in
// long runs where the index order would jump through the whole file.
std::vector<SpeciesName> all_species() {
  std::vector<SpeciesName> all;
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0))
    all.push_back({Species.Number, Cp437_To_Utf8(TrimRight(Species.TradeName.Str())), SpeciesNameKey(Species),
                   houtnaam.CurrentRecord});
  std::sort(all.begin(), all.end(), [](const SpeciesName& a, const SpeciesName& b) {
    return a.Key != b.Key ? a.Key < b.Key : a.Record < b.Record;
  });
  return all;
}

void load_species(int32_t number) {
  TableSearch(houtnaam, 2, NumStr(number, 5));
  if (!Found || Species.Number != number) fail(ExitNothingFound, "geen houtsoort met nummer " + std::to_string(number));
}

std::string listing(const std::vector<SpeciesName>& species) {
  std::string s;
  for (size_t i = 0; i < species.size(); ++i) {
    if (i == 10) return s + "; ...";
    s += (i ? "; " : "") + std::to_string(species[i].Number) + " " + species[i].Name;
  }
  return s;
}

}  // namespace

std::string Quoted(const std::string& cp437) { return quote_utf8(Cp437_To_Utf8(cp437)); }

void FindSpecies(const std::string& typed) {
  if (all_digits(typed)) return load_species(std::stoi(typed));
  const std::string t = Fold(typed);
  if (t.empty()) fail(ExitUsage, "geen houtsoort genoemd");
  const std::vector<SpeciesName> all = all_species();
  std::vector<SpeciesName> equal, begins;
  for (const SpeciesName& s : all) {
    const std::string f = Fold(s.Name);
    if (f == t) equal.push_back(s);
    if (f.compare(0, t.size(), t) == 0) begins.push_back(s);
  }
  const std::vector<SpeciesName>& fits = equal.empty() ? begins : equal;
  if (fits.size() == 1) return load_species(fits[0].Number);
  if (fits.size() > 1)
    fail(ExitUsage, "houtsoort " + quote_utf8(typed) + " is niet eenduidig: " + listing(fits) +
                        "; noem het nummer of de hele naam");
  std::vector<std::string> names;
  for (const SpeciesName& s : all) names.push_back(s.Name);
  std::string message = "houtsoort " + quote_utf8(typed) + " is onbekend";
  if (const int n = Nearest(typed, names); n >= 0)
    message += "; bedoeld is misschien " + quote_utf8(names[n]) + " (nummer " + std::to_string(all[n].Number) + ")";
  fail(ExitNothingFound, message);
}

int FindProperty(const std::string& typed) {
  std::vector<Known> known;
  for (int i = 1; i <= PropertyCount; ++i) known.push_back({PropertyName(i), i});
  // The screens' labels too, where they differ ("Spijkeren,schroeven", "Lengte takvrijestam").
  for (int i = 1; i <= PropertyCount; ++i) {
    std::string label(Property(i).Label);
    label = TrimRight(label.substr(0, label.size() - 1));
    if (label.find_first_not_of(' ') == 0 && label.find(':') == std::string::npos && Fold(label) != Fold(PropertyName(i)))
      known.push_back({label, i});
  }
  return find_known(typed, known, "eigenschap");
}

PropertyMask FindValues(int property, const std::string& list) {
  std::vector<Known> known;
  for (int k = 1; k <= static_cast<int>(Property(property).Values.size()); ++k)
    known.push_back({TrimRight(PropertyValueText(property, k)), k});
  PropertyMask mask = 0;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string value = list.substr(start, comma - start);
    const int k = find_known(value, known, "waarde van " + PropertyName(property));
    mask |= PropertyMask{1} << (k - 1);
    start = comma + 1;
  }
  return mask;
}

GroupItem FindApplication(const std::string& typed) {
  int only = 0;  // the group named before a colon
  std::string text = typed;
  if (const size_t colon = typed.find(':'); colon != std::string::npos) {
    std::vector<Known> headings;
    for (int g = 1; g <= ApplicationGroupCount; ++g) headings.push_back({std::string(ApplicationGroup(g).Heading), g});
    only = find_known(typed.substr(0, colon), headings, "toepassingsgroep");
    text = typed.substr(colon + 1);
  }
  std::vector<Known> known;  // by box number
  std::vector<GroupItem> fits;
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    if (only != 0 && g != only) continue;
    for (int k = 1; k <= static_cast<int>(ApplicationGroup(g).Items.size()); ++k) {
      known.push_back({ItemText(g, k), ApplicationBox(g, k)});
      // An item on two lines is found by its first line too.
      if (Fold(ItemText(g, k)) == Fold(text) || Fold(ApplicationItemText(g, k)) == Fold(text)) fits.push_back({g, k});
    }
  }
  if (fits.size() == 1) return fits[0];
  if (fits.empty()) return ApplicationOfBox(find_known(text, known, "toepassing"));
  std::string all;
  for (const GroupItem& f : fits)
    all += (all.empty() ? "" : ", ") + quote_utf8(std::string(ApplicationGroup(f.Group).Heading) + ":" + ItemText(f.Group, f.Item));
  fail(ExitUsage, "toepassing " + quote_utf8(text) + " staat in meer groepen; noem er een: " + all);
}

int16_t FindCountry(const std::string& typed) {
  std::vector<Known> known;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1))
    known.push_back({Cp437_To_Utf8(TrimRight(Country.Name.Str())), Country.Number});
  return static_cast<int16_t>(find_known(typed, known, "land"));
}

int16_t FindFamily(const std::string& typed) {
  std::vector<Known> known;
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1))
    known.push_back({Cp437_To_Utf8(TrimRight(Family.Name.Str())), Family.Number});
  return static_cast<int16_t>(find_known(typed, known, "familie"));
}

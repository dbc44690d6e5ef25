/*
 * Turns typed texts into numbers, masks and group items by comparing folded names. Most finders
 * gather the candidates as Known entries and leave the choice to find_known, which tries equality,
 * then a unique beginning, and otherwise throws a CliFailure. FindSpecies and FindApplication
 * choose for themselves, since one species has several names and one item text can stand in
 * several groups. The table lookups work through the shared Found flag and record buffers, so the
 * tables must be open and their current records move.
 */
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

// Several entries may carry the same Number, as when a property is known by its name and by its
// label.
struct Known {
  std::string Text;  // UTF-8, as it is shown
  int Number;
};

// Being noreturn, it lets find_known and FindSpecies end on a call to it without returning a
// value.
[[noreturn]] void fail(int code, const std::string& message) { throw CliFailure{code, message}; }

std::string quote_utf8(const std::string& s) { return "\"" + s + "\""; }

// Shows at most ten texts: with eleven, the first ten are followed by ", ...".
std::string quoted_list(const std::vector<std::string>& texts) {
  std::string s;
  for (size_t i = 0; i < texts.size() && i < 10; ++i) s += (i ? ", " : "") + quote_utf8(texts[i]);
  return texts.size() > 10 ? s + ", ..." : s;
}

// The one known text whose folded form equals the typed one, else the one
// that it begins; else a failure naming the candidates or the nearest.
int find_known(const std::string& typed, const std::vector<Known>& known, const std::string& what) {
  const std::string t = Fold(typed);
  // Equality is tried over the whole list before beginnings, so a name that also begins a longer
  // one can still be chosen.
  for (const Known& k : known)
    if (Fold(k.Text) == t) return k.Number;
  std::vector<std::string> begins;
  std::vector<int> numbers;
  for (const Known& k : known) {
    // An empty text would begin every name, so it is kept out and ends as unknown.
    if (t.empty() || Fold(k.Text).compare(0, t.size(), t) != 0) continue;
    begins.push_back(k.Text);
    // Numbers are counted rather than texts: two names of the same thing that both begin with the
    // typed text are not ambiguous.
    if (std::find(numbers.begin(), numbers.end(), k.Number) == numbers.end()) numbers.push_back(k.Number);
  }
  if (numbers.size() == 1) return numbers[0];
  if (numbers.size() > 1)
    fail(ExitUsage, what + " " + quote_utf8(typed) + " is niet eenduidig: " + quoted_list(begins));
  std::vector<std::string> texts;
  for (const Known& k : known) texts.push_back(k.Text);
  std::string message = what + " " + quote_utf8(typed) + " is onbekend";
  // The index from Nearest is used on texts, which has the order of known; a negative one adds no
  // suggestion.
  if (const int n = Nearest(typed, texts); n >= 0) message += "; bedoeld is misschien " + quote_utf8(texts[n]);
  fail(ExitUsage, message);
}

// Five digits is the width of the number key searched in load_species, and keeps std::stoi within
// range. A longer run of digits is treated as a name.
bool all_digits(const std::string& s) {
  return !s.empty() && s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name of a species: its trade name, an other name or a botanical name.
struct SpeciesName {
  int32_t Number;
  std::string TradeName;  // UTF-8
  std::string Name;       // UTF-8
};

std::string utf8(const std::string& cp437) { return Cp437_To_Utf8(TrimRight(cp437)); }

// Every name of every species, the trade names first.
std::vector<SpeciesName> all_names() {
  std::vector<SpeciesName> names;
  for (TableFirst(houtnaam, 1); Found; TableNext(houtnaam, 1)) {
    const std::string trade = utf8(Species.TradeName.Str());
    names.push_back({Species.Number, trade, trade});
  }
  // The count is fixed before the list grows, so the loop below visits only the trade-name
  // entries. Its searches by number start after the walk over index 1 has ended.
  const size_t species = names.size();
  for (size_t i = 0; i < species; ++i) {
    TableSearch(houtnaam, 2, NumStr(names[i].Number, 5));
    if (!Found) continue;
    const SpeciesView v = ReadSpeciesView();
    // The new entry is built with its own copy of the trade name before push_back can move the
    // vector that names[i] refers to.
    for (const OtherNameEntry& n : v.OtherNames) names.push_back({v.Number, names[i].TradeName, utf8(n.Name)});
    for (const BotanicalEntry& b : v.Botanicals) names.push_back({v.Number, names[i].TradeName, utf8(b.Name)});
  }
  return names;
}

// The species of the names, each once, in the order met.
std::vector<SpeciesName> distinct_species(const std::vector<SpeciesName>& names) {
  // Keeps the first entry met for a number, together with the name it was met by.
  std::vector<SpeciesName> species;
  for (const SpeciesName& n : names)
    if (std::none_of(species.begin(), species.end(), [&n](const SpeciesName& s) { return s.Number == n.Number; }))
      species.push_back(n);
  return species;
}

// Leaves the record in the buffer of houtnaam, on which callers of FindSpecies rely. The number is
// compared as well as Found, so a record with another number is refused.
void load_species(int32_t number) {
  TableSearch(houtnaam, 2, NumStr(number, 5));
  if (!Found || Species.Number != number) fail(ExitNothingFound, "geen houtsoort met nummer " + std::to_string(number));
}

std::string listing(const std::vector<SpeciesName>& species) {
  std::string s;
  for (size_t i = 0; i < species.size(); ++i) {
    if (i == 10) return s + "; ...";
    s += (i ? "; " : "") + std::to_string(species[i].Number) + " " + species[i].TradeName;
  }
  return s;
}

}  // namespace

// Unlike utf8, this does not trim, so trailing blanks show inside the quotes.
std::string Quoted(const std::string& cp437) { return quote_utf8(Cp437_To_Utf8(cp437)); }

// A trade name equal to the typed one wins; then any name equal to it; then
// the names it begins. Fitting several species is ambiguous.
std::string FindSpecies(const std::string& typed) {
  // One to five digits are taken as a number and not tried as a name; "007" looks up species 7.
  if (all_digits(typed)) {
    load_species(std::stoi(typed));
    return "";
  }
  const std::string t = Fold(typed);
  if (t.empty()) fail(ExitUsage, "geen houtsoort genoemd");
  const std::vector<SpeciesName> names = all_names();
  // The lists nest: each entry of trade is also in equal, and each entry of equal is also in
  // begins.
  std::vector<SpeciesName> trade, equal, begins;
  for (const SpeciesName& n : names) {
    const std::string f = Fold(n.Name);
    if (f == t && n.Name == n.TradeName) trade.push_back(n);
    if (f == t) equal.push_back(n);
    if (f.compare(0, t.size(), t) == 0) begins.push_back(n);
  }
  // The narrowest list that holds anything decides. If the typed name is the trade name of species
  // 12 and an other name of species 40, trade holds only 12, so 12 is taken, and 40 is left for
  // the note below.
  std::vector<SpeciesName> fits = distinct_species(!trade.empty() ? trade : !equal.empty() ? equal : begins);
  std::sort(fits.begin(), fits.end(),
            [](const SpeciesName& a, const SpeciesName& b) { return Fold(a.TradeName) < Fold(b.TradeName); });
  if (fits.size() == 1) {
    // Gathering the names moved houtnaam, so the chosen species has to be read again.
    load_species(fits[0].Number);
    // Something remains here only if a trade name decided. Chosen from equal, the single species
    // is the one erased; chosen from begins, equal is empty.
    std::vector<SpeciesName> also = distinct_species(equal);
    std::erase_if(also, [&fits](const SpeciesName& n) { return n.Number == fits[0].Number; });
    if (also.empty()) return "";
    return quote_utf8(typed) + " is de handelsnaam van " + std::to_string(fits[0].Number) +
           " en een andere naam van " + listing(also);
  }
  if (fits.size() > 1)
    fail(ExitUsage, "houtsoort " + quote_utf8(typed) + " is niet eenduidig: " + listing(fits) +
                        "; noem het nummer of de hele handelsnaam");
  std::vector<std::string> texts;
  for (const SpeciesName& n : names) texts.push_back(n.Name);
  std::string message = "houtsoort " + quote_utf8(typed) + " is onbekend";
  if (const int i = Nearest(typed, texts); i >= 0) {
    // texts was filled in the order of names, so the index from Nearest fits both.
    const SpeciesName& n = names[static_cast<size_t>(i)];
    message += "; bedoeld is misschien " + quote_utf8(n.Name) + " (" +
               (n.Name == n.TradeName ? "" : n.TradeName + ", ") + "nummer " + std::to_string(n.Number) + ")";
  }
  fail(ExitNothingFound, message);
}

int FindProperty(const std::string& typed) {
  std::vector<Known> known;
  for (int i = 1; i <= PropertyCount; ++i) known.push_back({PropertyName(i), i});
  // The screens' labels too, where they differ ("Spijkeren,schroeven", "Lengte takvrijestam").
  for (int i = 1; i <= PropertyCount; ++i) {
    std::string label(Property(i).Label);
    // Drops the last character of the label, then the blanks before it.
    label = TrimRight(label.substr(0, label.size() - 1));
    // Skips labels that are empty or start with a blank, that still contain a colon, or that fold
    // to the property's own name.
    if (label.find_first_not_of(' ') == 0 && label.find(':') == std::string::npos && Fold(label) != Fold(PropertyName(i)))
      known.push_back({label, i});
  }
  return find_known(typed, known, "eigenschap");
}

// Value k of the property is bit k - 1, so a list naming values 1 and 3 gives 1 | 4 = 5.
PropertyMask FindValues(int property, const std::string& list) {
  std::vector<Known> known;
  for (int k = 1; k <= static_cast<int>(Property(property).Values.size()); ++k)
    known.push_back({TrimRight(PropertyValueText(property, k)), k});
  PropertyMask mask = 0;
  size_t start = 0;
  // With "<=" an empty list, or the part after a trailing comma, still reaches find_known as an
  // empty value instead of being passed over. After the last part start is size + 1, which ends
  // the loop.
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string value = list.substr(start, comma - start);
    const int k = find_known(value, known, "waarde van " + PropertyName(property));
    mask |= PropertyMask{1} << (k - 1);
    start = comma + 1;
  }
  return mask;
}

namespace {

// Writes the item in the form FindApplication accepts, so a listed candidate can be typed back.
std::string group_item_text(const GroupItem& f) {
  return quote_utf8(std::string(ApplicationGroup(f.Group).Heading) + ":" + ItemText(f.Group, f.Item));
}

// Whether item k of group g is called so: its whole text or its first line
// (an item on two lines), or with `prefix` a beginning of one of them.
bool item_fits(int g, int k, const std::string& folded, bool prefix) {
  for (const std::string& text : {ItemText(g, k), std::string(ApplicationItemText(g, k))}) {
    const std::string f = Fold(text);
    if (prefix ? f.compare(0, folded.size(), folded) == 0 : f == folded) return true;
  }
  return false;
}

}  // namespace

GroupItem FindApplication(const std::string& typed) {
  int only = 0;  // the group named before a colon
  std::string text = typed;
  // Only the first colon splits the text. The group before it goes through find_known, so a unique
  // beginning of a heading is enough.
  if (const size_t colon = typed.find(':'); colon != std::string::npos) {
    std::vector<Known> headings;
    for (int g = 1; g <= ApplicationGroupCount; ++g) headings.push_back({std::string(ApplicationGroup(g).Heading), g});
    only = find_known(typed.substr(0, colon), headings, "toepassingsgroep");
    text = typed.substr(colon + 1);
  }
  const std::string folded = Fold(text);
  std::vector<Known> known;  // by box number
  // The first pass compares whole texts and the second beginnings. A single whole match returns,
  // and several fail, before any beginning is considered.
  for (const bool prefix : {false, true}) {
    std::vector<GroupItem> fits;
    for (int g = 1; g <= ApplicationGroupCount; ++g) {
      if (only != 0 && g != only) continue;
      for (int k = 1; k <= static_cast<int>(ApplicationGroup(g).Items.size()); ++k) {
        // Filled in the first pass only, so that the second does not enter each item twice; with a
        // group named it holds just that group's items.
        if (!prefix) known.push_back({ItemText(g, k), ApplicationBox(g, k)});
        if (!folded.empty() && item_fits(g, k, folded, prefix)) fits.push_back({g, k});
      }
    }
    if (fits.size() == 1) return fits[0];
    if (fits.empty()) continue;
    std::string all;
    for (const GroupItem& f : fits) all += (all.empty() ? "" : ", ") + group_item_text(f);
    fail(ExitUsage, "toepassing " + quote_utf8(text) + (prefix ? " is niet eenduidig: " : " staat in meer groepen; noem er een: ") + all);
  }
  // Neither pass found an item, and find_known compares the same item texts, so it is called here
  // for its failure message with the nearest text.
  return ApplicationOfBox(find_known(text, known, "toepassing"));
}

// Walks all of Landen, which moves its current record, so it must not be called from inside
// another walk over that table. The cast is back to the type the numbers had in the table.
int16_t FindCountry(const std::string& typed) {
  std::vector<Known> known;
  for (TableFirst(Landen, 1); Found; TableNext(Landen, 1))
    known.push_back({Cp437_To_Utf8(TrimRight(Country.Name.Str())), Country.Number});
  return static_cast<int16_t>(find_known(typed, known, "land"));
}

// Works as FindCountry does, with the same effect on the current record of Familie.
int16_t FindFamily(const std::string& typed) {
  std::vector<Known> known;
  for (TableFirst(Familie, 1); Found; TableNext(Familie, 1))
    known.push_back({Cp437_To_Utf8(TrimRight(Family.Name.Str())), Family.Number});
  return static_cast<int16_t>(find_known(typed, known, "familie"));
}

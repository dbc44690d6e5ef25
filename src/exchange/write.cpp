// Writing the source files in their canonical form.
#include <cstring>
#include <memory>
#include <tuple>

#include "db/catalogue.h"
#include "exchange/cp437.h"
#include "exchange/csv.h"
#include "exchange/source.h"

namespace {
// Copies the packed fields out: they must not be bound to references.
std::tuple<int32_t, int, int> link_key(const NameLinkRec& r) {
  const int32_t species = r.SpeciesNumber;
  const int kind = r.Kind, name = r.NameNumber;
  return {species, kind, name};
}
}  // namespace

bool LinkOrder(const NameLinkRec& a, const NameLinkRec& b) { return link_key(a) < link_key(b); }

namespace {

// How a record is referred to from other files: by its name where that is
// unambiguous and survives the value lists, else as #number.
class References {
 public:
  template <typename Rec>
  explicit References(const std::vector<Rec>& records) {
    // The whole table is counted before the first call of Of, because a later record can make an
    // earlier name ambiguous. If two records share a number, the later name replaces the earlier
    // one in names_, while count_ keeps both.
    for (const Rec& r : records) {
      const std::string name = r.Name.Str();
      names_[r.Number] = name;
      ++count_[name];
    }
  }
  // A number without a record also comes out as #number, so a reference to a missing record 12 is
  // written as "#12" and not dropped.
  std::string Of(int number) const {
    const auto it = names_.find(number);
    if (it != names_.end() && Usable(it->second)) return Cp437_To_Utf8(it->second);
    return "#" + std::to_string(number);
  }

 private:
  std::map<int, std::string> names_;
  std::map<std::string, int> count_;
  bool Usable(const std::string& name) const {
    // Each name in names_ was counted, so at() finds it. A leading # would make Resolve read the
    // name as a number, and a | would split it in a value list. The test for an empty name must
    // precede front() and back(), which need at least one character.
    return count_.at(name) == 1 && !name.empty() && name[0] != '#' && name.front() != ' ' &&
           name.back() != ' ' && name.find('|') == std::string::npos;
  }
};

std::string country_list(const CountrySet& set, const References& countries) {
  std::vector<std::string> names;
  // Five masks of 31 countries each give the numbers 1 to 155. Going up through them makes the
  // text depend on the set alone, not on the order in which countries were added.
  for (int n = 1; n <= 155; ++n)
    if (InCountrySet(set, n)) names.push_back(countries.Of(n));
  return JoinValues(names);
}

// Rows follow the order of records. Nothing sorts them here, so the ascending numbers of the
// canonical form rest on the order in the database passed in.
template <typename Rec>
std::string name_table(const std::vector<Rec>& records) {
  std::string out = CsvLine({"nummer", "naam"});
  for (const Rec& r : records) out += CsvLine({std::to_string(r.Number), Cp437_To_Utf8(r.Name.Str())});
  return out;
}

// The values of a mask, bit 0 first; bits beyond the list are no values
// (Unwritable_Parts names them).
std::vector<std::string> mask_values(PropertyMask mask, int count, std::string (*text)(int, int), int list) {
  std::vector<std::string> values;
  // Value k sits in bit k - 1: mask 5 (binary 101) with count 3 gives values 1 and 3. The limit of
  // 32 keeps the shift at 31 places or fewer.
  for (int k = 1; k <= count && k <= 32; ++k) {
    if (!(mask & (PropertyMask{1} << (k - 1)))) continue;
    std::string t = text(list, k);
    // Takes off one closing blank, not a whole run of them.
    if (!t.empty() && t.back() == ' ') t.pop_back();
    values.push_back(Cp437_To_Utf8(t));
  }
  return values;
}

// With count 3, mask 7 shifts to 0 and is clear of strays, while mask 10 (binary 1010) shifts to 1
// and has one. The test of count comes first because a shift by the full width of 32 is undefined,
// and with 32 values no bit is left over.
bool has_stray_bits(PropertyMask mask, size_t count) { return count < 32 && (mask >> count) != 0; }

// Bit 31 of each mask of a set stands for no country.
bool has_stray_countries(const CountrySet& set) {
  for (int i = 0; i < 5; ++i) {
    uint32_t mask;
    // Copying the four bytes of each mask reads it without asking any alignment of the set.
    std::memcpy(&mask, reinterpret_cast<const char*>(&set) + 4 * i, sizeof mask);
    if (mask >> 31) return true;
  }
  return false;
}

// Number and trade name are written even when the name is empty; a list without values gets no
// line at all. The empty line at the end closes the block, so blocks can simply be put one after
// another.
std::string species_block(const SpeciesRec& r, const References& countries,
                         std::vector<std::string>& faults) {
  std::string out = "nummer: " + std::to_string(r.Number) + "\n";
  out += "handelsnaam: " + Cp437_To_Utf8(r.TradeName.Str()) + "\n";
  const std::string growth = country_list(r.GrowthAreas, countries);
  if (!growth.empty()) out += "groeigebieden: " + growth + "\n";
  for (int i = 1; i <= PropertyCount; ++i) {
    // The catalogue counts properties from 1 and the record's array from 0, hence i beside i - 1;
    // the application groups below do the same.
    const auto values = mask_values(r.Properties[i - 1], static_cast<int>(Property(i).Values.size()),
                                   PropertyValueText, i);
    if (!values.empty()) out += std::string(Property(i).Name) + ": " + JoinValues(values) + "\n";
  }
  for (int g = 1; g <= ApplicationGroupCount; ++g) {
    const auto values = mask_values(r.Applications[g - 1], static_cast<int>(ApplicationGroup(g).Items.size()),
                                   ApplicationItemText, g);
    if (!values.empty())
      out += std::string(ApplicationGroup(g).Heading) + ": " + JoinValues(values) + "\n";
  }
  // The text above has already passed over the stray bits; this reports them, so text and faults
  // must follow the same limits.
  for (const std::string& fault : UnwritableParts(r)) faults.push_back(fault);
  return out + "\n";
}

}  // namespace

std::vector<std::string> UnwritableParts(const SpeciesRec& r) {
  std::vector<std::string> faults;
  const std::string what = "soort " + std::to_string(r.Number) + ": ";
  for (int i = 1; i <= PropertyCount; ++i)
    if (has_stray_bits(r.Properties[i - 1], Property(i).Values.size()))
      faults.push_back(what + "eigenschap " + std::to_string(i) + " (" + std::string(Property(i).Name) +
                       ") heeft bits die geen waarde zijn");
  for (int g = 1; g <= ApplicationGroupCount; ++g)
    if (has_stray_bits(r.Applications[g - 1], ApplicationGroup(g).Items.size()))
      faults.push_back(what + "toepassingsgroep " + std::to_string(g) + " (" + std::string(ApplicationGroup(g).Heading) +
                       ") heeft bits die geen toepassing zijn");
  alignas(4) const CountrySet areas = r.GrowthAreas;
  if (has_stray_countries(areas))
    faults.push_back(what + "de groeigebieden hebben bits die geen land zijn");
  return faults;
}

std::vector<std::string> UnwritableParts(const NameLinkRec& r) {
  std::vector<std::string> faults;
  const std::string what = "naamkoppeling van soort " + std::to_string(r.SpeciesNumber);
  if (r.Kind != LinkOtherName && r.Kind != LinkBotanical) {
    faults.push_back(what + " heeft type " + std::to_string(r.Kind));
    // The whole link is left out of the file, so its countries need no check.
    return faults;
  }
  alignas(4) const CountrySet countries = r.Countries;
  // A botanical link loses all its countries, so stray bits among them get no fault of their own.
  if (r.Kind == LinkBotanical && !CountrySetEmpty(countries))
    faults.push_back("botanische " + what + " heeft landen; die zijn weggelaten");
  else if (has_stray_countries(countries))
    faults.push_back(what + " heeft bits die geen land zijn");
  return faults;
}

SpeciesBlockWriter SpeciesBlocks(const std::vector<CountryRec>& countries) {
  // References copies the names, so the writer stays usable after countries is gone, but does not
  // see later changes to it. The shared pointer lets copies of the returned function use one set
  // of names.
  auto references = std::make_shared<const References>(countries);
  return [references](const SpeciesRec& r, std::vector<std::string>& faults) {
    return species_block(r, *references, faults);
  };
}

SourceTexts WriteSources(const SourceDatabase& db, std::vector<std::string>& faults) {
  const References countries(db.Countries), families(db.Families);
  const References others(db.OtherNames), botanicals(db.Botanicals);
  SourceTexts files;
  files[CountriesFile] = name_table(db.Countries);
  files[FamiliesFile] = name_table(db.Families);
  files[OtherNamesFile] = name_table(db.OtherNames);
  // The reference stays valid while more files are added, because inserting into a std::map does
  // not move its other elements.
  std::string& bot = files[BotanicalFile] = CsvLine({"nummer", "naam", "familie"});
  for (const BotanicalRec& r : db.Botanicals)
    bot += CsvLine({std::to_string(r.Number), Cp437_To_Utf8(r.Name.Str()), families.Of(r.FamilyNumber)});
  std::string& links = files[LinksFile] = CsvLine({"soort", "type", "naam", "landen"});
  for (const NameLinkRec& r : db.Links) {
    // Faults are collected before the test of the kind, so a link that is then skipped is still
    // reported.
    for (const std::string& fault : UnwritableParts(r)) faults.push_back(fault);
    const bool other = r.Kind == LinkOtherName;
    if (!other && r.Kind != LinkBotanical) continue;
    links += CsvLine({std::to_string(r.SpeciesNumber), other ? "naam" : "botanisch",
                      (other ? others : botanicals).Of(r.NameNumber),
                      other ? country_list(r.Countries, countries) : ""});
  }
  // The lookup creates the entry, so the species file is in the result, empty, even when there are
  // no species.
  std::string& species = files[SpeciesFile];
  for (const SpeciesRec& r : db.Species) species += species_block(r, countries, faults);
  return files;
}

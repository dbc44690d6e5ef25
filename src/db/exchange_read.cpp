// Reading the source files: every fault is reported with its file and line,
// and reading goes on so that one run shows them all.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <tuple>

#include "db/catalogue.h"
#include "db/exchange_cp437.h"
#include "db/exchange_csv.h"
#include "db/exchange_source.h"

namespace {

// The numbers under which each name (code page 437 bytes) occurs in a table.
struct Register {
  explicit Register(const char* what) : What(what) {}
  const char* What;  // "land", ... for messages
  std::map<std::string, std::vector<int>> ByName;
  std::set<int> Numbers;
  // The table's file was refused as a whole (and said so once): references
  // to it are not reported one by one. Nor are references, by name or
  // #number as written in the source, to a row that was reported.
  bool Refused = false;
  // Kept in UTF-8 as the source spells them, whereas the keys of ByName are code page 437 bytes;
  // Resolve therefore looks here before it converts the text.
  std::set<std::string> Reported;
  // Needs a row with a number and a name field; Csv has already dropped rows with the wrong count.
  // A later reference in either spelling then gives 0 without a second message.
  void Spoilt(const CsvRow& row) {
    Reported.insert(row.Fields[1]);
    Reported.insert("#" + row.Fields[0]);
  }
};

// Holds what one reading gathers: the faults so far, and the numbers and names that later tables
// refer to. None of this is cleared, so a Reader serves one Read; a second would find the numbers
// already taken. It keeps references to the texts and the stream, which must outlive it.
class Reader {
 public:
  Reader(const SourceTexts& files, std::istream* species) : files_(files), speciesStream_(species) {}

  std::vector<SourceError> Read(SourceDatabase& db);

 private:
  const SourceTexts& files_;
  std::istream* speciesStream_;  // the species file, when it is not among files_
  std::vector<SourceError> errors_;
  Register countries_{"land"}, families_{"familie"};
  Register others_{"synoniem"}, botanicals_{"botanische naam"};
  // Numbers of the species that were stored; ReadLinks accepts no others.
  std::set<int32_t> species_;
  // While this is set, ReadLinks drops links to unknown species without a message, since the
  // species file's own fault has been reported.
  bool speciesRefused_ = false;

  void Fail(const std::string& file, int line, const std::string& message) {
    errors_.push_back({file, line, message});
  }
  const std::string* Text(const char* file);
  std::vector<CsvRow> Csv(const char* file, const std::vector<std::string>& header, bool& refused);
  bool Number(const char* file, int line, const std::string& text, long lo, long hi, long& n);
  bool Name(const char* file, int line, const std::string& text, size_t max, std::string& bytes);
  bool Enter(Register& r, const char* file, int line, int number, const std::string& name);
  int Resolve(const Register& r, const char* file, int line, const std::string& text);
  bool Countries(const char* file, int line, const std::string& cell, CountrySet& set);

  template <typename Rec>
  void ReadNumberedNames(const char* file, long maxNumber, size_t maxName, Register& names, std::vector<Rec>& records);
  void ReadCountries(SourceDatabase& db);
  void ReadFamilies(SourceDatabase& db);
  void ReadBotanicals(SourceDatabase& db);
  void ReadOtherNames(SourceDatabase& db);
  void ReadSpecies(SourceDatabase& db);
  void ReadSpeciesBlock(const Block& block, SourceDatabase& db);
  void ReadSpeciesField(const BlockField& f, SpeciesRec& r);
  void ReadLinks(SourceDatabase& db);
};

const std::string* Reader::Text(const char* file) {
  const auto it = files_.find(file);
  if (it == files_.end()) {
    Fail(file, 0, "bestand ontbreekt");
    return nullptr;
  }
  if (Text_Is_Empty(it->second)) {
    Fail(file, 0, "bestand is leeg");
    return nullptr;
  }
  return &it->second;
}

// refused := whether the file was refused as a whole.
std::vector<CsvRow> Reader::Csv(const char* file, const std::vector<std::string>& header, bool& refused) {
  refused = true;
  const std::string* text = Text(file);
  if (!text) return {};
  CsvFile csv = ParseCsv(*text);
  if (csv.Error) {
    Fail(file, csv.Error->first, csv.Error->second);
    return {};
  }
  // An exact comparison: with a column missing, renamed or moved, values would land in the wrong
  // field, so no row is read.
  if (csv.Header != header) {
    std::string want;
    for (const auto& h : header) want += (want.empty() ? "" : ";") + h;
    Fail(file, csv.HeaderLine, "de eerste regel moet de kopregel \"" + want + "\" zijn");
    return {};
  }
  refused = false;
  std::vector<CsvRow> rows;
  for (CsvRow& row : csv.Rows) {
    if (row.Fields.size() == header.size())
      rows.push_back(std::move(row));
    else
      Fail(file, row.Line, std::to_string(row.Fields.size()) + " velden, " +
                               std::to_string(header.size()) + " verwacht");
  }
  return rows;
}

// Takes the whole text or nothing: "12x", " 12" and "+12" are refused, while "007" gives 7. n may
// have been written even when the result is false, as with 156 against a maximum of 155.
bool Reader::Number(const char* file, int line, const std::string& text, long lo, long hi,
                    long& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && n >= lo &&
      n <= hi)
    return true;
  Fail(file, line, "getal \"" + text + "\" is geen geheel getal van " + std::to_string(lo) +
                       " tot en met " + std::to_string(hi));
  return false;
}

// max counts code page 437 bytes, the form that is stored, so an é takes one place and not the two
// bytes it has in UTF-8. bytes is written only on success.
bool Reader::Name(const char* file, int line, const std::string& text, size_t max,
                  std::string& bytes) {
  const Cp437Result r = Utf8ToCp437(text);
  if (!r.Ok) {
    Fail(file, line, "\"" + text + "\": " + r.Error);
    return false;
  }
  if (r.Bytes.empty()) {
    Fail(file, line, "lege naam");
    return false;
  }
  if (r.Bytes.size() > max) {
    Fail(file, line, "\"" + text + "\" is " + std::to_string(r.Bytes.size()) +
                         " tekens lang, het veld heeft plaats voor " + std::to_string(max));
    return false;
  }
  bytes = r.Bytes;
  return true;
}

// Called after the other checks on a row, so that a faulty row takes no number. Two rows may share
// a name: both numbers go under it, and Resolve then asks for #number.
bool Reader::Enter(Register& r, const char* file, int line, int number, const std::string& name) {
  if (!r.Numbers.insert(number).second) {
    Fail(file, line, "nummer " + std::to_string(number) + " komt twee keer voor");
    return false;
  }
  r.ByName[name].push_back(number);
  return true;
}

// A name, or #number, of a record of the register's table; 0 when unknown.
int Reader::Resolve(const Register& r, const char* file, int line, const std::string& text) {
  // Silent, because the fault behind it is already in errors_; the caller still gets 0 and must
  // leave the reference out.
  if (r.Refused || r.Reported.count(text)) return 0;
  if (text.size() > 1 && text[0] == '#') {
    long n = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), n);
    // Beyond any stored number, and no int may wrap it onto one (#4294967297 is not #1).
    if (ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= INT16_MAX &&
        r.Numbers.count(static_cast<int>(n)))
      return static_cast<int>(n);
    Fail(file, line, std::string(r.What) + " " + text + " is onbekend");
    return 0;
  }
  // Text that does not fit code page 437 cannot be the name of a stored row, so it counts as
  // unknown.
  const Cp437Result bytes = Utf8ToCp437(text);
  const auto it = bytes.Ok ? r.ByName.find(bytes.Bytes) : r.ByName.end();
  if (it == r.ByName.end()) {
    Fail(file, line, std::string(r.What) + " \"" + text + "\" is onbekend");
    return 0;
  }
  if (it->second.size() > 1) {
    Fail(file, line, std::string(r.What) + " \"" + text +
                         "\" komt meer dan eens voor; verwijs ernaar als #nummer");
    return 0;
  }
  return it->second.front();
}

// Goes on through the cell after a fault, so that later countries are checked too. set is filled
// along the way and is complete only when the result is true.
bool Reader::Countries(const char* file, int line, const std::string& cell, CountrySet& set) {
  bool ok = true;
  for (const std::string& name : SplitValues(cell)) {
    const int n = Resolve(countries_, file, line, name);
    if (n == 0)
      ok = false;
    else if (InCountrySet(set, n))
      Fail(file, line, "land \"" + name + "\" twee keer genoemd"), ok = false;
    else
      AddToCountrySet(set, n);
  }
  return ok;
}

}  // namespace

namespace {

// What the readers do not fill in stays zero: a species block that leaves out a property has mask
// 0 for it, and one without groeigebieden has an empty country set.
template <typename Rec>
Rec Zeroed() {
  Rec r;
  std::memset(&r, 0, sizeof r);
  return r;
}

// Countries and families: a number and a name, nothing else.
template <typename Rec>
void Reader::ReadNumberedNames(const char* file, long maxNumber, size_t maxName, Register& names,
                               std::vector<Rec>& records) {
  // When Csv refuses the file it returns no rows, so the loop is skipped and names.Refused keeps
  // later references quiet.
  for (const CsvRow& row : Csv(file, {"nummer", "naam"}, names.Refused)) {
    long n = 0;
    std::string name;
    if (!Number(file, row.Line, row.Fields[0], 1, maxNumber, n) ||
        !Name(file, row.Line, row.Fields[1], maxName, name) || !Enter(names, file, row.Line, n, name)) {
      names.Spoilt(row);
      continue;
    }
    auto r = Zeroed<Rec>();
    r.Number = static_cast<int16_t>(n);
    r.Name = name;
    records.push_back(r);
  }
}

// 155 is also the highest number that kMaxCountry in name_links.cpp lets through; raising this
// limit alone would leave countries out of the lists built there.
void Reader::ReadCountries(SourceDatabase& db) { ReadNumberedNames(CountriesFile, 155, 25, countries_, db.Countries); }

void Reader::ReadFamilies(SourceDatabase& db) { ReadNumberedNames(FamiliesFile, 9999, 20, families_, db.Families); }

// Needs families_ filled. A name is registered only after its family resolved, so one without a
// usable family gets no entry, and Spoilt keeps the links to it quiet.
void Reader::ReadBotanicals(SourceDatabase& db) {
  for (const CsvRow& row : Csv(BotanicalFile, {"nummer", "naam", "familie"}, botanicals_.Refused)) {
    long n = 0;
    std::string name;
    // Number is stored as int16_t, so 32767 is the highest value that survives the cast below.
    if (!Number(BotanicalFile, row.Line, row.Fields[0], 1, 32767, n) ||
        !Name(BotanicalFile, row.Line, row.Fields[1], 30, name)) {
      botanicals_.Spoilt(row);
      continue;
    }
    const int family = Resolve(families_, BotanicalFile, row.Line, row.Fields[2]);
    if (family == 0 || !Enter(botanicals_, BotanicalFile, row.Line, n, name)) {
      botanicals_.Spoilt(row);
      continue;
    }
    auto r = Zeroed<BotanicalRec>();
    r.Number = static_cast<int16_t>(n);
    r.Name = name;
    r.FamilyNumber = static_cast<int16_t>(family);
    db.Botanicals.push_back(r);
  }
}

// Fills others_, through which ReadLinks resolves the rows of type naam.
void Reader::ReadOtherNames(SourceDatabase& db) {
  for (const CsvRow& row : Csv(OtherNamesFile, {"nummer", "naam"}, others_.Refused)) {
    long n = 0;
    std::string name;
    if (!Number(OtherNamesFile, row.Line, row.Fields[0], 1, 32767, n) ||
        !Name(OtherNamesFile, row.Line, row.Fields[1], 31, name) ||
        !Enter(others_, OtherNamesFile, row.Line, n, name)) {
      others_.Spoilt(row);
      continue;
    }
    auto r = Zeroed<OtherNameRec>();
    r.Number = static_cast<int16_t>(n);
    r.Name = name;
    db.OtherNames.push_back(r);
  }
}

// One "field: values" line of a species block: a property by its name or an
// application group by its heading; nummer and handelsnaam are read before.
void Reader::ReadSpeciesField(const BlockField& f, SpeciesRec& r) {
  if (f.Name == "groeigebieden") {
    // The result is not needed: a new fault lengthens errors_, which makes ReadSpeciesBlock drop
    // the species. A country that Resolve passes over silently adds nothing, so the species is
    // stored without it.
    Countries(SpeciesFile, f.Line, f.Value, r.GrowthAreas);
    return;
  }
  const int property = PropertyNumber(f.Name);
  const int group = ApplicationGroupNumber(f.Name);
  if (property == 0 && group == 0) {
    Fail(SpeciesFile, f.Line, "veld \"" + f.Name + "\" is onbekend");
    return;
  }
  PropertyMask mask = 0;
  // Value number k sets bit k - 1, so values 1 and 3 give 1 | 4 = 5. A value given twice sets the
  // same bit and is no fault.
  for (const std::string& value : SplitValues(f.Value)) {
    const int k = property ? PropertyValueNumber(property, value)
                           : ApplicationItemNumber(group, value);
    if (k == 0)
      Fail(SpeciesFile, f.Line, "waarde \"" + value + "\" is onbekend bij " + f.Name);
    else
      mask |= PropertyMask{1} << (k - 1);
  }
  if (property)
    r.Properties[property - 1] = mask;
  else
    r.Applications[group - 1] = mask;
}

// The species file is read block by block as it streams in; what can only
// be known at its end (an empty file, no block at all) is decided there, and
// the faults are put in the order a whole reading would give them.
void Reader::ReadSpecies(SourceDatabase& db) {
  // Stays set until the scan has shown at least one block, so that each early return leaves the
  // file refused.
  speciesRefused_ = true;
  std::optional<LineReader> lines;
  if (speciesStream_) {
    lines.emplace(*speciesStream_);
  } else if (const auto it = files_.find(SpeciesFile); it != files_.end()) {
    lines.emplace(it->second);
  } else {
    Fail(SpeciesFile, 0, "bestand ontbreekt");
    return;
  }
  // Block faults are appended from here on during the scan; the line faults, handed over
  // afterwards, are inserted here in front of them. With 2 older faults and 3 from blocks, one
  // line fault goes to index 2 and the block faults move to 3 to 5.
  const size_t first = errors_.size();
  const BlockScan scan = ScanBlocks(*lines, [&](const Block& block) { ReadSpeciesBlock(block, db); });
  if (scan.Empty) {
    Fail(SpeciesFile, 0, "bestand is leeg");
    return;
  }
  // The line faults of the scan are not passed on here; one message for the whole file replaces
  // them.
  if (scan.Blocks == 0) {
    Fail(SpeciesFile, 0, "geen enkele regel \"veld: waarde\"; is dit een soortenbestand?");
    return;
  }
  speciesRefused_ = false;
  std::vector<SourceError> lineFaults;
  for (const auto& [line, message] : scan.Errors) lineFaults.push_back({SpeciesFile, line, message});
  errors_.insert(errors_.begin() + static_cast<std::ptrdiff_t>(first), lineFaults.begin(), lineFaults.end());
}

// Stores the species only if the block added no fault, judged by the length of errors_. That also
// covers the faults met in ReadSpeciesField, which returns nothing.
void Reader::ReadSpeciesBlock(const Block& block, SourceDatabase& db) {
  auto r = Zeroed<SpeciesRec>();
  std::set<std::string> seen;
  long number = 0;
  bool named = false, numbered = false, ok = true;
  const size_t before = errors_.size();
  for (const BlockField& f : block.Fields) {
    // The first value stands; a repeated field is reported and its value not read.
    if (!seen.insert(f.Name).second) {
      Fail(SpeciesFile, f.Line, "veld \"" + f.Name + "\" twee keer opgegeven");
      continue;
    }
    if (f.Name == "nummer") {
      numbered = Number(SpeciesFile, f.Line, f.Value, 1, 99999, number);
      ok = ok && numbered;
    } else if (f.Name == "handelsnaam") {
      std::string name;
      named = Name(SpeciesFile, f.Line, f.Value, 30, name);
      if (named) r.TradeName = name;
      ok = ok && named;
    } else {
      ReadSpeciesField(f, r);
    }
  }
  if (ok && !seen.count("nummer")) Fail(SpeciesFile, block.Line, "soort zonder nummer");
  if (ok && !seen.count("handelsnaam")) Fail(SpeciesFile, block.Line, "soort zonder handelsnaam");
  if (!numbered || errors_.size() != before) return;
  // Comes after the fault check, so a rejected block does not claim its number. Of two good blocks
  // with the same number the first is kept.
  if (!species_.insert(number).second) {
    Fail(SpeciesFile, block.Line, "soortnummer " + std::to_string(number) + " komt twee keer voor");
    return;
  }
  r.Number = number;
  db.Species.push_back(r);
}

// Rows are resolved against species_, countries_ and others_ or botanicals_, so those tables must
// have been read before.
void Reader::ReadLinks(SourceDatabase& db) {
  std::set<std::tuple<int32_t, int, int>> seen;
  bool refused = false;
  for (const CsvRow& row : Csv(LinksFile, {"soort", "type", "naam", "landen"}, refused)) {
    long species = 0;
    if (!Number(LinksFile, row.Line, row.Fields[0], 1, 99999, species)) continue;
    if (!species_.count(species)) {
      if (!speciesRefused_) Fail(LinksFile, row.Line, "soortnummer " + row.Fields[0] + " is onbekend");
      continue;
    }
    const std::string& type = row.Fields[1];
    if (type != "naam" && type != "botanisch") {
      Fail(LinksFile, row.Line, "type \"" + type + "\" is niet naam of botanisch");
      continue;
    }
    const bool other = type == "naam";
    // Resolved before the check on countries, so that a botanical row with both an unknown name
    // and countries gets both messages.
    const int name = Resolve(other ? others_ : botanicals_, LinksFile, row.Line, row.Fields[2]);
    auto r = Zeroed<NameLinkRec>();
    if (!other && !SplitValues(row.Fields[3]).empty()) {
      Fail(LinksFile, row.Line, "een botanische naam heeft geen landen");
      continue;
    }
    if (name == 0 || !Countries(LinksFile, row.Line, row.Fields[3], r.Countries)) continue;
    r.Kind = other ? LinkOtherName : LinkBotanical;
    r.SpeciesNumber = species;
    r.NameNumber = static_cast<int16_t>(name);
    // Compares the name's number, not its spelling: a name given once as text and once as #12 is a
    // repeat. The countries are not compared, so one name's countries cannot be spread over two
    // rows.
    if (!seen.insert({int32_t(species), int(r.Kind), name}).second) {
      Fail(LinksFile, row.Line, "naam twee keer aan deze soort gekoppeld");
      continue;
    }
    db.Links.push_back(r);
  }
}

// Numbers are unique within a table by now, through Enter and species_, so no two records compare
// equal.
template <typename Rec>
void ByNumber(std::vector<Rec>& v) {
  const auto less = [](const Rec& a, const Rec& b) { return a.Number < b.Number; };
  // Sources are written in number order; sorting them anyway would take a
  // second copy of the species.
  if (!std::is_sorted(v.begin(), v.end(), less)) std::stable_sort(v.begin(), v.end(), less);
}

// Tables come before those that refer to them: families before botanical names, countries before
// species, and all of these before the links. db is emptied first and ends up with the rows that
// passed, so it may be incomplete when faults are returned.
std::vector<SourceError> Reader::Read(SourceDatabase& db) {
  db = SourceDatabase{};
  ReadCountries(db);
  ReadFamilies(db);
  ReadBotanicals(db);
  // Without the families no botanical name could be read: no link to one is reported.
  botanicals_.Refused = botanicals_.Refused || families_.Refused;
  ReadOtherNames(db);
  ReadSpecies(db);
  ReadLinks(db);
  ByNumber(db.Countries);
  ByNumber(db.Families);
  ByNumber(db.Botanicals);
  ByNumber(db.OtherNames);
  ByNumber(db.Species);
  std::stable_sort(db.Links.begin(), db.Links.end(), LinkOrder);
  return errors_;
}

}  // namespace

std::vector<SourceError> ReadSources(const SourceTexts& files, SourceDatabase& db) {
  return Reader(files, nullptr).Read(db);
}

// With a stream given, a species text among files is not looked at; with null it is used as in the
// other overload.
std::vector<SourceError> ReadSources(const SourceTexts& files, std::istream* species, SourceDatabase& db) {
  return Reader(files, species).Read(db);
}
